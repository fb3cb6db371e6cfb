// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/fortschrittfenster.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "fenster/auswertung.h"
#include "fenster/zellenmesser.h"
#include "fortschritt/csvexport.h"
#include "fortschritt/empfehlung.h"
#include "fortschritt/fehlerheft.h"
#include "fortschritt/stufen.h"
#include "fortschritt/verlauf.h"
#include "generation/testnummerzufall.h"
#include "plattform/bestaetigung.h"
#include "plattform/ersatzheim.h"
#include "plattform/passform.h"
#include "protokoll/zusammenfassung.h"
#include "tutor/fehlerarten.h"

namespace {

// An empty stored name gets a placeholder for display alone: the combo box shows it, and with it
// the messages and the delete question, which take their name from the box. The record keeps its
// empty name.
QString schuelerName(const Schueler& schueler) {
  return schueler.name.isEmpty() ? QStringLiteral("(ohne Namen)") : schueler.name;
}

// Takes a QTableView so that one setup serves both the item tables and the model-driven history.
// Rows are read-only and chosen whole, one at a time.
void richteEin(QTableView* tabelle, const char* name, const QString& zugang) {
  tabelle->setObjectName(QLatin1String(name));
  tabelle->setAccessibleName(zugang);
  tabelle->verticalHeader()->hide();
  tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab moves on to the next control instead of walking through the cells; the arrow keys still do
  // that.
  tabelle->setTabKeyNavigation(false);
  tabelle->horizontalHeader()->setStretchLastSection(true);
}

// Starts without rows, so the caller sets the row count before filling. The headings have to be in
// place by then, because setzeZeile reads them back through horizontalHeaderItem.
QTableWidget* neueTabelle(QWidget* eltern, const char* name, const QString& zugang,
                          const QStringList& kopf) {
  auto* tabelle = new QTableWidget(0, static_cast<int>(kopf.size()), eltern);
  richteEin(tabelle, name, zugang);
  tabelle->setHorizontalHeaderLabels(kopf);
  return tabelle;
}

// A column as wide as its header or the widest of `muster`, measured in the table's font as it
// is now: sizing a column to its contents would measure every cell of a long history.
int spaltenBreite(const QTableView* tabelle, int spalte, const QStringList& muster) {
  const QFontMetrics masse = tabelle->fontMetrics();
  int breite = tabelle->horizontalHeader()->sectionSizeHint(spalte);
  for (const QString& text : muster) {
    breite = std::max(breite, masse.horizontalAdvance(text) + 2 * masse.averageCharWidth());
  }
  return breite;
}

// The columns at these widths, and the table never narrower than all of them beside its scroll
// bar: a pane too narrow would hide the last column's end, so the window stacks its panes
// instead. A last column that stretches keeps the width given here as its least.
void setzeBreiten(QTableView* tabelle, const QList<int>& breiten) {
  int summe = 2 * tabelle->frameWidth() + tabelle->verticalScrollBar()->sizeHint().width();
  for (int spalte = 0; spalte < breiten.size(); ++spalte) {
    tabelle->horizontalHeader()->resizeSection(spalte, breiten[spalte]);
    summe += breiten[spalte];
  }
  tabelle->setMinimumWidth(summe);
}

// The widest share right of counts up to `hoechstens`, for its column's width without measuring
// every row: a table font's digits share one width, so the largest count of as many digits
// stands for all of them. Two digits at least, so that the column keeps its width for most
// pupils.
QString breitesterAnteil(int hoechstens) {
  int zahl = 99;
  while (zahl < hoechstens) {
    zahl = zahl * 10 + 9;
  }
  return anteilText(zahl, zahl);
}

// A label names its control for a screen reader as it does on screen, "Schüler: Anna": on
// Linux through the buddy relation (Qt gives a combo box its item as name there), elsewhere
// through the accessible name, which must then say the same as the label.
void beschrifte(QLabel* beschriftung, QWidget* control) {
  beschriftung->setBuddy(control);
  // The mnemonic mark and the closing colon belong to the picture only: "&Schüler:" becomes
  // "Schüler". The label must therefore have its final text before this is called.
  QString name = beschriftung->text().remove(u'&');
  if (name.endsWith(u':')) {
    name.chop(1);
  }
  control->setAccessibleName(name);
}

// A row whose first cell, where the focus lands, reads the whole row for a screen reader.
void setzeZeile(QTableWidget* tabelle, int zeile, const QStringList& texte) {
  // The spoken pieces, such as "Stufe: …", are built for the whole row first, since the first cell
  // needs those of the columns after it. `texte` may not have more entries than the table has
  // headings.
  QStringList gesprochen;
  for (int spalte = 0; spalte < texte.size(); ++spalte) {
    gesprochen << tabelle->horizontalHeaderItem(spalte)->text() + QStringLiteral(": ") +
                      texte[spalte];
  }
  for (int spalte = 0; spalte < texte.size(); ++spalte) {
    auto* zelle = new QTableWidgetItem(texte[spalte]);
    zelle->setData(Qt::AccessibleTextRole,
                   spalte == 0 ? gesprochen.join(QStringLiteral(", ")) : gesprochen[spalte]);
    // The table takes ownership of the item and deletes the one it replaces, so filling the same
    // row again for another pupil leaks nothing. The row must already exist.
    tabelle->setItem(zeile, spalte, zelle);
  }
}

// A day as the tables write it, with digits of one width.
const QString datumMuster = QStringLiteral("00.00.0000");

// Which name new tests go to, said whenever it changes.
QString gewaehltText(const QString& name) {
  return QStringLiteral("„%1“ ist jetzt gewählt; neue Tests gehören zu diesem Namen.").arg(name);
}

}  // namespace

// The order matters: the controls exist before anything fills them, and the pupil's data is read
// before the messages are gathered, because that reading may itself leave a message in lb_meldung.
FortschrittFenster::FortschrittFenster(Speicher& speicher, const QString& stoerung, int minuten,
                                       QWidget* parent)
    : QDialog(parent), speicher_(speicher) {
  setObjectName(QStringLiteral("Fortschritt"));
  setWindowTitle(QStringLiteral("Fortschritt"));
  erstelleControls();
  // Rounds down to an offered length, with 5 minutes as the floor: 12 proposes 10 minutes (index
  // 1), 20 proposes 15 (index 2), 3 proposes 5 (index 0).
  cb_dauer->setCurrentIndex(minuten >= 15 ? 2 : minuten >= 10 ? 1 : 0);
  fuelleSchueler();
  zeigeSchueler();
  // The drill's trouble first, then what reading the store just said, then a file put aside.
  QStringList meldungen{stoerung, lb_meldung->text(), speicher_.hinweis()};
  // An empty QString equals a null one, so this drops each source that had nothing to say. Without
  // it the joined text would hold blank lines, and three silent sources would still show an empty
  // label.
  meldungen.removeAll(QString());
  melde(meldungen.join(u'\n'));
  // Wide enough for the plot's table and the list of tests side by side, as far as the screen
  // allows; narrower, each pair of panes stands one above the other.
  resize(QSize(1180, 720).boundedTo(freierPlatz(parent)));
}

void FortschrittFenster::erstelleControls() {
  cb_schueler = new QComboBox(this);
  // A name of any length shows its beginning; the window does not grow with it.
  cb_schueler->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cb_schueler->setMinimumContentsLength(16);
  cb_schueler->setObjectName(QStringLiteral("cb_schueler"));
  bt_neuerSchueler = new QPushButton(QStringLiteral("&Hinzufügen…"), this);
  bt_neuerSchueler->setObjectName(QStringLiteral("bt_neuerSchueler"));
  bt_neuerSchueler->setAccessibleDescription(
      QStringLiteral("Eine weitere Schülerin oder einen weiteren Schüler an diesem Rechner"));
  bt_loeschen = new QPushButton(QStringLiteral("&Löschen…"), this);
  bt_loeschen->setObjectName(QStringLiteral("bt_loeschen"));
  bt_loeschen->setAccessibleDescription(
      QStringLiteral("Löscht alle Tests der gewählten Schülerin oder des gewählten Schülers"));
  auto* wer = new QHBoxLayout;
  auto* werText = new QLabel(QStringLiteral("&Schüler:"), this);
  beschrifte(werText, cb_schueler);
  wer->addWidget(werText);
  wer->addWidget(cb_schueler, 1);
  wer->addWidget(bt_neuerSchueler);
  wer->addWidget(bt_loeschen);

  tb_stufen = neueTabelle(
      this, "tb_stufen", QStringLiteral("Stufe je Bereich"),
      {QStringLiteral("Bereich"), QStringLiteral("Stufe"), QStringLiteral("letzte Antworten")});
  tb_stufen->setRowCount(static_cast<int>(bereiche().size()));
  // Always six rows: all of them in sight, none behind a scroll bar; and every column in sight,
  // the level beside the area's name.
  tb_stufen->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  QStringList namen;
  for (const Bereich& bereich : bereiche()) {
    namen << bereich.name;
  }
  setzeBreiten(tb_stufen,
               {spaltenBreite(tb_stufen, 0, namen),
                spaltenBreite(tb_stufen, 1,
                              {stufenName(Stufe::neu), stufenName(Stufe::angefangen),
                               stufenName(Stufe::sicher), stufenName(Stufe::gemeistert)}),
                spaltenBreite(tb_stufen, 2, {breitesterAnteil(0)})});

  im_verlauf = new Verlaufsbild(this);
  verlaufstabelle_ = new Verlaufstabelle(this);
  tb_verlauf = new QTableView(this);
  tb_verlauf->setModel(verlaufstabelle_);
  richteEin(tb_verlauf, "tb_verlauf", QStringLiteral("Verlauf als Tabelle"));

  tb_tests =
      neueTabelle(this, "tb_tests", QStringLiteral("Bisherige Tests"),
                  {QStringLiteral("Beginn"), QStringLiteral("Länge"), QStringLiteral("Testnummer"),
                   QStringLiteral("Art"), QStringLiteral("richtig")});
  // Few and short cells: each column as wide as its widest can be. The share right stays on one
  // line; its width follows the counts of the pupil's tests.
  tb_tests->horizontalHeader()->setStretchLastSection(false);
  // Beside the plot an area's name takes two lines at most, so that the share right stays in
  // sight.
  const QFontMetrics masse = tb_verlauf->fontMetrics();
  int breite = 0;
  for (const Bereich& bereich : bereiche()) {
    const QStringList woerter = bereich.name.split(u' ');
    int zweiZeilen = masse.horizontalAdvance(bereich.name);
    for (qsizetype i = 1; i < woerter.size(); ++i) {
      zweiZeilen =
          std::min(zweiZeilen, std::max(masse.horizontalAdvance(woerter.mid(0, i).join(u' ')),
                                        masse.horizontalAdvance(woerter.mid(i).join(u' '))));
    }
    breite = std::max(breite, zweiZeilen);
  }
  bereichBreite_ = breite + 16;
  // Measured row by row as the model hands the rows over, a screenful at a time; each cell's
  // size is kept, since every layout pass asks for all of them again.
  tb_verlauf->setItemDelegate(new Zellenmesser(tb_verlauf));
  tb_verlauf->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  bt_oeffnen = new QPushButton(QStringLiteral("Test ö&ffnen"), this);
  bt_oeffnen->setObjectName(QStringLiteral("bt_oeffnen"));
  bt_oeffnen->setAccessibleDescription(
      QStringLiteral("Zeigt die Auswertung des gewählten Tests mit allen Lösungswegen"));

  lb_empfehlung = new QLabel(this);
  lb_empfehlung->setObjectName(QStringLiteral("lb_empfehlung"));
  lb_empfehlung->setWordWrap(true);
  lb_empfehlung->setAccessibleDescription(QStringLiteral("Was du als Nächstes üben solltest"));
  lb_fehlerarten = new QLabel(this);
  lb_fehlerarten->setObjectName(QStringLiteral("lb_fehlerarten"));
  lb_fehlerarten->setWordWrap(true);
  lb_fehlerarten->setAccessibleDescription(QStringLiteral("Deine häufigsten Fehler"));
  lb_fehlerheft = new QLabel(this);
  lb_fehlerheft->setObjectName(QStringLiteral("lb_fehlerheft"));
  lb_fehlerheft->setWordWrap(true);
  cb_dauer = new QComboBox(this);
  cb_dauer->setObjectName(QStringLiteral("cb_dauer"));
  cb_dauer->addItems(
      {QStringLiteral("5 Minuten"), QStringLiteral("10 Minuten"), QStringLiteral("15 Minuten")});
  bt_fehlerheft = new QPushButton(QStringLiteral("F&ehlerheft üben"), this);
  bt_fehlerheft->setObjectName(QStringLiteral("bt_fehlerheft"));
  bt_fehlerheft->setAccessibleDescription(QStringLiteral(
      "Neuer Test, der mit den Aufgaben des Fehlerhefts beginnt, die ältesten zuerst"));
  bt_gezielt = new QPushButton(QStringLiteral("&Gezielt üben"), this);
  bt_gezielt->setObjectName(QStringLiteral("bt_gezielt"));
  bt_gezielt->setAccessibleDescription(
      QStringLiteral("Neuer Test, der die Bereiche mit der niedrigsten Stufe öfter fragt"));
  lb_gezielt = new QLabel(QStringLiteral("fragt die Bereiche mit niedriger Stufe öfter"), this);
  lb_gezielt->setObjectName(QStringLiteral("lb_gezielt"));

  bt_exportieren = new QPushButton(QStringLiteral("E&xportieren…"), this);
  bt_exportieren->setObjectName(QStringLiteral("bt_exportieren"));
  bt_exportieren->setAccessibleDescription(
      QStringLiteral("Speichert alle Antworten als CSV-Datei für eine Tabellenkalkulation"));
  bt_schliessen = new QPushButton(QStringLiteral("S&chließen"), this);
  bt_schliessen->setObjectName(QStringLiteral("bt_schliessen"));
  bt_schliessen->setDefault(true);

  lb_meldung = new QLabel(this);
  lb_meldung->setObjectName(QStringLiteral("lb_meldung"));
  lb_meldung->setWordWrap(true);
  lb_meldung->setAccessibleDescription(QStringLiteral("Meldungen zum Speicher"));

  auto* stufen = new QGroupBox(QStringLiteral("Stufe je Bereich"), this);
  (new QVBoxLayout(stufen))->addWidget(tb_stufen);
  auto* verlauf = new QGroupBox(QStringLiteral("Anteil richtig je Tag"), this);
  auto* verlaufZeile = new QHBoxLayout(verlauf);
  verlaufZeile->addWidget(im_verlauf, 1);
  verlaufZeile->addWidget(tb_verlauf, 1);
  auto* tests = new QGroupBox(QStringLiteral("Bisherige Tests"), this);
  auto* testSpalte = new QVBoxLayout(tests);
  testSpalte->addWidget(tb_tests);
  testSpalte->addWidget(bt_oeffnen, 0, Qt::AlignLeft);
  auto* ueben = new QGroupBox(QStringLiteral("Üben"), this);
  auto* uebenSpalte = new QVBoxLayout(ueben);
  uebenSpalte->addWidget(lb_empfehlung);
  uebenSpalte->addWidget(lb_fehlerheft);
  uebenSpalte->addWidget(lb_fehlerarten);
  auto* dauer = new QFormLayout;
  auto* dauerText = new QLabel(QStringLiteral("&Testzeit:"), this);
  beschrifte(dauerText, cb_dauer);
  dauer->addRow(dauerText, cb_dauer);
  uebenSpalte->addLayout(dauer);
  uebenSpalte->addWidget(bt_fehlerheft);
  auto* gezielt = new QHBoxLayout;
  gezielt->addWidget(bt_gezielt);
  gezielt->addWidget(lb_gezielt, 1);
  uebenSpalte->addLayout(gezielt);
  uebenSpalte->addStretch();

  auto* oben = new QBoxLayout(QBoxLayout::LeftToRight);
  oben->addWidget(stufen, 3);
  oben->addWidget(ueben, 2);
  auto* unten = new QBoxLayout(QBoxLayout::LeftToRight);
  unten->addWidget(verlauf, 3);
  unten->addWidget(tests, 2);
  auto* koerper = new QVBoxLayout;
  koerper_ = koerper;
  koerper->addLayout(oben);
  koerper->addLayout(unten, 1);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(bt_exportieren);
  knoepfe->addStretch();
  knoepfe->addWidget(bt_schliessen);
  auto* ganz = new QVBoxLayout(this);
  ganz->addLayout(wer);
  // The pupil's choice, the messages and the buttons stay in view; the rest scrolls where the
  // screen is too small for it.
  ganz->addWidget(imRollbereich(koerper, this, Nachgeben::wennZuGross, {unten, oben, verlaufZeile}),
                  1);
  ganz->addWidget(lb_meldung);
  ganz->addLayout(knoepfe);

  connect(cb_schueler, &QComboBox::activated, this, [this](int index) {
    const bool gewaehlt = speicher_.waehleSchueler(cb_schueler->itemData(index).toInt());
    melde(gewaehlt ? gewaehltText(cb_schueler->itemText(index)) : speicher_.letzterFehler());
    zeigeSchueler();
  });
  connect(bt_neuerSchueler, &QPushButton::clicked, this, &FortschrittFenster::neuerSchuelerClick);
  connect(bt_loeschen, &QPushButton::clicked, this, &FortschrittFenster::loeschenClick);
  connect(bt_oeffnen, &QPushButton::clicked, this, &FortschrittFenster::oeffnenClick);
  connect(tb_tests, &QTableWidget::cellActivated, this, [this] { oeffnenClick(); });
  tb_tests->installEventFilter(this);
  connect(bt_fehlerheft, &QPushButton::clicked, this, [this] { done(fehlerheftUeben); });
  connect(bt_gezielt, &QPushButton::clicked, this, [this] { done(gezieltUeben); });
  connect(bt_exportieren, &QPushButton::clicked, this, &FortschrittFenster::exportierenClick);
  connect(bt_schliessen, &QPushButton::clicked, this, &QDialog::reject);
}

bool FortschrittFenster::eventFilter(QObject* objekt, QEvent* ereignis) {
  // The list passes Enter on once it has opened the review, and the dialog would then press
  // "Schließen": the window would close with the review.
  if (objekt == tb_tests && ereignis->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(ereignis)->key();
    // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter; both have
    // to be caught.
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
      oeffnenClick();
      return true;
    }
  }
  return QDialog::eventFilter(objekt, ereignis);
}

// Loads on demand: after zeigeSchueler the list is good for counting only, and the first call here
// replaces it with entries read in full. Later calls return the same list until the pupil is shown
// again. The reference points into this window, so the caller must copy the list if it is to
// outlive the window or its next refresh.
const QList<Eintrag>& FortschrittFenster::zuUeben() const {
  if (heftOhneTexte_) {
    zuUeben_ = fehlerheft(speicher_.antworten(speicher_.aktuellerSchueler()));
    // Cleared so that the store is read once, not on each call.
    heftOhneTexte_ = false;
  }
  return zuUeben_;
}

// Index 0, 1 and 2 give 5, 10 and 15 minutes.
int FortschrittFenster::minuten() const {
  return 5 * (cb_dauer->currentIndex() + 1);
}

// One message at a time: each call replaces the last, so callers that refresh the window report
// their own result afterwards. An empty text hides the label and frees its line.
void FortschrittFenster::melde(const QString& text) {
  lb_meldung->setText(text);
  lb_meldung->setVisible(!text.isEmpty());
}

// Rebuilds the box from the store and marks the store's current pupil. It has to run whenever a
// pupil was added or deleted; zeigeSchueler does not touch the box.
void FortschrittFenster::fuelleSchueler() {
  cb_schueler->clear();
  const int aktuell = speicher_.aktuellerSchueler();
  for (const Schueler& schueler : speicher_.schueler()) {
    // The id travels as item data, since names may be empty or occur twice; the handler of the box
    // reads it back.
    cb_schueler->addItem(schuelerName(schueler), schueler.id);
    if (schueler.id == aktuell) {
      cb_schueler->setCurrentIndex(cb_schueler->count() - 1);
    }
  }
}

void FortschrittFenster::zeigeSchueler() {
  const int id = speicher_.aktuellerSchueler();
  const QList<Antwort> antworten = speicher_.antworten(id, Lesart::zumZaehlen);
  if (!speicher_.letzterFehler().isEmpty()) {
    melde(speicher_.letzterFehler());
  }
  fuelleStufen(antworten);
  const QList<QList<Tageswert>> tage = verlauf(antworten);
  im_verlauf->zeige(tage);
  verlaufstabelle_->zeige(tage);
  int hoechsterTag = 0;
  for (const QList<Tageswert>& bereich : tage) {
    for (const Tageswert& wert : bereich) {
      hoechsterTag = std::max(hoechsterTag, wert.gezaehlt);
    }
  }
  setzeBreiten(
      tb_verlauf,
      {spaltenBreite(tb_verlauf, Verlaufstabelle::spTag, {datumMuster}), bereichBreite_,
       spaltenBreite(tb_verlauf, Verlaufstabelle::spRichtig, {breitesterAnteil(hoechsterTag)})});
  tests_ = speicher_.tests(id);
  fuelleTests(ergebnisJeTest(antworten));
  zuUeben_ = fehlerheft(antworten);
  heftOhneTexte_ = true;
  QStringList codes;
  for (const Antwort& antwort : antworten) {
    if (!antwort.fehlerart.isEmpty()) {
      codes.append(antwort.fehlerart);
    }
  }
  lb_fehlerarten->setText(haeufigsteFehler(codes));
  lb_fehlerarten->setHidden(lb_fehlerarten->text().isEmpty());
  lb_fehlerheft->setText(
      zuUeben_.isEmpty()
          ? QStringLiteral("Das Fehlerheft ist leer.")
          : QStringLiteral("Im Fehlerheft: %1 Aufgabe%2. Eine Aufgabe verlässt es, wenn du sie an "
                           "zwei verschiedenen Tagen richtig gelöst hast.")
                .arg(zuUeben_.size())
                .arg(zuUeben_.size() == 1 ? QString() : QStringLiteral("n")));
  bt_fehlerheft->setEnabled(!zuUeben_.isEmpty());
  bt_oeffnen->setEnabled(!tests_.isEmpty());
  // The tables' widths follow the pupil's counts. A table tells the pane around it at once, but
  // the pane tells the layouts around it only in the next event, and until then they answer
  // with the widths before; the window asks them as it shows whether to stack its panes.
  for (const QWidget* tabelle :
       std::initializer_list<const QWidget*>{tb_stufen, tb_verlauf, tb_tests}) {
    tabelle->parentWidget()->layout()->activate();
  }
  koerper_->invalidate();
  koerper_->activate();
}

// Levels, latest answers and areas are three lists with the same order, joined by the index b. The
// latest answers are pointers into `antworten` and are used only while that list is alive, within
// this call.
void FortschrittFenster::fuelleStufen(const QList<Antwort>& antworten) {
  stufen_ = stufenJeBereich(antworten);
  const QList<QList<const Antwort*>> letzte = letzteJeBereich(antworten);
  const QList<Bereich>& liste = bereiche();
  for (int b = 0; b < liste.size(); ++b) {
    const QList<const Antwort*>& bereich = letzte[b];
    // Counts the right ones among the latest answers: 7 right of 10 go to anteilText as 7 and 10,
    // an area without answers as 0 and 0.
    const auto richtig = std::count_if(bereich.cbegin(), bereich.cend(),
                                       [](const Antwort* a) { return a->richtig(); });
    setzeZeile(tb_stufen, b,
               {liste[b].name, stufenName(stufen_[b]),
                anteilText(static_cast<int>(richtig), static_cast<int>(bereich.size()))});
  }
  // The advice is drawn from the same levels and answers as the rows above it, so the two cannot
  // disagree.
  lb_empfehlung->setText(naechsterSchritt(stufen_, letzte).text);
}

void FortschrittFenster::fuelleTests(const QHash<int, Testergebnis>& ergebnisse) {
  tb_tests->setRowCount(static_cast<int>(tests_.size()));
  int hoechsterTest = 0;
  for (int i = 0; i < tests_.size(); ++i) {
    const Testuebersicht& test = tests_[i];
    const Testergebnis ergebnis = ergebnisse.value(test.id);
    hoechsterTest = std::max(hoechsterTest, ergebnis.gezaehlt);
    setzeZeile(tb_tests, i,
               {test.beginn.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                QStringLiteral("%1 min").arg(test.sekunden / 60),
                test.testNummer == 0 ? QStringLiteral("–") : QString::number(test.testNummer),
                testartName(test.art), anteilText(ergebnis.richtig, ergebnis.gezaehlt)});
  }
  setzeBreiten(tb_tests,
               {spaltenBreite(tb_tests, 0, {datumMuster + QStringLiteral(" 00:00")}),
                spaltenBreite(tb_tests, 1, {QStringLiteral("00 min")}),
                spaltenBreite(tb_tests, 2, {QString::number(Testnummerzufall::groesste)}),
                spaltenBreite(tb_tests, 3,
                              {testartName(Testart::neu), testartName(Testart::fehler),
                               testartName(Testart::fehlerheft), testartName(Testart::gezielt)}),
                spaltenBreite(tb_tests, 4, {breitesterAnteil(hoechsterTest)})});
  if (!tests_.isEmpty()) {
    tb_tests->setCurrentCell(0, 0);
  }
}

void FortschrittFenster::neuerSchuelerClick() {
  bool ok = false;
  const QString name =
      QInputDialog::getText(this, QStringLiteral("Schüler hinzufügen"), QStringLiteral("Name:"),
                            QLineEdit::Normal, QString(), &ok);
  // False after a cancel. A confirmed name is passed on as typed, even when empty; whether it is
  // accepted is up to the store.
  if (ok) {
    legeAn(name);
  }
}

// Creates the pupil and makes it the current one. On failure of either step the store's error is
// shown, the window is not refilled and the result is false.
bool FortschrittFenster::legeAn(const QString& name) {
  const std::optional<int> id = speicher_.legeSchuelerAn(name);
  // The id is tested first, so an empty optional is never dereferenced.
  if (!id || !speicher_.waehleSchueler(*id)) {
    melde(speicher_.letzterFehler());
    return false;
  }
  fuelleSchueler();
  zeigeSchueler();
  // Read from the box only after it was refilled, when its current entry is the new pupil; this
  // also shows the placeholder for an empty name.
  melde(gewaehltText(cb_schueler->currentText()));
  return true;
}

void FortschrittFenster::loeschenClick() {
  const int id = speicher_.aktuellerSchueler();
  // Kept now, because the box is refilled before the closing message needs the name.
  const QString name = cb_schueler->currentText();
  // Since 0 means that no test is running, an id of 0 must not count as a match.
  if (id != 0 && id == laufenderTest_) {
    melde(QStringLiteral("Der Test von „%1“ läuft noch. Erst wenn seine Zeit abgelaufen ist, "
                         "lässt sich der Fortschritt löschen; sonst gingen die übrigen Aufgaben "
                         "dieses Tests verloren.")
              .arg(name));
    return;
  }
  const Bestaetigung frage{
      QMessageBox::Warning,
      QStringLiteral("Fortschritt löschen"),
      QStringLiteral("Den ganzen Fortschritt von „%1“ löschen: %2 Test%3 mit allen Antworten? "
                     "Das lässt sich nicht rückgängig machen.")
          .arg(name)
          .arg(tests_.size())
          .arg(tests_.size() == 1 ? QString() : QStringLiteral("s")),
      QStringLiteral("&Löschen"),
      QMessageBox::DestructiveRole,
      QStringLiteral("LoeschenFrage")};
  // Nothing has been changed up to here, so declining leaves store and window as they were.
  if (!bestaetigt(frage, this)) {
    return;
  }
  if (!speicher_.loescheSchueler(id)) {
    melde(speicher_.letzterFehler());
    return;
  }
  // After the deletion the store may have another current pupil; the box and the contents follow
  // it before the success is reported.
  fuelleSchueler();
  zeigeSchueler();
  melde(QStringLiteral("Der Fortschritt von „%1“ ist gelöscht.").arg(name));
}

// Shows the chosen test's review and, if the pupil wants to practise its mistakes, closes this
// window too and leaves them for zuUeben().
void FortschrittFenster::oeffnenClick() {
  const int zeile = tb_tests->currentRow();
  // The current row is -1 when nothing is chosen, as in an empty list.
  if (zeile < 0 || zeile >= tests_.size()) {
    return;
  }
  const Testprotokoll protokoll = speicher_.protokoll(tests_[zeile].id);
  if (!speicher_.letzterFehler().isEmpty()) {
    melde(speicher_.letzterFehler());
  }
  Auswertung fenster(protokoll, this);
  const int testId = tests_[zeile].id;
  // Runs while the review is open. It holds the test's id by value, so a step result goes to this
  // test independently of the row that is current by then.
  fenster.schritteGeuebt = [this, testId](int nummer, const QString& bilanz) {
    if (!speicher_.speichereSchritte(testId, nummer, bilanz)) {
      melde(speicher_.letzterFehler());
    }
  };
  if (fenster.exec() == Auswertung::fehlerUeben) {
    zuUeben_ = protokoll.nachzuholende();
    // Without this, zuUeben() would take the list for the shortened Fehlerheft and overwrite the
    // mistakes just stored.
    heftOhneTexte_ = false;
    done(fehlerUeben);
  }
}

// Looks up the stored name instead of taking the box's text, so the placeholder for an empty name
// does not end up in the proposed file name.
void FortschrittFenster::exportierenClick() {
  QString name;
  for (const Schueler& schueler : speicher_.schueler()) {
    if (schueler.id == speicher_.aktuellerSchueler()) {
      name = schueler.name;
    }
  }
  const QString pfad = QFileDialog::getSaveFileName(
      this, QStringLiteral("Fortschritt exportieren"),
      vorschlagsOrdner().filePath(exportDateiname(name, QDate::currentDate())),
      QStringLiteral("CSV (*.csv)"));
  // An empty path means that the dialog was cancelled; then nothing is written or reported.
  if (!pfad.isEmpty()) {
    exportiereNach(pfad);
  }
}

// Writes the current pupil's answers to `pfad`. `fehler` is filled by the export and shown only
// when it returns false.
bool FortschrittFenster::exportiereNach(const QString& pfad) {
  QString fehler;
  if (!exportiere(speicher_, pfad, speicher_.aktuellerSchueler(), fehler)) {
    melde(fehler);
    return false;
  }
  // Qt keeps paths with forward slashes; the message shows the platform's own form, with
  // backslashes on Windows.
  melde(QStringLiteral("Exportiert nach %1").arg(QDir::toNativeSeparators(pfad)));
  return true;
}
