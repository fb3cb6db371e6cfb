// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QClipboard>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <string>

#include "fenster/auswertung.h"
#include "fenster/fortschrittfenster.h"
#include "generation/uhrzufall.h"
#include "plattform/sicherestextfeld.h"
#include "programmfenster.h"

// A monkey on the main window: thousands of random keys, clicks, clock ticks, menu commands and
// modal windows, with a fixed seed. Beside the window runs a model of the test that knows only
// what the pupil did; after every event the window's controls must show the model's state, and
// the window "Fortschritt" what the store must hold after it.

namespace {

constexpr int ereignisse = 3000;
constexpr unsigned affenSaat = 20261215;
constexpr unsigned programmSaat = 4711;
constexpr int balkenHoehe = 180;

enum class Zustand { bereit, offen, richtig, falsch, zeitAus };

const char* name(Zustand z) {
  switch (z) {
    case Zustand::bereit:
      return "bereit";
    case Zustand::offen:
      return "offen";
    case Zustand::richtig:
      return "richtig";
    case Zustand::falsch:
      return "falsch";
    case Zustand::zeitAus:
      return "zeitAus";
  }
  return "?";
}

const QString nichts = QStringLiteral("Du hast nichts eingeben.");
const QString verschrieben = QStringLiteral("In der Eingabe hast du etwas falsch geschrieben.");
const QColor limette(0, 255, 0);
const QColor rot(255, 0, 0);
const QString ohneNamen = QStringLiteral("(ohne Namen)");
constexpr int spRichtig = 4;  // "richtig" in the list of past tests

// How an answer must be judged, worked out from its text alone.
enum class Urteil { nichts, verschrieben, ueberlauf, richtig, falsch };

Urteil beurteile(const QString& eingabe, long double soll) {
  if (eingabe.count(u' ') == eingabe.size()) {
    return Urteil::nichts;
  }
  std::string text = eingabe.toStdString();
  if (const auto punkt = text.find('.'); punkt != std::string::npos) {
    text[punkt] = ',';
  }
  // The typed texts are short, so std::regex's recursion is harmless here.
  static const std::regex syntax(R"(^ *([+-]?)([0-9]*),?([0-9]*)(?:[Ee]([+-]?[0-9]*))? *$)");
  std::smatch teile;
  if (!std::regex_match(text, teile, syntax) ||
      (teile[2].length() + teile[3].length() == 0 && text.find(',') == std::string::npos)) {
    return Urteil::verschrieben;
  }
  const std::string exponent = teile[4].str();
  const std::string c =
      teile[1].str() + "0" + teile[2].str() + "." + teile[3].str() + "e" +
      (exponent.empty() || exponent == "+" || exponent == "-" ? exponent + "0" : exponent);
  const long double wert = std::strtold(c.c_str(), nullptr);
  if (std::isinf(wert)) {
    return Urteil::verschrieben;
  }
  Real6 getippt;
  try {
    getippt = std::fabs(wert) < LDBL_MIN ? 0.0L : wert;
  } catch (const Real6Ueberlauf&) {
    return Urteil::ueberlauf;
  }
  return std::fabs(getippt - soll) < soll * 1e-10L ? Urteil::richtig : Urteil::falsch;
}

// What the window must show, kept from the events alone.
struct Modell {
  Zustand zustand = Zustand::bereit;
  int richtig = 0;
  int gezaehlt = 0;
  bool beantwortet = true;
  bool uhrLaeuft = false;
  int zeile = balkenHoehe - 1;
  int sekunden = 300;
  bool loesungSichtbar = false;
  std::optional<QString> bewertung;  // none: hidden
  QColor bewertungFarbe;
  std::optional<QString> memo = QString();  // none: typed into, no longer known
  QString antwort;
  int gezeigt = 0;  // questions shown in this test
  int tests = 0;    // tests begun in the whole run, each one kept in the store
  int urteile = 0;  // verdicts in the whole run, each one written to the store as it falls

  void neuerTest(int minuten) {
    sekunden = minuten * 60;
    zustand = Zustand::bereit;
    richtig = 0;
    gezaehlt = 0;
    beantwortet = true;
    uhrLaeuft = false;
    zeile = balkenHoehe - 1;
    bewertung.reset();
    memo = QString();
    antwort.clear();
    gezeigt = 0;
  }

  void weiter(const QString& frageText) {
    if (zustand == Zustand::zeitAus) {
      return;
    }
    uhrLaeuft = true;
    if (!beantwortet) {
      ++gezaehlt;
      ++urteile;
    }
    beantwortet = false;
    if (++gezeigt == 1) {
      ++tests;
    }
    zustand = Zustand::offen;
    bewertung.reset();
    loesungSichtbar = false;
    memo = frageText;
    antwort.clear();
  }

  void ok(Urteil urteil) {
    if (zustand != Zustand::offen || urteil == Urteil::ueberlauf) {
      return;
    }
    if (urteil == Urteil::nichts || urteil == Urteil::verschrieben) {
      bewertung = urteil == Urteil::nichts ? nichts : verschrieben;
      bewertungFarbe = rot;
      return;
    }
    const bool stimmt = urteil == Urteil::richtig;
    richtig += stimmt ? 1 : 0;
    ++gezaehlt;
    ++urteile;
    beantwortet = true;
    zustand = stimmt ? Zustand::richtig : Zustand::falsch;
    bewertung = stimmt ? QStringLiteral("stimmt!") : QStringLiteral("falsch!");
    bewertungFarbe = stimmt ? limette : rot;
    loesungSichtbar = loesungSichtbar || !stimmt;
  }

  void tick() {
    --zeile;
    if (zeile == 0) {
      urteile += zustand == Zustand::offen ? 1 : 0;  // kept open for good
      zustand = Zustand::zeitAus;
      bewertung.reset();
      memo = QStringLiteral("Die Zeit ist abgelaufen.");
      antwort.clear();
    }
  }
};

// The store as the monkey's deeds must have left it: the pupils in the order they were added,
// the tests each of them began, and whose the newest test is.
struct Ablage {
  QStringList namen = {ohneNamen};
  QList<int> tests = {0};
  int aktuell = 0;
  int besitzer = -1;      // of the newest test; -1 before the first and once its pupil is gone
  bool stoerung = false;  // a verdict fell in a test whose pupil was deleted: it was not kept

  void testBeginnt() {
    ++tests[aktuell];
    besitzer = aktuell;
  }
  void urteil() { stoerung = stoerung || besitzer < 0; }
  // Whether the store takes the name: not blank, and no pupil's name ignoring case.
  bool nimmt(const QString& name) const {
    return !name.trimmed().isEmpty() && !namen.contains(name.trimmed(), Qt::CaseInsensitive);
  }
  void neuerName(const QString& name) {
    namen.append(name.trimmed());
    tests.append(0);
    aktuell = static_cast<int>(namen.size()) - 1;
  }
  // The current pupil goes; the first one left takes over, or a new unnamed one.
  void loesche() {
    namen.removeAt(aktuell);
    tests.removeAt(aktuell);
    besitzer = besitzer == aktuell ? -1 : besitzer > aktuell ? besitzer - 1 : besitzer;
    if (namen.isEmpty()) {
      namen = {ohneNamen};
      tests = {0};
    }
    aktuell = 0;
  }
};

// What the monkey did in "Fortschritt", each at least a few times in a run.
enum class Getan { geoeffnet, alterTest, neuerName, wechsel, geloescht, geuebt, anzahl };

const char* const getanNamen[] = {"geöffnet", "alter Test", "neuer Name",
                                  "Wechsel",  "gelöscht",   "geübt"};

}  // namespace

class TestAffe : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() {
    fenster_.reset();
    daten_.reset();
  }
  void tausendeZufaelligeEreignisse();

 private:
  enum class Modal { keines, loesung, fehlerbox, typen, auswertung, fortschritt };

  void ereignis();
  void tippen();
  void taste();
  void einfuegen();
  void knopf();
  void ticks();
  void neuerTest();
  void aufgabentypen();
  void auswertung();
  void schliesseAuswertung(Auswertung* fenster, int art);
  void fortschritt();
  void imFortschritt(FortschrittFenster* fenster);
  void alterTest(FortschrittFenster* fenster);
  void neuerName(FortschrittFenster* fenster);
  void loesche(FortschrittFenster* fenster);
  void pruefeFortschritt(FortschrittFenster* fenster);
  void imNaechsten(std::function<bool(QWidget*)> handeln);
  void fehlerImFortschritt(const QString& was);
  void buche();
  int wirf(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(affe_); }
  void druecke(QPushButton* knopf);
  void schliesseModal();
  void pruefe();
  QString antwortText();

  std::unique_ptr<Programmfenster> fenster_;
  std::mt19937 affe_{affenSaat};
  Modell modell_;
  QString was_;
  QStringList verlauf_;  // the last events, shown when a check fails
  Modal erwartet_ = Modal::keines;
  Modal gesehen_ = Modal::keines;
  QString modalFehler_;
  QWidget* fokus_ = nullptr;  // where the focus must be after the event, if anywhere
  QMetaObject::Connection weiterGedrueckt_;
  QTimer aufpasser_;
  int nummer_ = 0;
  int besuche_[5] = {};
  int modale_[6] = {};
  bool fehlerGeuebt_ = false;
  int fehlerUebungen_ = 0;
  QStringList nachzuholen_;  // after "Fehler üben": the questions the new test must begin with
  std::unique_ptr<QTemporaryDir> daten_;  // the store's folder, fresh for every run
  Ablage ablage_;
  int testsGebucht_ = 0;
  int urteileGebucht_ = 0;
  bool imFortschritt_ = false;
  // Practice chosen in "Fortschritt": its length and the questions the new test begins with.
  std::optional<QStringList> uebenMit_;
  int uebenMinuten_ = 0;
  int affenNamen_ = 0;
  int getan_[static_cast<int>(Getan::anzahl)] = {};
};

void TestAffe::init() {
  // The drill writes every verdict to the store at the desktop's data location; the window
  // "Fortschritt" must see only this run's.
  daten_ = std::make_unique<QTemporaryDir>();
  QVERIFY(daten_->isValid());
  qputenv("XDG_DATA_HOME", daten_->path().toLocal8Bit());
  fenster_ = std::make_unique<Programmfenster>();
  Form1->setzeZufall(std::make_unique<Uhrzufall>(programmSaat));
  // The monkey ticks the clock itself, so that a run does not depend on the machine's speed;
  // the timer still runs and stops as the program says.
  Form1->Timer1->blockSignals(true);
  // Closes every modal window from inside its own event loop, whatever brought it up.
  connect(&aufpasser_, &QTimer::timeout, this, &TestAffe::schliesseModal);
  aufpasser_.start(5);
}

void TestAffe::tausendeZufaelligeEreignisse() {
  pruefe();
  for (nummer_ = 1; nummer_ <= ereignisse && !QTest::currentTestFailed(); ++nummer_) {
    ereignis();
    buche();
    verlauf_.append(
        QStringLiteral("%1 %2 -> %3").arg(nummer_).arg(was_, QLatin1String(name(modell_.zustand))));
    if (verlauf_.size() > 12) {
      verlauf_.removeFirst();
    }
    if (!QTest::currentTestFailed()) {
      pruefe();
    }
    if (QTest::currentTestFailed()) {
      qWarning("Zuletzt:\n  %s", qPrintable(verlauf_.join(QStringLiteral("\n  "))));
    }
    ++besuche_[static_cast<int>(modell_.zustand)];
  }
  if (QTest::currentTestFailed()) {
    return;
  }
  // The monkey must have been everywhere, or the run proves little.
  for (const Zustand z :
       {Zustand::bereit, Zustand::offen, Zustand::richtig, Zustand::falsch, Zustand::zeitAus}) {
    QVERIFY2(besuche_[static_cast<int>(z)] >= 20, name(z));
  }
  QVERIFY(modale_[static_cast<int>(Modal::loesung)] >= 10);
  QVERIFY(modale_[static_cast<int>(Modal::fehlerbox)] >= 3);
  QVERIFY(modale_[static_cast<int>(Modal::typen)] >= 10);
  QVERIFY(modale_[static_cast<int>(Modal::auswertung)] >= 10);
  QVERIFY(fehlerUebungen_ >= 5);
  QVERIFY(modale_[static_cast<int>(Modal::fortschritt)] >= 10);
  for (int g = 0; g < static_cast<int>(Getan::anzahl); ++g) {
    QVERIFY2(getan_[g] >= 3, getanNamen[g]);
  }
}

void TestAffe::ereignis() {
  was_.clear();
  erwartet_ = Modal::keines;
  gesehen_ = Modal::keines;
  fokus_ = nullptr;
  const int wuerfel = std::uniform_int_distribution<int>(0, 100)(affe_);
  if (wuerfel < 30) {
    tippen();
  } else if (wuerfel < 57) {
    taste();
  } else if (wuerfel < 60) {
    einfuegen();
  } else if (wuerfel < 88) {
    knopf();
  } else if (wuerfel < 95) {
    ticks();
  } else if (wuerfel < 97) {
    neuerTest();
  } else if (wuerfel < 98) {
    aufgabentypen();
  } else if (wuerfel < 100) {
    auswertung();
  } else {
    fortschritt();
  }
}

QString TestAffe::antwortText() {
  const double soll = static_cast<double>(static_cast<long double>(Form1->sollWert));
  switch (std::uniform_int_distribution<int>(0, 9)(affe_)) {
    case 0:
    case 1:
      return QString::number(soll, 'g', 17);
    case 2:
      return QLatin1String(" ") + QString::number(soll, 'g', 17).replace(u'.', u',') +
             QLatin1String(" ");
    case 3:
      return QString::number(soll * 2 + 1, 'g', 12);
    case 4:
      return QString::number(soll * (1 + 5e-11), 'g', 17);  // just inside the tolerance
    case 5: {
      static const QStringList kaputt = {"",    "   ",  "12 %",   "1 000", "3.5.1",
                                         "abc", "1e39", "2e4932", "1e-50", "-0",
                                         ",",   "+,e-", "1e4000"};
      return kaputt[std::uniform_int_distribution<int>(0, int(kaputt.size()) - 1)(affe_)];
    }
    default: {
      static const QString zeichen = QStringLiteral("0123456789,.+-eE %x");
      QString suppe;
      const int laenge = std::uniform_int_distribution<int>(0, 8)(affe_);
      for (int i = 0; i < laenge; ++i) {
        suppe += zeichen[std::uniform_int_distribution<int>(0, int(zeichen.size()) - 1)(affe_)];
      }
      return suppe;
    }
  }
}

void TestAffe::tippen() {
  QLineEdit* feld = Form1->ed_antwort;
  if (std::uniform_int_distribution<int>(0, 3)(affe_) != 0) {
    feld->selectAll();
    QTest::keyClick(feld, Qt::Key_Backspace);
  }
  const QString text = antwortText();
  was_ = QStringLiteral("tippe \"%1\"").arg(text);
  QTest::keyClicks(feld, text);
  modell_.antwort = feld->text();
}

void TestAffe::taste() {
  QWidget* ziel = QApplication::focusWidget();
  if (ziel == nullptr || ziel->window() != Form1) {
    ziel = Form1;
  }
  auto* fokusKnopf = qobject_cast<QPushButton*>(ziel);
  switch (std::uniform_int_distribution<int>(0, 5)(affe_)) {
    case 0:
    case 1: {
      was_ = QStringLiteral("Enter in ") + ziel->objectName();
      // Enter presses the focused button, else the default one of the state.
      QPushButton* gedrueckt = nullptr;
      if (fokusKnopf != nullptr && fokusKnopf->isEnabled()) {
        gedrueckt = fokusKnopf;
      } else if (modell_.zustand == Zustand::offen) {
        gedrueckt = Form1->Bt_ok;
      } else if (modell_.zustand != Zustand::zeitAus) {
        gedrueckt = Form1->bt_next;
      }
      druecke(gedrueckt);
      if (gedrueckt == nullptr && ziel == Form1->Memo1) {
        modell_.memo.reset();  // no button takes the key, so the text box gets a new line
      }
      QTest::keyClick(
          ziel, std::uniform_int_distribution<int>(0, 1)(affe_) ? Qt::Key_Return : Qt::Key_Enter);
      break;
    }
    case 2:
      was_ = QStringLiteral("Leertaste in ") + ziel->objectName();
      if (fokusKnopf != nullptr) {
        druecke(fokusKnopf->isEnabled() ? fokusKnopf : nullptr);
      } else if (ziel == Form1->Memo1) {
        modell_.memo.reset();
      }
      QTest::keyClick(ziel, Qt::Key_Space);
      if (ziel == Form1->ed_antwort) {
        modell_.antwort = Form1->ed_antwort->text();
      }
      break;
    case 3:
      was_ = QStringLiteral("Tab");
      QTest::keyClick(ziel, Qt::Key_Tab);
      break;
    case 4:
      was_ = QStringLiteral("Umschalt+Tab");
      QTest::keyClick(ziel, Qt::Key_Backtab, Qt::ShiftModifier);
      break;
    default:
      was_ = QStringLiteral("Alt+L in ") + ziel->objectName();
      if (modell_.loesungSichtbar) {
        druecke(Form1->bt_loesung);
      } else if (ziel == Form1->Memo1) {
        modell_.memo.reset();  // without the mnemonic, the text boxes take the letter
      }
      QTest::keyClick(ziel, Qt::Key_L, Qt::AltModifier);
      if (modell_.loesungSichtbar) {
        // A mnemonic presses its button the animated way, the click following 100 ms later.
        (void)QTest::qWaitFor([this] { return gesehen_ != Modal::keines; }, 2000);
      }
      if (ziel == Form1->ed_antwort) {
        modell_.antwort = Form1->ed_antwort->text();
      }
      break;
  }
}

// Pastes into a text field, with the clipboard empty, owned by nobody, or holding a text.
void TestAffe::einfuegen() {
  const bool insMemo = std::uniform_int_distribution<int>(0, 1)(affe_) == 1;
  QWidget* ziel = insMemo ? static_cast<QWidget*>(Form1->Memo1) : Form1->ed_antwort;
  QString text;
  QClipboard* ablage = QApplication::clipboard();
  switch (std::uniform_int_distribution<int>(0, 3)(affe_)) {
    case 0:
      ablage->clear();
      break;
    case 1:
      ablage->setMimeData(new QMimeData);
      break;
    case 2:
      text = antwortText();
      ablage->setText(text);
      break;
    default:
      // Only the question box gets a flood; the answer is judged on short texts.
      text = insMemo ? QString(SicheresTextfeld::hoechstZeichen + 7, u'7') : antwortText();
      ablage->setText(text);
      break;
  }
  ziel->setFocus();
  const int geste = std::uniform_int_distribution<int>(0, 2)(affe_);
  was_ = QStringLiteral("%1 \"%2\" in %3")
             .arg(geste == 0   ? QStringLiteral("Strg+V")
                  : geste == 1 ? QStringLiteral("Umschalt+Einfg")
                               : QStringLiteral("Mittelklick"))
             .arg(text.left(20), ziel->objectName());
  if (geste == 0) {
    QTest::keyClick(ziel, Qt::Key_V, Qt::ControlModifier);
  } else if (geste == 1) {
    QTest::keyClick(ziel, Qt::Key_Insert, Qt::ShiftModifier);
  } else {
    QWidget* flaeche = insMemo ? Form1->Memo1->viewport() : ziel;
    QTest::mouseClick(flaeche, Qt::MiddleButton, {}, flaeche->rect().center());
  }
  if (insMemo) {
    if (!text.isEmpty()) {
      modell_.memo.reset();
    }
    QVERIFY(Form1->Memo1->toPlainText().size() <= SicheresTextfeld::hoechstZeichen);
  } else {
    modell_.antwort = Form1->ed_antwort->text();
  }
}

void TestAffe::knopf() {
  QPushButton* knoepfe[] = {Form1->Bt_ok, Form1->Bt_ok, Form1->bt_next, Form1->bt_next,
                            Form1->bt_loesung};
  QPushButton* ziel = knoepfe[std::uniform_int_distribution<int>(0, 4)(affe_)];
  was_ = QStringLiteral("Klick auf ") + ziel->objectName();
  if (!ziel->isVisible()) {
    return;  // a hidden button cannot be clicked
  }
  druecke(ziel->isEnabled() ? ziel : nullptr);
  QTest::mouseClick(ziel, Qt::LeftButton);
}

// Tells the model what pressing this button (nullptr: none) does, before it is pressed.
void TestAffe::druecke(QPushButton* knopf) {
  if (knopf == Form1->bt_next) {
    // The model needs the new question's text, which only exists afterwards; this connection
    // runs after the program's own handler.
    weiterGedrueckt_ = connect(
        Form1->bt_next, &QPushButton::clicked, this, [this] { modell_.weiter(Form1->frageText); },
        Qt::SingleShotConnection);
    fokus_ = Form1->ed_antwort;
  } else if (knopf == Form1->Bt_ok) {
    const Urteil urteil = beurteile(Form1->ed_antwort->text(), Form1->sollWert);
    modell_.ok(urteil);
    if (urteil == Urteil::ueberlauf) {
      erwartet_ = Modal::fehlerbox;
    } else if (urteil == Urteil::nichts || urteil == Urteil::verschrieben) {
      fokus_ = Form1->ed_antwort;
    }
  } else if (knopf == Form1->bt_loesung) {
    erwartet_ = Modal::loesung;
    // "weiter" gets the focus back, unless the time ran out meanwhile.
    fokus_ = Form1->bt_next;
  }
}

void TestAffe::ticks() {
  if (!modell_.uhrLaeuft) {
    return;  // the clock only ticks while it runs
  }
  const int mal = std::uniform_int_distribution<int>(1, 60)(affe_);
  was_ = QStringLiteral("%1 Ticks").arg(mal);
  for (int i = 0; i < mal; ++i) {
    Form1->Timer1Timer();
    modell_.tick();
  }
}

void TestAffe::neuerTest() {
  QAction* eintraege[] = {Form1->N5Minuten1, Form1->N10Minuten1, Form1->N15Minuten1};
  const int wahl = std::uniform_int_distribution<int>(0, 2)(affe_);
  was_ = eintraege[wahl]->objectName();
  eintraege[wahl]->trigger();
  modell_.neuerTest(5 * (wahl + 1));
  nachzuholen_.clear();
}

void TestAffe::aufgabentypen() {
  was_ = QStringLiteral("Aufgabentypen");
  erwartet_ = Modal::typen;
  Form1->Schwierigkeitswahl1->trigger();
}

void TestAffe::auswertung() {
  was_ = QStringLiteral("Auswertung");
  erwartet_ = Modal::auswertung;
  fehlerGeuebt_ = false;
  QStringList fehler;
  for (const Eintrag& eintrag : Form1->mitschrift().protokoll().nachzuholende()) {
    fehler.append(eintrag.frage);
  }
  QTest::keyClick(Form1, Qt::Key_F2);
  if (fehlerGeuebt_) {
    was_ += QStringLiteral(", Fehler üben");
    ++fehlerUebungen_;
    modell_.neuerTest(modell_.sekunden / 60);
    nachzuholen_ = fehler;
  }
}

// Checks the review against the main window, then closes it in one of its ways.
void TestAffe::schliesseAuswertung(Auswertung* fenster, int art) {
  gesehen_ = Modal::auswertung;
  int richtigeZeilen = 0;
  for (int zeile = 0; zeile < fenster->tb_aufgaben->rowCount(); ++zeile) {
    richtigeZeilen +=
        fenster->tb_aufgaben->item(zeile, Auswertung::spBewertung)->text() == "richtig" ? 1 : 0;
  }
  if (fenster->tb_aufgaben->rowCount() != modell_.gezeigt) {
    modalFehler_ = QStringLiteral("Auswertung: Zeilen ungleich gezeigten Aufgaben");
  } else if (richtigeZeilen != Form1->lb_richtigTag) {
    modalFehler_ = QStringLiteral("Auswertung: richtige Zeilen ungleich Punktestand");
  }
  if (art <= 1 && fenster->bt_fehlerUeben->isEnabled()) {
    // In a running test the review asks first; the monkey answers either way.
    const bool fragt = Form1->mitschrift().protokoll().laeuft();
    const bool beenden = !fragt || std::uniform_int_distribution<int>(0, 1)(affe_) == 1;
    if (fragt) {
      QTimer::singleShot(0, fenster, [this, beenden] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
          modalFehler_ = QStringLiteral("Fehler üben: keine Frage im laufenden Test");
          return;
        }
        box->buttons().at(beenden ? 0 : 1)->click();
      });
    }
    fehlerGeuebt_ = beenden;
    fenster->bt_fehlerUeben->click();
    if (!beenden) {
      QTest::keyClick(fenster, Qt::Key_Escape);
    }
  } else if (art == 1) {
    QTest::keyClick(fenster, Qt::Key_Escape);
  } else if (art == 2) {
    fenster->bt_schliessen->click();
  } else {
    fenster->close();
  }
}

// Books what the main window's events left in the store: the tests begun and the verdicts.
void TestAffe::buche() {
  for (; testsGebucht_ < modell_.tests; ++testsGebucht_) {
    ablage_.testBeginnt();
  }
  for (; urteileGebucht_ < modell_.urteile; ++urteileGebucht_) {
    ablage_.urteil();
  }
}

void TestAffe::fortschritt() {
  was_ = QStringLiteral("Fortschritt");
  erwartet_ = Modal::fortschritt;
  uebenMit_.reset();
  if (wirf(0, 1) == 0) {
    QTest::keyClick(Form1, Qt::Key_F4);
  } else {
    Form1->findChild<QAction*>(QStringLiteral("Fortschritt1"))->trigger();
  }
  if (uebenMit_) {
    modell_.neuerTest(uebenMinuten_);
    nachzuholen_ = *uebenMit_;
  }
}

void TestAffe::fehlerImFortschritt(const QString& was) {
  if (modalFehler_.isEmpty()) {
    modalFehler_ = QStringLiteral("Fortschritt: ") + was;
  }
}

// Runs `handeln` on the window the next step brings up, inside its own event loop: the watch
// that closes modal windows does not run again while it handles "Fortschritt". `handeln` says
// whether it met the window it expected, and must close it.
void TestAffe::imNaechsten(std::function<bool(QWidget*)> handeln) {
  QTimer::singleShot(0, this, [this, handeln = std::move(handeln)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
      fehlerImFortschritt(QStringLiteral("kein Fenster kam"));
      return;
    }
    if (handeln(modal) && QApplication::activeModalWidget() == modal) {
      fehlerImFortschritt(modal->objectName() + QStringLiteral(" blieb offen"));
      modal->close();
    }
  });
}

// The window against the store as the model expects it: the pupils, the chosen one, the number
// of their tests, and the running test's score if it is theirs.
void TestAffe::pruefeFortschritt(FortschrittFenster* fenster) {
  QStringList namen;
  for (int i = 0; i < fenster->cb_schueler->count(); ++i) {
    namen.append(fenster->cb_schueler->itemText(i));
  }
  const int aktuell = ablage_.aktuell;
  if (namen != ablage_.namen) {
    fehlerImFortschritt(QStringLiteral("Schüler ") + namen.join(QStringLiteral(", ")) +
                        QStringLiteral(" statt ") + ablage_.namen.join(QStringLiteral(", ")));
  } else if (fenster->cb_schueler->currentIndex() != aktuell) {
    fehlerImFortschritt(QStringLiteral("gewählt ist ") + fenster->cb_schueler->currentText());
  } else if (fenster->tb_tests->rowCount() != ablage_.tests.at(aktuell)) {
    fehlerImFortschritt(QStringLiteral("%1 Tests statt %2")
                            .arg(fenster->tb_tests->rowCount())
                            .arg(ablage_.tests.at(aktuell)));
  } else if (ablage_.besitzer == aktuell && modell_.gezeigt > 0) {
    // The newest test is the one on the main window.
    const QString stand = fenster->tb_tests->item(0, spRichtig)->text();
    const bool passt =
        modell_.gezaehlt == 0
            ? stand == QStringLiteral("–")
            : stand.startsWith(
                  QStringLiteral("%1 von %2 (").arg(modell_.richtig).arg(modell_.gezaehlt));
    if (!passt) {
      fehlerImFortschritt(QStringLiteral("laufender Test ") + stand);
    }
  }
}

// Opens a past test's review, from the button or with Enter in the list, checks it against the
// list, and closes it or practises its mistakes.
void TestAffe::alterTest(FortschrittFenster* fenster) {
  const int zeilen = fenster->tb_tests->rowCount();
  if (zeilen == 0) {
    return;  // nothing to open, and "Test öffnen" is off
  }
  const int zeile = wirf(0, zeilen - 1);
  fenster->tb_tests->setCurrentCell(zeile, 0);
  const QString stand = fenster->tb_tests->item(zeile, spRichtig)->text();
  const int minuten = fenster->minuten();
  const bool mitEnter = wirf(0, 1) == 1;
  was_ += QStringLiteral(", Test %1 öffnen%2").arg(zeile).arg(mitEnter ? " mit Enter" : "");
  imNaechsten([this, stand, minuten](QWidget* modal) {
    auto* auswertung = qobject_cast<Auswertung*>(modal);
    if (auswertung == nullptr) {
      fehlerImFortschritt(QStringLiteral("statt der Auswertung ") + modal->objectName());
      return false;
    }
    ++getan_[static_cast<int>(Getan::alterTest)];
    QTableWidget* tabelle = auswertung->tb_aufgaben;
    int richtig = 0;
    int gezaehlt = 0;
    QStringList fehler;
    for (int i = 0; i < tabelle->rowCount(); ++i) {
      const QString urteil = tabelle->item(i, Auswertung::spBewertung)->text();
      richtig += urteil == QStringLiteral("richtig") ? 1 : 0;
      gezaehlt += urteil.startsWith(QStringLiteral("offen")) ? 0 : 1;
      if (urteil != QStringLiteral("richtig")) {
        fehler.append(tabelle->item(i, Auswertung::spAufgabe)->text());
      }
    }
    // The list counts in SQL, the review from the record: both must agree.
    if (gezaehlt == 0
            ? stand != QStringLiteral("–")
            : !stand.startsWith(QStringLiteral("%1 von %2 (").arg(richtig).arg(gezaehlt))) {
      fehlerImFortschritt(
          QStringLiteral("Auswertung %1 von %2, Liste %3").arg(richtig).arg(gezaehlt).arg(stand));
    }
    if (auswertung->bt_fehlerUeben->isEnabled() && wirf(0, 2) == 0) {
      // A past test is over: no question, the new test begins with its mistakes.
      uebenMit_ = fehler;
      uebenMinuten_ = minuten;
      auswertung->bt_fehlerUeben->click();
    } else if (wirf(0, 1) == 0) {
      auswertung->bt_schliessen->click();
    } else {
      QTest::keyClick(auswertung, Qt::Key_Escape);
    }
    return true;
  });
  if (mitEnter) {
    fenster->tb_tests->setFocus();
    QTest::keyClick(fenster->tb_tests, Qt::Key_Return);
  } else {
    fenster->bt_oeffnen->click();
  }
  if (uebenMit_) {  // "Fehler üben" ends "Fortschritt" as well
    was_ += QStringLiteral(", Fehler üben");
    ++getan_[static_cast<int>(Getan::geuebt)];
    if (fenster->isVisible()) {
      fehlerImFortschritt(QStringLiteral("blieb nach „Fehler üben“ offen"));
    }
  } else if (!fenster->isVisible()) {
    fehlerImFortschritt(QStringLiteral("schloss sich mit der Auswertung"));
  }
}

// "Hinzufügen…" with a new name, one taken (in other case), or blanks; confirmed or not.
void TestAffe::neuerName(FortschrittFenster* fenster) {
  QString name = QStringLiteral("Affe %1").arg(affenNamen_ + 1);
  const int art = wirf(0, 3);
  if (art == 0) {
    name = QStringLiteral("   ");
  } else if (art == 1 && ablage_.namen.size() > 1) {
    name = QStringLiteral(" %1 ").arg(ablage_.namen.last().toUpper());
  }
  const bool annehmen = wirf(0, 3) != 0;
  was_ += QStringLiteral(", Hinzufügen \"%1\"%2").arg(name, annehmen ? "" : " abgebrochen");
  imNaechsten([this, name, annehmen](QWidget* modal) {
    auto* dialog = qobject_cast<QInputDialog*>(modal);
    if (dialog == nullptr) {
      fehlerImFortschritt(QStringLiteral("statt der Namensfrage ") + modal->objectName());
      return false;
    }
    auto* feld = dialog->findChild<QLineEdit*>();
    QTest::keyClicks(feld, name);
    QTest::keyClick(feld, annehmen ? Qt::Key_Return : Qt::Key_Escape);
    return true;
  });
  fenster->bt_neuerSchueler->click();
  if (annehmen && ablage_.nimmt(name)) {
    ablage_.neuerName(name);
    ++affenNamen_;
    ++getan_[static_cast<int>(Getan::neuerName)];
  }
}

// "Löschen…" of the chosen pupil: confirmed, or "Nein" by Enter or Escape. The pupil of the
// running test is not deleted: the window asks nothing and says why, and the monkey turns to
// another pupil, or adds one.
void TestAffe::loesche(FortschrittFenster* fenster) {
  if (ablage_.besitzer == ablage_.aktuell && modell_.gezeigt > 0 &&
      modell_.zustand != Zustand::zeitAus) {
    was_ += QStringLiteral(", Löschen während des Tests");
    fenster->bt_loeschen->click();
    if (!fenster->lb_meldung->text().contains(QStringLiteral("läuft noch"))) {
      fehlerImFortschritt(QStringLiteral("Löschen während des Tests: ") +
                          fenster->lb_meldung->text());
      return;
    }
    // Then another pupil goes instead, a new one if there is no other.
    if (fenster->cb_schueler->count() < 2) {
      neuerName(fenster);
      if (ablage_.besitzer == ablage_.aktuell) {
        return;
      }
    } else {
      const bool runter = ablage_.aktuell == 0;
      was_ += runter ? QStringLiteral(", Schüler runter") : QStringLiteral(", Schüler hoch");
      QTest::keyClick(fenster->cb_schueler, runter ? Qt::Key_Down : Qt::Key_Up);
      ablage_.aktuell += runter ? 1 : -1;
      ++getan_[static_cast<int>(Getan::wechsel)];
    }
    pruefeFortschritt(fenster);
  }
  const int antwort = wirf(0, 3);
  const bool ja = antwort >= 2;
  was_ += QStringLiteral(", Löschen%1").arg(ja ? "" : " abgelehnt");
  imNaechsten([antwort, ja, this](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
      fehlerImFortschritt(QStringLiteral("statt der Rückfrage ") + modal->objectName());
      return false;
    }
    if (ja) {
      for (QAbstractButton* knopf : box->buttons()) {
        if (box->buttonRole(knopf) == QMessageBox::DestructiveRole) {
          knopf->click();
        }
      }
    } else {
      // "Nein" is the default, so that Enter pressed too quickly deletes nothing.
      QTest::keyClick(box, antwort == 0 ? Qt::Key_Return : Qt::Key_Escape);
    }
    return true;
  });
  fenster->bt_loeschen->click();
  if (ja) {
    ablage_.loesche();
    ++getan_[static_cast<int>(Getan::geloescht)];
  }
}

// Inside "Fortschritt": checks it, takes a few steps that open no file dialog, each checked
// again, then closes it or starts the practice it offers.
void TestAffe::imFortschritt(FortschrittFenster* fenster) {
  gesehen_ = Modal::fortschritt;
  imFortschritt_ = true;
  ++getan_[static_cast<int>(Getan::geoeffnet)];
  pruefeFortschritt(fenster);
  const QString meldung = fenster->lb_meldung->text();
  static const QRegularExpression verloren(
      QStringLiteral("^(Eine Antwort|\\d+ Antworten) seit \\d\\d:\\d\\d nicht gespeichert: "));
  if (ablage_.stoerung ? !verloren.match(meldung).hasMatch() : !meldung.isEmpty()) {
    fehlerImFortschritt(QStringLiteral("Meldung \"%1\"").arg(meldung));
  }
  const int schritte = wirf(0, 3);
  for (int i = 0; i < schritte && fenster->isVisible() && modalFehler_.isEmpty(); ++i) {
    switch (wirf(0, 8)) {
      case 0:
      case 1:
      case 2:
        alterTest(fenster);
        break;
      case 3:
      case 4:
        neuerName(fenster);
        break;
      case 5:
      case 6:
        if (fenster->cb_schueler->count() > 1) {
          const bool runter = wirf(0, 1) == 1;
          was_ += runter ? QStringLiteral(", Schüler runter") : QStringLiteral(", Schüler hoch");
          QTest::keyClick(fenster->cb_schueler, runter ? Qt::Key_Down : Qt::Key_Up);
          ablage_.aktuell = std::clamp(ablage_.aktuell + (runter ? 1 : -1), 0,
                                       static_cast<int>(ablage_.namen.size()) - 1);
          ++getan_[static_cast<int>(Getan::wechsel)];
        }
        break;
      case 7:
        loesche(fenster);
        break;
      default:
        fenster->cb_dauer->setCurrentIndex(wirf(0, 2));
        break;
    }
    if (fenster->isVisible()) {
      pruefeFortschritt(fenster);
    }
  }
  if (fenster->isVisible()) {
    const int art = wirf(0, 5);
    if ((art == 3 && fenster->bt_fehlerheft->isEnabled()) || art == 4) {
      // Practice: the Fehlerheft's questions first, or the weak areas more often.
      QStringList erste;
      if (art == 3) {
        for (const Eintrag& eintrag : fenster->zuUeben()) {
          erste.append(eintrag.frage);
        }
      }
      was_ += art == 3 ? QStringLiteral(", Fehlerheft üben") : QStringLiteral(", Gezielt üben");
      uebenMit_ = erste;
      uebenMinuten_ = fenster->minuten();
      ++getan_[static_cast<int>(Getan::geuebt)];
      (art == 3 ? fenster->bt_fehlerheft : fenster->bt_gezielt)->click();
    } else if (art == 0 || art == 5) {
      fenster->bt_schliessen->click();
    } else if (art == 1) {
      QTest::keyClick(fenster, Qt::Key_Escape);
    } else {
      fenster->close();
    }
  }
  imFortschritt_ = false;
}

void TestAffe::schliesseModal() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || imFortschritt_) {
    return;  // the windows "Fortschritt" opens are handled there
  }
  const int art = std::uniform_int_distribution<int>(0, 3)(affe_);
  if (modal == Fm_loesung) {
    gesehen_ = Modal::loesung;
    // Keys to the window itself: "ok" is its default button, Escape acts as the close box.
    QWidget* fokus = Fm_loesung->focusWidget();
    if (art == 0) {
      Fm_loesung->Button1->click();
    } else if (art == 1) {
      QTest::keyClick(fokus != nullptr ? fokus : Fm_loesung, Qt::Key_Return);
    } else if (art == 2) {
      QTest::keyClick(fokus != nullptr ? fokus : Fm_loesung, Qt::Key_Escape);
    } else {
      Fm_loesung->close();
    }
  } else if (modal == OKBottomDlg) {
    gesehen_ = Modal::typen;
    for (QCheckBox* box : {OKBottomDlg->cb_pw, OKBottomDlg->cb_gw, OKBottomDlg->cb_ps,
                           OKBottomDlg->cb_ht, OKBottomDlg->cb_einfach}) {
      box->setChecked(std::uniform_int_distribution<int>(0, 1)(affe_) == 1);
    }
    if (art == 0) {
      OKBottomDlg->OKBtn->click();
    } else if (art == 1) {
      OKBottomDlg->CancelBtn->click();
    } else if (art == 2) {
      QTest::keyClick(OKBottomDlg, Qt::Key_Escape);
    } else {
      OKBottomDlg->close();
    }
  } else if (auto* fenster = qobject_cast<Auswertung*>(modal)) {
    schliesseAuswertung(fenster, art);
  } else if (auto* fortschritt = qobject_cast<FortschrittFenster*>(modal)) {
    imFortschritt(fortschritt);
  } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    gesehen_ = Modal::fehlerbox;
    box->button(QMessageBox::Ok)->click();
  } else {
    modalFehler_ = QStringLiteral("unerwartetes Fenster ") + modal->objectName();
  }
  if (QApplication::activeModalWidget() == modal) {
    modal->close();  // never leave a window blocking the run
  }
}

void TestAffe::pruefe() {
  disconnect(weiterGedrueckt_);  // a press the model foresaw but that did not come
  // A desktop hands the activation back to the main window when a modal window closes; the
  // offscreen platform leaves it with the hidden dialog.
  if (QApplication::activeWindow() != Form1) {
    Form1->activateWindow();
    QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }));
  }
  const Modell& m = modell_;
  const QString wo = QStringLiteral("Ereignis %1 (%2), Zustand %3")
                         .arg(nummer_)
                         .arg(was_)
                         .arg(QLatin1String(name(m.zustand)));
  const auto ort = [&wo](const char* was) { return qPrintable(wo + QStringLiteral(": ") + was); };

  QVERIFY2(QApplication::activeModalWidget() == nullptr, ort("ein modales Fenster blieb offen"));
  QVERIFY2(modalFehler_.isEmpty(), ort(qPrintable(modalFehler_)));
  QVERIFY2(gesehen_ == erwartet_, ort("modales Fenster nicht wie erwartet"));
  modale_[static_cast<int>(gesehen_)]++;
  if (fokus_ != nullptr && fokus_->isEnabled() && Form1->isActiveWindow()) {
    QVERIFY2(fokus_->hasFocus(),
             ort(qPrintable(QStringLiteral("Fokus auf ") + fokus_->objectName() +
                            QStringLiteral(" erwartet, nicht auf ") +
                            (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                         : QStringLiteral("nichts")))));
  }

  // The score, as the model counted it and as the program shows its own counters.
  QVERIFY2(m.richtig <= m.gezaehlt, ort("mehr richtig als gezählt"));
  QVERIFY2(Form1->lb_richtigTag == m.richtig, ort("Zähler der richtigen Antworten"));
  QVERIFY2(Form1->frageNr == m.gezaehlt + 1, ort("frageNr"));
  QVERIFY2(Form1->lb_richtig->text() == QStringLiteral("%1 von %2").arg(m.richtig).arg(m.gezaehlt),
           ort(qPrintable(QStringLiteral("Stand ") + Form1->lb_richtig->text())));
  QVERIFY2(Form1->beantwortet == m.beantwortet, ort("beantwortet"));

  // The record: a row for every question shown, as many right as the score says.
  const Testprotokoll& protokoll = Form1->mitschrift().protokoll();
  QVERIFY2(protokoll.eintraege.size() == m.gezeigt, ort("Zeilen im Protokoll"));
  QVERIFY2(protokoll.richtige() == m.richtig, ort("richtige Zeilen im Protokoll"));
  QVERIFY2(protokoll.gezaehlte() == m.gezaehlt, ort("gezählte Zeilen im Protokoll"));
  for (qsizetype i = 0; i < std::min(protokoll.eintraege.size(), nachzuholen_.size()); ++i) {
    QVERIFY2(protokoll.eintraege.at(i).frage == nachzuholen_.at(i), ort("Fehler üben"));
  }

  // The clock.
  QVERIFY2(Form1->Timer1->isActive() == m.uhrLaeuft, ort("Uhr"));
  QVERIFY2(Form1->Timer1->interval() == m.sekunden * 1000 / balkenHoehe, ort("Intervall"));
  QVERIFY2(Form1->im_zeit->Tag() == m.zeile, ort("Zeile des Zeitbalkens"));

  // The buttons in each state.
  QPushButton* ok = Form1->Bt_ok;
  QPushButton* next = Form1->bt_next;
  switch (m.zustand) {
    case Zustand::bereit:
      QVERIFY2(!ok->isEnabled() && !ok->isDefault(), ort("OK"));
      QVERIFY2(next->isEnabled() && next->isDefault(), ort("Start"));
      QVERIFY2(next->text() == QStringLiteral("Start"), ort("Beschriftung Start"));
      break;
    case Zustand::offen:
      QVERIFY2(ok->isEnabled() && ok->isDefault(), ort("OK"));
      QVERIFY2(next->isEnabled() && !next->isDefault(), ort("weiter"));
      QVERIFY2(next->text() == QStringLiteral("weiter"), ort("Beschriftung weiter"));
      break;
    case Zustand::richtig:
    case Zustand::falsch:
      QVERIFY2(!ok->isEnabled(), ort("OK"));
      QVERIFY2(next->isEnabled() && next->isDefault(), ort("weiter"));
      QVERIFY2(next->text() == QStringLiteral("weiter"), ort("Beschriftung weiter"));
      break;
    case Zustand::zeitAus:
      QVERIFY2(!ok->isEnabled() && !next->isEnabled(), ort("Knöpfe nach Ablauf"));
      break;
  }
  QVERIFY2(Form1->bt_loesung->isVisible() == m.loesungSichtbar, ort("Lösung sichtbar"));

  // Verdict, right answer, question and answer field.
  QVERIFY2(Form1->lb_bewertung->isVisible() == m.bewertung.has_value(), ort("Bewertung sichtbar"));
  if (m.bewertung) {
    QVERIFY2(Form1->lb_bewertung->text() == *m.bewertung,
             ort(qPrintable(QStringLiteral("Bewertung ") + Form1->lb_bewertung->text())));
    QVERIFY2(Form1->lb_bewertung->palette().color(QPalette::Window) == m.bewertungFarbe,
             ort("Farbe der Bewertung"));
  }
  QVERIFY2(Form1->lb_correct->isVisible() == (m.zustand == Zustand::falsch),
           ort("Richtig wäre sichtbar"));
  if (m.zustand == Zustand::falsch) {
    const QString praefix = QStringLiteral("Richtig wäre: ");
    const QString text = Form1->lb_correct->text();
    QVERIFY2(text.startsWith(praefix), ort("Richtig wäre"));
    const QString zahl = text.mid(praefix.size());
    QVERIFY2(zahl.size() >= 10 && zahl.back() != u' ', ort("Breite der richtigen Antwort"));
    const long double gezeigt =
        std::strtold(zahl.trimmed().replace(u',', u'.').toStdString().c_str(), nullptr);
    const long double soll = Form1->sollWert;
    QVERIFY2(std::fabs(gezeigt - soll) <= 5e-9L * soll, ort("Wert der richtigen Antwort"));
  }
  if (m.memo) {
    QVERIFY2(Form1->Memo1->toPlainText() == *m.memo, ort("Memo1"));
  }
  if (m.zustand == Zustand::offen) {
    QVERIFY2(!Form1->frageText.isEmpty(), ort("leere Frage"));
  }
  QVERIFY2(Form1->ed_antwort->text() == m.antwort, ort("Antwortfeld"));

  QVERIFY2(Form1->typAnzahl >= 1 && Form1->typAnzahl <= 7, ort("typAnzahl"));
  for (int i = 1; i <= Form1->typAnzahl; ++i) {
    QVERIFY2(Form1->typen.at(i) >= 1 && Form1->typen.at(i) <= 7, ort("Typcode"));
  }
}

QTEST_MAIN(TestAffe)
#include "test_affe.moc"
