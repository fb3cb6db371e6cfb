// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/auswertung.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "fenster/schrittfenster.h"
#include "plattform/bestaetigung.h"
#include "plattform/passform.h"
#include "protokoll/nachspielen.h"
#include "protokoll/zusammenfassung.h"
#include "sheet/realtext.h"
#include "sheet/schrift.h"
#include "sheet/vorlesetext.h"
#include "tutor/aufgezeichnet.h"
#include "tutor/fehlerarten.h"

namespace {

// Wide enough that the question column keeps room beside the fixed ones and the sheet; a smaller
// screen gets what it has.
constexpr int fensterBreite = 1180;
constexpr int fensterHoehe = 640;
// Narrower than this the question column would vanish; the sheet keeps its own width.
constexpr int tabelleMindestBreite = 440;
constexpr int fensterMindestHoehe = 440;
// Below the sheet, the table still shows this many rows.
constexpr int gestapeltZeilen = 6;
constexpr int ueberschriftPixel = 22;

// Column widths in average characters; the question column takes the rest.
constexpr int spaltenBreiten[] = {3, 0, 6, 6, 17, 5, 0};
// Room beside a cell's text, the same for every column.
constexpr int zellenRand = 16;
// The hint column grows to its longest sentence, up to a line of about sixty characters, which
// reads best; a longer sentence wraps within its row. Where the longest would take more than
// four lines, or the column has room for fewer than a few words, the rows would fill the
// table: there each sentence keeps one line, whole in its tooltip, for a screen reader, and
// above the sheet for the chosen row. The question column keeps the beginning of its question.
constexpr int hinweisZeichen = 60;
constexpr int hinweisMindestZeichen = 24;
constexpr int hinweisZeilen = 4;
constexpr int aufgabeMindestZeichen = 12;

const QColor falschFarbe(255, 200, 200);
const QColor offenFarbe(255, 230, 160);

const QStringList& spaltenNamen() {
  static const QStringList namen = {QStringLiteral("Nr."),           QStringLiteral("Aufgabe"),
                                    QStringLiteral("deine Antwort"), QStringLiteral("richtig wäre"),
                                    QStringLiteral("Bewertung"),     QStringLiteral("Zeit"),
                                    QStringLiteral("Hinweis")};
  return namen;
}

const QString wartetText = QStringLiteral("noch nicht beantwortet");

// The hint's sentence on as many lines as its column needs, within its row. A number stays on
// one line with its unit ("16 000 €"): only the drawn text has fixed spaces, the item's text is
// the sentence as the tutor says it.
class Umbruchzelle : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    static const QRegularExpression zahlLuecke(QStringLiteral("(?<=\\d) (?=[\\d€%])"));
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::WrapText;
    option->text.replace(zahlLuecke, QStringLiteral("\u00a0"));
  }
};

// The tutor's sentence for a wrong answer that gives a typical mistake away; else empty.
QString hinweisText(const Eintrag& eintrag) {
  const std::optional<Fehler> fehler = fehlerIn(eintrag);
  return fehler ? fehler->satz : QString();
}

QString bewertungsText(const Eintrag& eintrag, bool zeitAbgelaufen) {
  if (eintrag.bewertung == Bewertung::offen && zeitAbgelaufen) {
    return QStringLiteral("offen, Zeit abgelaufen");
  }
  return bewertungName(eintrag.bewertung);
}

template <std::size_t N>
QString zeilenText(const QString (&texte)[N]) {
  const QStringList& spalten = spaltenNamen();
  return texte[Auswertung::spBewertung] + QStringLiteral(": Aufgabe ") + texte[Auswertung::spNr] +
         QStringLiteral(", ") + texte[Auswertung::spAufgabe] + QStringLiteral(", ") +
         spalten[Auswertung::spAntwort] + QStringLiteral(": ") + texte[Auswertung::spAntwort] +
         QStringLiteral(", ") + spalten[Auswertung::spRichtigWaere] + QStringLiteral(": ") +
         texte[Auswertung::spRichtigWaere] + QStringLiteral(", ") + spalten[Auswertung::spZeit] +
         QStringLiteral(": ") + texte[Auswertung::spZeit];
}

QString zeitText(qint64 millisekunden) {
  if (millisekunden < 0) {
    return QStringLiteral("–");
  }
  return QStringLiteral("%1 s").arg(std::llround(static_cast<double>(millisekunden) / 1000.0));
}

}  // namespace

Auswertung::Auswertung(Testprotokoll protokoll, QWidget* parent)
    : QDialog(parent),
      im_loesung(new Bild(QSize(Blatt::breite, Blatt::hoehe), this)),
      protokoll_(std::move(protokoll)),
      blatt_(im_loesung->canvas()) {
  setObjectName(QStringLiteral("Auswertung"));
  setWindowTitle(QStringLiteral("Auswertung"));
  // The size of the main window's question and buttons, not of its small labels: the review is
  // read, often together in class.
  setFont(schrift(QStringLiteral("MS Sans Serif"), pixel12Punkt));
  im_loesung->canvas().setFontName(QStringLiteral("arial"));  // as the solution window's sheet
  erstelleControls();
  fuelleZusammenfassung();
  fuelleTabelle();
  pruefeFehlerUeben();
  waehleErsteZeile();
  tb_aufgaben->setFocus();  // the table first, inside its scroll area as without one
  // On a small screen or at a large size, where the table with all its columns and the
  // beginning of its questions does not fit beside the sheet, the sheet goes below it, and the
  // part below the headline scrolls.
  const QSize frei = freierPlatz(parent);
  const QMargins rand = layout()->contentsMargins();
  const int ohneTabelle = Blatt::breite + mitte_->spacing() + rand.left() + rand.right();
  if (ohneTabelle + std::max(tabelleMindestBreite, tabelleNebenBlatt()) > frei.width()) {
    mitte_->setDirection(QBoxLayout::TopToBottom);
    tb_aufgaben->setMinimumWidth(0);
    tb_aufgaben->setMinimumHeight(tb_aufgaben->horizontalHeader()->sizeHint().height() +
                                  gestapeltZeilen *
                                      tb_aufgaben->verticalHeader()->defaultSectionSize());
  }
  // Wider by what the hints' column wants, where the screen has room for it.
  resize(QSize(fensterBreite + hinweisWunsch_ - hinweisKopf_, fensterHoehe).boundedTo(frei));
  setMinimumHeight(std::min(fensterMindestHoehe, frei.height()));
}

void Auswertung::aktualisiere(Testprotokoll protokoll) {
  protokoll_ = std::move(protokoll);
  const int zeile = tb_aufgaben->currentRow();
  fuelleZusammenfassung();
  fuelleTabelle();
  pruefeFehlerUeben();
  if (zeile >= 0 && zeile < tb_aufgaben->rowCount()) {
    tb_aufgaben->setCurrentCell(zeile, spNr);
    zeigeLoesung(zeile);  // the same cell sends no change, but its row may now show more
  } else {
    waehleErsteZeile();
  }
}

void Auswertung::fuelleZusammenfassung() {
  QStringList zeilen = zusammenfassung(protokoll_);
  if (protokoll_.zeitAbgelaufen) {
    zeilen.prepend(QStringLiteral("Die Zeit ist abgelaufen"));
  } else if (protokoll_.laeuft()) {
    zeilen.prepend(QStringLiteral("Der Test läuft noch"));
  }
  setAccessibleDescription(zeilen.join(QStringLiteral(". ")));
  // The score stands above the rest as the headline.
  const int richtig = protokoll_.richtige();
  const int gezaehlt = protokoll_.gezaehlte();
  const QString stand = gezaehlt == 0 ? QStringLiteral("Noch keine Aufgabe bewertet")
                                      : QStringLiteral("%1 von %2 richtig – %3 %")
                                            .arg(richtig)
                                            .arg(gezaehlt)
                                            .arg(std::lround(100.0 * richtig / gezaehlt));
  lb_ergebnis->setText(stand);
  zeilen.removeOne(standZeile(protokoll_));  // the headline says it
  lb_zusammenfassung->setText(zeilen.join(u'\n'));
}

bool Auswertung::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == tb_aufgaben && ereignis->type() == QEvent::KeyPress) {
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    const int letzte = tb_aufgaben->rowCount() - 1;
    if (letzte >= 0 && taste->modifiers() == Qt::NoModifier &&
        (taste->key() == Qt::Key_Home || taste->key() == Qt::Key_End)) {
      tb_aufgaben->setCurrentCell(taste->key() == Qt::Key_Home ? 0 : letzte, spNr);
      return true;
    }
    if (taste->key() == Qt::Key_F3) {
      springeZumFehler(taste->modifiers().testFlag(Qt::ShiftModifier) ? -1 : 1);
      return true;
    }
  }
  if (objekt == tb_aufgaben->viewport() && ereignis->type() == QEvent::Resize) {
    passeHinweisAn();
  }
  if (objekt == tb_aufgaben && ereignis->type() == QEvent::FocusIn && QAccessible::isActive()) {
    // A screen reader reads the table when it gets the focus, not the chosen row in it. Named
    // as focused after the table, the chosen cell is read with its row and worked solution.
    QTimer::singleShot(0, this, [this] {
      QAccessibleInterface* tabelle = QAccessible::queryAccessibleInterface(tb_aufgaben);
      if (!tb_aufgaben->hasFocus() || tb_aufgaben->currentRow() < 0 || tabelle == nullptr ||
          tabelle->tableInterface() == nullptr) {
        return;
      }
      QAccessibleInterface* zelle = tabelle->tableInterface()->cellAt(
          tb_aufgaben->currentRow(), std::max(tb_aufgaben->currentColumn(), 0));
      if (zelle != nullptr) {
        QAccessibleEvent fokus(zelle, QAccessible::Focus);
        QAccessible::updateAccessibility(&fokus);
      }
    });
  }
  return QDialog::eventFilter(objekt, ereignis);
}

void Auswertung::springeZumFehler(int richtung) {
  const int zeilen = tb_aufgaben->rowCount();
  const int start = tb_aufgaben->currentRow();
  for (int schritt = 1; schritt <= zeilen; ++schritt) {
    const int zeile = ((start + richtung * schritt) % zeilen + zeilen) % zeilen;
    const Eintrag& eintrag = protokoll_.eintraege.at(zeile);
    if (eintrag.nachzuholen() && !protokoll_.wartet(eintrag)) {
      tb_aufgaben->setCurrentCell(zeile, spNr);
      return;
    }
  }
}

void Auswertung::erstelleControls() {
  lb_ergebnis = new QLabel(this);
  lb_ergebnis->setObjectName(QStringLiteral("lb_ergebnis"));
  QFont gross = font();
  gross.setPixelSize(ueberschriftPixel);
  gross.setBold(true);
  lb_ergebnis->setFont(gross);
  lb_ergebnis->setAccessibleDescription(QStringLiteral("Ergebnis des Tests"));

  lb_zusammenfassung = new QLabel(this);
  lb_zusammenfassung->setObjectName(QStringLiteral("lb_zusammenfassung"));
  lb_zusammenfassung->setAccessibleDescription(QStringLiteral("Zusammenfassung des Tests"));

  tb_aufgaben = new QTableWidget(0, spaltenzahl, this);
  tb_aufgaben->setObjectName(QStringLiteral("tb_aufgaben"));
  tb_aufgaben->setAccessibleName(QStringLiteral("Aufgaben des Tests"));
  tb_aufgaben->setHorizontalHeaderLabels(spaltenNamen());
  tb_aufgaben->verticalHeader()->hide();
  tb_aufgaben->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tb_aufgaben->setSelectionBehavior(QAbstractItemView::SelectRows);
  tb_aufgaben->setSelectionMode(QAbstractItemView::SingleSelection);
  tb_aufgaben->setTabKeyNavigation(false);  // Tab goes on to the buttons
  tb_aufgaben->setWordWrap(false);
  tb_aufgaben->setMinimumWidth(tabelleMindestBreite);
  tb_aufgaben->setAccessibleDescription(
      QStringLiteral("Pos1 und Ende gehen zur ersten und letzten Aufgabe, F3 zur nächsten falschen "
                     "oder unbeantworteten, Umschalt+F3 zur vorigen"));
  tb_aufgaben->installEventFilter(this);
  // Fixed widths: measuring every cell of a long test would cost more than the whole window.
  QHeaderView* kopf = tb_aufgaben->horizontalHeader();
  const QFontMetrics masse = tb_aufgaben->fontMetrics();
  for (int spalte = 0; spalte < spaltenzahl; ++spalte) {
    kopf->resizeSection(spalte,
                        std::max(kopf->fontMetrics().horizontalAdvance(spaltenNamen()[spalte]),
                                 spaltenBreiten[spalte] * masse.averageCharWidth()) +
                            zellenRand);
  }
  kopf->setSectionResizeMode(spAufgabe, QHeaderView::Stretch);
  hinweisKopf_ = kopf->sectionSize(spHinweis);
  tb_aufgaben->setItemDelegateForColumn(spHinweis, new Umbruchzelle(tb_aufgaben));
  tb_aufgaben->viewport()->installEventFilter(this);
  tb_aufgaben->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  tb_aufgaben->verticalHeader()->setDefaultSectionSize(masse.height() + 8);

  lb_aufgabe = new QLabel(this);
  lb_aufgabe->setObjectName(QStringLiteral("lb_aufgabe"));
  lb_aufgabe->setWordWrap(true);
  lb_aufgabe->setFixedWidth(Blatt::breite);
  lb_aufgabe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lb_aufgabe->setAccessibleDescription(QStringLiteral("Die gewählte Aufgabe"));

  im_loesung->setObjectName(QStringLiteral("im_loesung"));
  im_loesung->setAccessibleName(QStringLiteral("Lösungsblatt"));
  im_loesung->setAccessibleDescription(QStringLiteral("Der Lösungsweg der gewählten Aufgabe"));

  bt_fehlerUeben = new QPushButton(QStringLiteral("&Fehler üben"), this);
  bt_fehlerUeben->setObjectName(QStringLiteral("bt_fehlerUeben"));
  bt_schritte = new QPushButton(QStringLiteral("Sch&ritt für Schritt"), this);
  bt_schritte->setObjectName(QStringLiteral("bt_schritte"));
  bt_schritte->setAccessibleDescription(
      QStringLiteral("Den Lösungsweg der gewählten Aufgabe selbst Schritt für Schritt rechnen"));
  connect(bt_schritte, &QPushButton::clicked, this, &Auswertung::schritteClick);
  lb_tutor = new QLabel(this);
  lb_tutor->setObjectName(QStringLiteral("lb_tutor"));
  lb_tutor->setWordWrap(true);
  lb_tutor->setFixedWidth(Blatt::breite);
  lb_tutor->setAccessibleName(QStringLiteral("Hinweis zu deinem Fehler"));
  lb_tutor->hide();
  bt_schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
  bt_schliessen->setObjectName(QStringLiteral("bt_schliessen"));
  bt_schliessen->setDefault(true);
  connect(bt_fehlerUeben, &QPushButton::clicked, this, &Auswertung::fehlerUebenClick);
  connect(bt_schliessen, &QPushButton::clicked, this, &QDialog::reject);

  auto* rechts = new QVBoxLayout;
  rechts->addWidget(lb_aufgabe);
  rechts->addWidget(lb_tutor);
  rechts->addWidget(im_loesung);
  rechts->addStretch();
  mitte_ = new QBoxLayout(QBoxLayout::LeftToRight);
  mitte_->addWidget(tb_aufgaben, 1);
  mitte_->addLayout(rechts);
  auto* koerper = new QVBoxLayout;
  koerper->addWidget(lb_zusammenfassung);
  koerper->addLayout(mitte_, 1);
  auto* hinweis = new QLabel(QStringLiteral("F3: nächster Fehler"), this);
  hinweis->setObjectName(QStringLiteral("lb_hinweis"));
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(hinweis);
  knoepfe->addStretch();
  knoepfe->addWidget(bt_schritte);
  knoepfe->addWidget(bt_fehlerUeben);
  knoepfe->addWidget(bt_schliessen);
  auto* ganz = new QVBoxLayout(this);
  ganz->addWidget(lb_ergebnis);
  ganz->addWidget(imRollbereich(koerper, this, Nachgeben::immer), 1);
  ganz->addLayout(knoepfe);

  setTabOrder(tb_aufgaben, bt_schritte);
  setTabOrder(bt_schritte, bt_fehlerUeben);
  setTabOrder(bt_fehlerUeben, bt_schliessen);
  connect(tb_aufgaben, &QTableWidget::currentCellChanged, this,
          [this](int zeile) { zeigeLoesung(zeile); });
}

void Auswertung::pruefeFehlerUeben() {
  if (protokoll_.nachzuholende().isEmpty()) {
    const QString warum = QStringLiteral(
        "Nicht möglich: In diesem Test gibt es keine falsche oder unbeantwortete "
        "Aufgabe.");
    bt_fehlerUeben->setEnabled(false);
    bt_fehlerUeben->setToolTip(warum);
    bt_fehlerUeben->setAccessibleDescription(warum);
  } else {
    bt_fehlerUeben->setEnabled(true);
    bt_fehlerUeben->setToolTip(QString());
    bt_fehlerUeben->setAccessibleDescription(
        QStringLiteral("Neuer Test, der mit den falschen und unbeantworteten Aufgaben beginnt"));
  }
}

void Auswertung::fehlerUebenClick() {
  if (protokoll_.laeuft() &&
      !bestaetigt({QMessageBox::Question, QStringLiteral("Fehler üben"),
                   QStringLiteral("Der Test läuft noch. Willst du ihn beenden und mit einem "
                                  "neuen Test die Fehler üben?"),
                   QStringLiteral("&Ja, Test beenden"), QMessageBox::YesRole,
                   QStringLiteral("FehlerUebenFrage")},
                  this)) {
    return;
  }
  done(fehlerUeben);
}

void Auswertung::fuelleTabelle() {
  const QStringList& spalten = spaltenNamen();
  const QFontMetrics masse = tb_aufgaben->fontMetrics();
  laengsterSatz_ = 0;
  tb_aufgaben->setRowCount(static_cast<int>(protokoll_.eintraege.size()));
  for (int zeile = 0; zeile < tb_aufgaben->rowCount(); ++zeile) {
    const Eintrag& eintrag = protokoll_.eintraege.at(zeile);
    const bool wartet = protokoll_.wartet(eintrag);
    const QString texte[spaltenzahl] = {
        QString::number(eintrag.nummer),
        eintrag.frage,
        eintrag.antwort.isEmpty() ? QStringLiteral("–") : eintrag.antwort,
        wartet ? QStringLiteral("–") : realText(eintrag.sollWert),
        wartet ? wartetText : bewertungsText(eintrag, protokoll_.zeitAbgelaufen),
        zeitText(eintrag.millisekunden),
        wartet ? QString() : hinweisText(eintrag)};
    if (!texte[spHinweis].isEmpty()) {
      laengsterSatz_ = std::max(laengsterSatz_, masse.horizontalAdvance(texte[spHinweis]));
    }
    for (int spalte = 0; spalte < spaltenzahl; ++spalte) {
      auto* zelle = new QTableWidgetItem(texte[spalte]);
      // A screen reader reads the cell with its column, as a sighted pupil sees the header; the
      // first cell, where the focus lands, reads the whole row with the verdict first.
      QString gelesen = spalten[spalte] + QStringLiteral(": ") + texte[spalte];
      if (spalte == spNr) {
        gelesen = zeilenText(texte);
      } else if (spalte == spHinweis && texte[spalte].isEmpty()) {
        gelesen = QStringLiteral("kein Hinweis");  // not a label that seems to lose its text
      }
      zelle->setData(Qt::AccessibleTextRole, gelesen);
      if (spalte == spAufgabe) {
        zelle->setToolTip(eintrag.frage);
      }
      if (spalte == spHinweis) {
        zelle->setToolTip(texte[spalte]);
      }
      if (eintrag.bewertung != Bewertung::richtig && !wartet) {
        zelle->setBackground(eintrag.bewertung == Bewertung::falsch ? falschFarbe : offenFarbe);
        zelle->setForeground(Qt::black);
      }
      tb_aufgaben->setItem(zeile, spalte, zelle);
    }
  }
  hinweisWunsch_ =
      std::max(hinweisKopf_,
               std::min(laengsterSatz_, hinweisZeichen * masse.averageCharWidth()) + zellenRand);
  hinweisBreite_ = -1;  // the rows are new
  passeHinweisAn();
}

int Auswertung::lesbarerHinweis() const {
  const int zeichen = tb_aufgaben->fontMetrics().averageCharWidth();
  const int zeile = std::max(hinweisMindestZeichen * zeichen, laengsterSatz_ / hinweisZeilen);
  return std::min(hinweisWunsch_, zeile + zellenRand);
}

int Auswertung::ohneHinweis() const {
  const QHeaderView* kopf = tb_aufgaben->horizontalHeader();
  int breite = aufgabeMindestZeichen * tb_aufgaben->fontMetrics().averageCharWidth();
  for (int spalte = 0; spalte < spaltenzahl; ++spalte) {
    if (spalte != spAufgabe && spalte != spHinweis) {
      breite += kopf->sectionSize(spalte);
    }
  }
  return breite;
}

int Auswertung::tabelleNebenBlatt() const {
  return ohneHinweis() + hinweisKopf_ + 2 * tb_aufgaben->frameWidth() +
         tb_aufgaben->verticalScrollBar()->sizeHint().width();
}

void Auswertung::passeHinweisAn() {
  const int breite =
      std::clamp(tb_aufgaben->viewport()->width() - ohneHinweis(), hinweisKopf_, hinweisWunsch_);
  if (breite == hinweisBreite_) {
    return;
  }
  hinweisBreite_ = breite;
  tb_aufgaben->horizontalHeader()->resizeSection(spHinweis, breite);
  // Only the rows with a sentence are measured, at the width their sentence now has; the
  // others keep the height of one line.
  const bool umbrechen = breite >= lesbarerHinweis();
  QHeaderView* zeilen = tb_aufgaben->verticalHeader();
  const int eineZeile = zeilen->defaultSectionSize();
  const int textHoehe = tb_aufgaben->fontMetrics().height();
  QStyleOptionViewItem option;
  option.initFrom(tb_aufgaben);
  option.widget = tb_aufgaben;
  option.font = tb_aufgaben->font();
  option.rect = QRect(0, 0, breite - (tb_aufgaben->showGrid() ? 1 : 0), eineZeile);
  const QAbstractItemDelegate* zelle = tb_aufgaben->itemDelegateForColumn(spHinweis);
  for (int zeile = 0; zeile < tb_aufgaben->rowCount(); ++zeile) {
    const QTableWidgetItem* hinweis = tb_aufgaben->item(zeile, spHinweis);
    int hoehe = eineZeile;
    if (umbrechen && hinweis != nullptr && !hinweis->text().isEmpty()) {
      const QModelIndex index = tb_aufgaben->model()->index(zeile, spHinweis);
      hoehe = std::max(eineZeile, zelle->sizeHint(option, index).height() + eineZeile - textHoehe);
    }
    if (zeilen->sectionSize(zeile) != hoehe) {
      zeilen->resizeSection(zeile, hoehe);
    }
  }
}

void Auswertung::waehleErsteZeile() {
  // The first mistake is what the pupil wants to see first; the question still waiting for
  // its answer is never chosen for them.
  int wahl = -1;
  for (int zeile = 0; zeile < protokoll_.eintraege.size(); ++zeile) {
    const Eintrag& eintrag = protokoll_.eintraege.at(zeile);
    if (protokoll_.wartet(eintrag)) {
      continue;
    }
    if (wahl < 0) {
      wahl = zeile;
    }
    if (eintrag.nachzuholen()) {
      wahl = zeile;
      break;
    }
  }
  if (wahl >= 0) {
    tb_aufgaben->setCurrentCell(wahl, spNr);
  }
  zeigeLoesung(wahl);
}

void Auswertung::zeigeLoesung(int zeile) {
  zeigeBlatt(zeile);
  pruefeSchritte(zeile);
  im_loesung->setAccessibleDescription(blatt_.inWorten());
  if (zeile < 0 || zeile >= tb_aufgaben->rowCount()) {
    return;
  }
  // The sheet never has the focus, the chosen row's cell has: a screen reader reads the cell's
  // description with it, so the worked solution follows the row.
  const QString satz = lb_tutor->isHidden() ? QString() : lb_tutor->text() + QLatin1Char(' ');
  const QString worte = satz + QStringLiteral("Lösungsweg: ") + inSaetzen(blatt_.inWorten());
  for (int spalte = 0; spalte < tb_aufgaben->columnCount(); ++spalte) {
    if (QTableWidgetItem* zelle = tb_aufgaben->item(zeile, spalte)) {
      zelle->setData(Qt::AccessibleDescriptionRole, worte);
    }
  }
}

void Auswertung::zeigeBlatt(int zeile) {
  if (zeile < 0 || zeile >= protokoll_.eintraege.size()) {
    lb_aufgabe->setText(protokoll_.eintraege.isEmpty()
                            ? QStringLiteral("Noch keine Aufgabe in diesem Test.")
                            : QStringLiteral("Wähle eine Aufgabe."));
    blatt_.blattLeeren();
    return;
  }
  const Eintrag& eintrag = protokoll_.eintraege.at(zeile);
  lb_aufgabe->setText(QStringLiteral("Aufgabe %1: %2").arg(eintrag.nummer).arg(eintrag.frage));
  if (protokoll_.wartet(eintrag)) {
    blatt_.blattLeeren();
    blatt_.schreibeZeile(QStringLiteral("Diese Aufgabe ist noch nicht beantwortet."));
    blatt_.schreibeZeile(QStringLiteral("Den Lösungsweg gibt es nach der Antwort."));
    return;
  }
  if (!spieleNach(eintrag, blatt_)) {
    // Never a sheet that does not belong to the question.
    blatt_.blattLeeren();
    blatt_.schreibeZeile(QStringLiteral("Lösungsweg nicht verfügbar"));
  }
}

void Auswertung::pruefeSchritte(int zeile) {
  const bool gewaehlt = zeile >= 0 && zeile < protokoll_.eintraege.size();
  const Eintrag* eintrag = gewaehlt ? &protokoll_.eintraege.at(zeile) : nullptr;
  const bool beurteilt = eintrag != nullptr && !protokoll_.wartet(*eintrag) &&
                         eintrag->gezaehlt() && groessenAus(*eintrag).has_value();
  bt_schritte->setEnabled(beurteilt);
  // The row's hint cell already holds the sentence; matching the answer again on every move of
  // the selection would only repeat it.
  const QTableWidgetItem* zelle = gewaehlt ? tb_aufgaben->item(zeile, spHinweis) : nullptr;
  const QString satz = zelle != nullptr ? zelle->text() : QString();
  lb_tutor->setText(satz);
  lb_tutor->setAccessibleDescription(satz);
  lb_tutor->setHidden(satz.isEmpty());
}

void Auswertung::schritteClick() {
  const int zeile = tb_aufgaben->currentRow();
  if (zeile < 0 || zeile >= protokoll_.eintraege.size()) {
    return;
  }
  Eintrag& eintrag = protokoll_.eintraege[zeile];
  const std::optional<Groessen> groessen = groessenAus(eintrag);
  if (!groessen || !eintrag.gezaehlt()) {
    return;
  }
  Schrittfenster fenster(*groessen, eintrag.frage, this);
  fenster.exec();
  if (fenster.folge().fertig()) {
    eintrag.schritte = fenster.folge().bilanz();
    if (schritteGeuebt) {
      schritteGeuebt(eintrag.nummer, eintrag.schritte);
    }
  }
  tb_aufgaben->setFocus();
}
