// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/auswertung.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "protokoll/nachspielen.h"
#include "protokoll/zusammenfassung.h"
#include "sheet/realtext.h"
#include "sheet/schrift.h"

namespace {

// Only the size at opening; the layouts share out the space again when the window is resized.
constexpr int fensterBreite = 1000;
constexpr int fensterHoehe = 560;

// Column widths in average characters; the question column takes the rest.
constexpr int spaltenBreiten[] = {3, 0, 6, 6, 17, 5};

// Both colours are light because fuelleTabelle() puts black text on them.
const QColor falschFarbe(255, 200, 200);
const QColor offenFarbe(255, 230, 160);

// The order is shared with spaltenBreiten, the sp… column constants and the array of texts in
// fuelleTabelle(); a column that moves has to move in all of them.
const QStringList& spaltenNamen() {
  static const QStringList namen = {QStringLiteral("Nr."),           QStringLiteral("Aufgabe"),
                                    QStringLiteral("deine Antwort"), QStringLiteral("richtig wäre"),
                                    QStringLiteral("Bewertung"),     QStringLiteral("Zeit")};
  return namen;
}

// The expired time matters only for an open question; a skipped one stays "übersprungen" even if
// the time ran out later.
QString bewertungsText(const Eintrag& eintrag, bool zeitAbgelaufen) {
  switch (eintrag.bewertung) {
    case Bewertung::richtig:
      return QStringLiteral("richtig");
    case Bewertung::falsch:
      return QStringLiteral("falsch");
    case Bewertung::uebersprungen:
      return QStringLiteral("übersprungen");
    // Leaves the switch for the return below, where the wording depends on the time. Without a
    // default label the compiler can warn about a new rating that is not handled.
    case Bewertung::offen:
      break;
  }
  return zeitAbgelaufen ? QStringLiteral("offen, Zeit abgelaufen") : QStringLiteral("offen");
}

// A negative value stands for no measured time and shows a dash. Others are rounded to whole
// seconds, halves up: 1499 gives "1 s", 1500 gives "2 s" and 400 gives "0 s".
QString zeitText(qint64 millisekunden) {
  if (millisekunden < 0) {
    return QStringLiteral("–");
  }
  return QStringLiteral("%1 s").arg(std::llround(static_cast<double>(millisekunden) / 1000.0));
}

}  // namespace

// blatt_ is bound to the canvas of im_loesung, so im_loesung has to be declared before it in the
// class: members are initialised in the order of declaration. The record is taken by value and
// moved in, so the dialog works on its own copy.
Auswertung::Auswertung(Testprotokoll protokoll, QWidget* parent)
    : QDialog(parent),
      im_loesung(new Bild(QSize(Blatt::breite, Blatt::hoehe), this)),
      protokoll_(std::move(protokoll)),
      blatt_(im_loesung->canvas()) {
  setObjectName(QStringLiteral("Auswertung"));
  setWindowTitle(QStringLiteral("Auswertung"));
  setFont(schrift(QStringLiteral("MS Sans Serif"), pixel8Punkt));
  im_loesung->canvas().setFontName(QStringLiteral("arial"));  // as the solution window's sheet
  // The controls come first: fuelleTabelle() needs the table and its signal connection, through
  // which choosing the first row already draws a sheet.
  erstelleControls();
  fuelleTabelle();
  resize(fensterBreite, fensterHoehe);
}

void Auswertung::erstelleControls() {
  const QStringList zeilen = zusammenfassung(protokoll_);
  lb_zusammenfassung = new QLabel(zeilen.join(u'\n'), this);
  lb_zusammenfassung->setObjectName(QStringLiteral("lb_zusammenfassung"));
  lb_zusammenfassung->setAccessibleDescription(QStringLiteral("Zusammenfassung des Tests"));
  // The same lines again as running text, for a screen reader that announces the window as it
  // opens.
  setAccessibleDescription(zeilen.join(QStringLiteral(". ")));

  tb_aufgaben = new QTableWidget(0, spaltenzahl, this);
  tb_aufgaben->setObjectName(QStringLiteral("tb_aufgaben"));
  tb_aufgaben->setAccessibleName(QStringLiteral("Aufgaben des Tests"));
  tb_aufgaben->setHorizontalHeaderLabels(spaltenNamen());
  tb_aufgaben->verticalHeader()->hide();
  tb_aufgaben->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tb_aufgaben->setSelectionBehavior(QAbstractItemView::SelectRows);
  tb_aufgaben->setSelectionMode(QAbstractItemView::SingleSelection);
  tb_aufgaben->setTabKeyNavigation(false);  // Tab goes on to the buttons
  // A long question is cut off in its cell; the tooltip set in fuelleTabelle() and the label
  // beside the table show it whole.
  tb_aufgaben->setWordWrap(false);
  // Fixed widths: measuring every cell of a long test would cost more than the whole window.
  QHeaderView* kopf = tb_aufgaben->horizontalHeader();
  const QFontMetrics masse = tb_aufgaben->fontMetrics();
  // Each column gets the wider of its header and its estimated text, plus 16 pixels of margin.
  // With an average character of 6 pixels, the rating column needs 17 * 6 + 16 = 118, unless its
  // header is wider.
  for (int spalte = 0; spalte < spaltenzahl; ++spalte) {
    kopf->resizeSection(spalte,
                        std::max(kopf->fontMetrics().horizontalAdvance(spaltenNamen()[spalte]),
                                 spaltenBreiten[spalte] * masse.averageCharWidth()) +
                            16);
  }
  // Replaces the width just set for this column, which is why its entry in spaltenBreiten can be
  // 0.
  kopf->setSectionResizeMode(spAufgabe, QHeaderView::Stretch);
  tb_aufgaben->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  tb_aufgaben->verticalHeader()->setDefaultSectionSize(masse.height() + 8);

  lb_aufgabe = new QLabel(this);
  lb_aufgabe->setObjectName(QStringLiteral("lb_aufgabe"));
  lb_aufgabe->setWordWrap(true);
  // As wide as the sheet below it, so a long question wraps downwards and the right-hand side
  // keeps its width from row to row.
  lb_aufgabe->setFixedWidth(Blatt::breite);
  lb_aufgabe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lb_aufgabe->setAccessibleDescription(QStringLiteral("Die gewählte Aufgabe"));

  im_loesung->setObjectName(QStringLiteral("im_loesung"));
  im_loesung->setAccessibleName(QStringLiteral("Lösungsblatt"));
  im_loesung->setAccessibleDescription(QStringLiteral("Der Lösungsweg der gewählten Aufgabe"));

  bt_fehlerUeben = new QPushButton(QStringLiteral("&Fehler üben"), this);
  bt_fehlerUeben->setObjectName(QStringLiteral("bt_fehlerUeben"));
  bt_schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
  bt_schliessen->setObjectName(QStringLiteral("bt_schliessen"));
  bt_schliessen->setDefault(true);
  // With nothing to repeat, the button stays visible but disabled, and gives the reason both as a
  // tooltip and to a screen reader.
  if (protokoll_.nachzuholende().isEmpty()) {
    const QString warum = QStringLiteral(
        "Nicht möglich: In diesem Test gibt es keine falsche oder unbeantwortete "
        "Aufgabe.");
    bt_fehlerUeben->setEnabled(false);
    bt_fehlerUeben->setToolTip(warum);
    bt_fehlerUeben->setAccessibleDescription(warum);
  } else {
    bt_fehlerUeben->setAccessibleDescription(
        QStringLiteral("Neuer Test, der mit den falschen und unbeantworteten Aufgaben beginnt"));
  }
  // Closes the dialog with a result of its own, which exec() hands to the caller; it must differ
  // from QDialog::Rejected, the result of closing or Escape.
  connect(bt_fehlerUeben, &QPushButton::clicked, this, [this] { done(fehlerUeben); });
  connect(bt_schliessen, &QPushButton::clicked, this, &QDialog::reject);

  auto* rechts = new QVBoxLayout;
  rechts->addWidget(lb_aufgabe);
  rechts->addWidget(im_loesung);
  rechts->addStretch();
  auto* mitte = new QHBoxLayout;
  // The stretch factor gives extra width to the table, as the one for the middle row below gives
  // it extra height.
  mitte->addWidget(tb_aufgaben, 1);
  mitte->addLayout(rechts);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(bt_fehlerUeben);
  knoepfe->addWidget(bt_schliessen);
  auto* ganz = new QVBoxLayout(this);
  ganz->addWidget(lb_zusammenfassung);
  ganz->addLayout(mitte, 1);
  ganz->addLayout(knoepfe);

  setTabOrder(tb_aufgaben, bt_fehlerUeben);
  setTabOrder(bt_fehlerUeben, bt_schliessen);
  // Only the new row is used of the signal's four arguments. It also fires when just the column
  // changes, which draws the same sheet again.
  connect(tb_aufgaben, &QTableWidget::currentCellChanged, this,
          [this](int zeile) { zeigeLoesung(zeile); });
}

void Auswertung::fuelleTabelle() {
  const QStringList& spalten = spaltenNamen();
  tb_aufgaben->setRowCount(static_cast<int>(protokoll_.eintraege.size()));
  // Stays -1 while no row to repeat has been found. For the ratings right, open, wrong it becomes
  // 1, if the open one counts as to be repeated.
  int ersterFehler = -1;
  for (int zeile = 0; zeile < tb_aufgaben->rowCount(); ++zeile) {
    const Eintrag& eintrag = protokoll_.eintraege.at(zeile);
    const bool gezeigtAlsFehler = eintrag.nachzuholen();
    if (gezeigtAlsFehler && ersterFehler < 0) {
      ersterFehler = zeile;
    }
    // One text for each column, in the order of spaltenNamen(); an empty answer shows as a dash so
    // that the cell does not look forgotten.
    const QString texte[spaltenzahl] = {
        QString::number(eintrag.nummer),
        eintrag.frage,
        eintrag.antwort.isEmpty() ? QStringLiteral("–") : eintrag.antwort,
        realText(eintrag.sollWert),
        bewertungsText(eintrag, protokoll_.zeitAbgelaufen),
        zeitText(eintrag.millisekunden)};
    for (int spalte = 0; spalte < spaltenzahl; ++spalte) {
      auto* zelle = new QTableWidgetItem(texte[spalte]);
      // A screen reader reads the cell with its column, as a sighted pupil sees the header.
      zelle->setData(Qt::AccessibleTextRole,
                     spalten[spalte] + QStringLiteral(": ") + texte[spalte]);
      if (spalte == spAufgabe) {
        zelle->setToolTip(eintrag.frage);
      }
      // Wrong answers are red; skipped and open ones share the yellow. The text is set to black
      // along with the background, since a dark desktop theme would otherwise put light text on
      // it.
      if (eintrag.bewertung != Bewertung::richtig) {
        zelle->setBackground(eintrag.bewertung == Bewertung::falsch ? falschFarbe : offenFarbe);
        zelle->setForeground(Qt::black);
      }
      // The table takes ownership of the item here and deletes it later.
      tb_aufgaben->setItem(zeile, spalte, zelle);
    }
  }
  // Without rows no cell can become current and no signal comes, so the empty state is shown by a
  // direct call. Otherwise setCurrentCell() triggers zeigeLoesung() through the connection; if
  // there is no mistake, -1 is raised to 0 and the first row is chosen.
  if (tb_aufgaben->rowCount() == 0) {
    zeigeLoesung(-1);
  } else {
    // The first mistake is what the pupil wants to see first.
    tb_aufgaben->setCurrentCell(std::max(ersterFehler, 0), spNr);
  }
}

// Shows question and solution for a row of the table, which is also the index into the record's
// entries. Any row outside them, such as the -1 for no current cell, clears the sheet.
void Auswertung::zeigeLoesung(int zeile) {
  if (zeile < 0 || zeile >= protokoll_.eintraege.size()) {
    lb_aufgabe->setText(QStringLiteral("Noch keine Aufgabe in diesem Test."));
    blatt_.blattLeeren();
    return;
  }
  const Eintrag& eintrag = protokoll_.eintraege.at(zeile);
  // The question is filled in last, so a percent sign followed by a digit in its text is not taken
  // for a placeholder.
  lb_aufgabe->setText(QStringLiteral("Aufgabe %1: %2").arg(eintrag.nummer).arg(eintrag.frage));
  // The solution is not stored as a picture but drawn anew from the entry, onto the sheet that
  // im_loesung shows.
  if (!spieleNach(eintrag, blatt_)) {
    // Never a sheet that does not belong to the question.
    blatt_.blattLeeren();
    // Has to follow the clearing, which would otherwise wipe out this line too.
    blatt_.schreibeZeile(QStringLiteral("Lösungsweg nicht verfügbar"));
  }
}
