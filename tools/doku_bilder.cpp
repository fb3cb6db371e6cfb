// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
//
// Renders the pictures of the README: the main window after a wrong answer, the same at 200 %
// beside 100 %, the question-type dialog, the solution window for one question of each type, the
// review after a mixed test, the window "Fortschritt" after a week of practice, "Schritt für
// Schritt" halfway through, the first page of
// a worksheet and of its answer key, the results table of a class (through poppler's pdftoppm),
// and one worked solution as the Moodle bank embeds it.
// Usage: QT_QPA_PLATFORM=offscreen doku-bilder <directory>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>
#include <optional>

#include "arbeitsblatt/arbeitsblatt.h"
#include "datei/sicheredatei.h"
#include "drill/fenster.h"
#include "drill/form1.h"
#include "drill/okbottomdlg.h"
#include "fenster/auswertung.h"
#include "fenster/fortschrittfenster.h"
#include "fenster/schrittfenster.h"
#include "fortschritt/fehlerheft.h"
#include "fortschritt/gewichte.h"
#include "fortschritt/speicher.h"
#include "generation/aufgabenarten.h"
#include "generation/ergebnistext.h"
#include "generation/fragetypen.h"
#include "generation/skriptzufall.h"
#include "generation/testnummerzufall.h"
#include "generation/uhrzufall.h"
#include "moodle/loesungsbild.h"
#include "moodle/varianten.h"
#include "plattform/zoomstufen.h"
#include "protokoll/mitschrift.h"
#include "protokoll/nachspielen.h"
#include "sheet/fm_loesung.h"
#include "sheet/malflaeche.h"

namespace {

struct Beispiel {
  int typ;
  QList<int> zuege;
};

// One question of each type, drawn as the worked examples draw them.
const QList<Beispiel> beispiele = {
    {1, {2, 4, 6, 1}},    {2, {4, 1, 1, 1, 1}}, {3, {12, 1, 3}},      {4, {3, 2, 4, 0}},
    {5, {5, 1, 2, 1, 0}}, {6, {1, 2, 2, 0, 1}}, {7, {1, 2, 2, 1, 0}},
};

// Qt takes its scale only as it starts: the larger window comes from a run of its own.
constexpr char nurGross[] = "--hauptfenster-200";
constexpr int gross = 200;
constexpr int abstand = 24;

bool speichere(QWidget* fenster, const QString& datei) {
  fenster->show();
  QApplication::processEvents();
  const bool gut = fenster->grab().save(datei);
  QTextStream(stdout) << datei << (gut ? "" : " FEHLER") << '\n';
  fenster->hide();
  return gut;
}

// The first page of a PDF as a PNG picture at this resolution.
bool seiteAlsBild(const QString& pdf, const QString& bild, int aufloesung) {
  const int status = QProcess::execute(
      QStringLiteral("pdftoppm"),
      {"-png", "-r", QString::number(aufloesung), "-f", "1", "-l", "1", "-singlefile", pdf, bild});
  QTextStream(stdout) << bild << ".png" << (status == 0 ? "" : " FEHLER") << '\n';
  return status == 0;
}

// The first page of a worksheet and of its answer key, as a teacher prints them, and the
// results table of a class of 28, large enough to read.
bool arbeitsblattBilder(const QDir& ziel) {
  QTemporaryDir ordner;
  const QString pdf = ordner.filePath(QStringLiteral("blatt.pdf"));
  Auftrag auftrag;
  auftrag.nummer = 4711;
  auftrag.arten = {true, true, true, true, false};
  QString fehler;
  if (!schreibeArbeitsblaetter(auftrag, pdf, fehler)) {
    QTextStream(stderr) << fehler << '\n';
    return false;
  }
  bool gut = seiteAlsBild(pdf, ziel.filePath(QStringLiteral("arbeitsblatt")), 72);
  gut &= seiteAlsBild(loesungsPfad(pdf), ziel.filePath(QStringLiteral("loesungen")), 72);

  const QString klasse = ordner.filePath(QStringLiteral("klasse.pdf"));
  auftrag.klasse = 28;
  auftrag.nurErgebnisse = true;
  if (!schreibeArbeitsblaetter(auftrag, klasse, fehler)) {
    QTextStream(stderr) << fehler << '\n';
    return false;
  }
  gut &= seiteAlsBild(loesungsPfad(klasse), ziel.filePath(QStringLiteral("ergebnistabelle")), 100);
  return gut;
}

// The main window after a wrong answer, a third of the time gone.
void falscheAntwort() {
  Form1->setzeZufall(std::make_unique<SkriptZufall>(QList<int>{0, 2, 4, 6, 1}));
  Form1->show();
  QApplication::processEvents();
  Form1->bt_next->click();
  Form1->ed_antwort->setText(QStringLiteral("210"));
  Form1->Bt_ok->click();
  for (int tick = 0; tick < 60; ++tick) {
    Form1->Timer1Timer();
  }
}

// The main window at 200 % beside the one at 100 %, top-aligned, pixel for pixel.
bool zoomBild(const QDir& ziel) {
  QTemporaryDir ordner;
  const QString grossDatei = ordner.filePath(QStringLiteral("gross.png"));
  const int status = QProcess::execute(QCoreApplication::applicationFilePath(),
                                       {QLatin1String(nurGross), grossDatei});
  QImage klein = Form1->grab().toImage();
  QImage grossBild(grossDatei);
  const QString datei = ziel.filePath(QStringLiteral("zoom-%1.png").arg(gross));
  if (status != 0 || grossBild.isNull()) {
    QTextStream(stdout) << datei << " FEHLER\n";
    return false;
  }
  klein.setDevicePixelRatio(1);
  grossBild.setDevicePixelRatio(1);
  QImage bild(klein.width() + abstand + grossBild.width(),
              std::max(klein.height(), grossBild.height()), QImage::Format_ARGB32);
  bild.fill(Qt::transparent);
  {
    QPainter maler(&bild);
    maler.drawImage(0, 0, klein);
    maler.drawImage(klein.width() + abstand, 0, grossBild);
  }
  const bool gut = bild.save(datei);
  QTextStream(stdout) << datei << (gut ? "" : " FEHLER") << '\n';
  return gut;
}

// One test of the practice week: when, how long, which kinds, and how likely the pupil gets
// each area right that day (in percent, in the order of bereiche()).
struct Uebung {
  int tag;  // 0: Monday, 2 March 2026
  QTime beginn;
  int minuten;
  int testNummer;  // 0: drawn from the clock
  Aufgabenarten arten;
  Testart art;
  QList<int> koennen;
};

const Aufgabenarten nurPW{true, false, false, true, true};
const Aufgabenarten pwUndGW{true, true, false, true, true};
const Aufgabenarten ohnePreise{true, true, true, false, true};

// A week of growing skill: the Prozentwert mastered, the price changes coming along, the
// Prozentsatz just begun, and its price changes never tried.
const QList<Uebung> woche = {
    {0, QTime(16, 5), 5, 0, nurPW, Testart::neu, {65, 50, 0, 0, 0, 0}},
    {1, QTime(15, 40), 5, 4711, nurPW, Testart::neu, {80, 65, 0, 0, 0, 0}},
    {2, QTime(17, 10), 10, 0, pwUndGW, Testart::neu, {90, 75, 70, 40, 0, 0}},
    {3, QTime(16, 20), 10, 0, pwUndGW, Testart::fehlerheft, {95, 85, 80, 50, 0, 0}},
    {4, QTime(14, 50), 5, 815, pwUndGW, Testart::neu, {100, 85, 90, 60, 0, 0}},
    {5, QTime(11, 15), 10, 0, pwUndGW, Testart::fehlerheft, {100, 90, 95, 70, 0, 0}},
    {6, QTime(10, 30), 5, 0, ohnePreise, Testart::gezielt, {100, 90, 95, 70, 70, 0}},
};

// A test played as the drill plays it, through its record, so that every stored question can be
// drawn again with its worked solution. The verdicts come from the pupil's skill that day.
void uebe(Speicher& speicher, const Uebung& uebung, Zufallsquelle& wuerfel) {
  const QDateTime beginn(QDate(2026, 3, 2).addDays(uebung.tag), uebung.beginn);
  qint64 jetzt = 0;
  int testId = 0;
  Mitschrift mitschrift;
  mitschrift.setzeUhr([&jetzt] { return jetzt; });
  mitschrift.setzeTestbeginn([&](const Testprotokoll& protokoll) {
    testId = speicher.beginneTest(
        {beginn, protokoll.testSekunden, protokoll.testNummer, uebung.arten, protokoll.art});
  });
  mitschrift.setzeBeobachter([&](const Testprotokoll&, const Eintrag& eintrag) {
    speicher.speichereFrage(testId, eintrag, beginn.addMSecs(jetzt));
  });

  const int schueler = speicher.aktuellerSchueler();
  mitschrift.neuerTest(uebung.minuten * 60);
  mitschrift.setzeTestnummer(uebung.testNummer);
  if (uebung.art == Testart::fehlerheft) {
    mitschrift.nachholen(fehlerheft(speicher.antworten(schueler)));
  }
  mitschrift.setzeArt(uebung.art);
  const QList<int> typen = typenliste(uebung.arten);
  const QList<int> gewichtet = gewichte(typen, stufenJeBereich(speicher.antworten(schueler)));
  std::unique_ptr<Zufallsquelle> quelle;
  if (uebung.testNummer != 0) {
    quelle = std::make_unique<Testnummerzufall>(uebung.testNummer);
  } else {
    quelle = std::make_unique<Uhrzufall>(20260302 + uebung.tag);  // the clock, held still
  }

  MalFlaeche flaeche(QSize(Blatt::breite, Blatt::hoehe));  // as the solution window draws
  Blatt blatt(flaeche);
  const qint64 ende = uebung.minuten * 60'000LL;
  for (int nummer = 1; jetzt < ende; ++nummer) {
    Zufallsquelle& zufall = mitschrift.frageBeginnt(*quelle);
    const int gezogen = uebung.art == Testart::gezielt ? gewichteterTyp(typen, gewichtet, zufall)
                                                       : naechsterTyp(typen, zufall);
    const int typ = mitschrift.typ(gezogen);
    const Frage frage = generatorFuer(typ)(zufall, blatt);
    mitschrift.gezeigt(nummer, frage.frageText, frage.sollWert);
    jetzt += 1000LL * (12 + wuerfel.random(40));
    if (jetzt >= ende) {
      break;  // left open when the time ran out
    }
    const int wurf = wuerfel.random(100);
    const QString richtig = dezimalText(frage.sollWert).replace(u'.', u',');
    if (wurf < uebung.koennen.value(bereichVon(typ))) {
      mitschrift.beurteilt(richtig, true);
    } else if (wurf % 4 != 0) {
      // The usual slip: the division by 100 forgotten.
      mitschrift.beurteilt(dezimalText(frage.sollWert * 100).replace(u'.', u','), false);
    }  // else skipped with "weiter"
    jetzt += 2000;
  }
  jetzt = ende;
  mitschrift.zeitAbgelaufen();
}

// "Schritt für Schritt" halfway: the first step right, the second once wrong.
bool schrittBild(const QDir& ziel) {
  SkriptZufall zufall({2, 4, 6, 1});
  Schrittfenster fenster(*zieheGroessen(1, zufall),
                         QStringLiteral("Wie viel sind 70 % von 3 000 ?"), nullptr);
  fenster.show();
  const auto gibEin = [](const QString& text) {
    auto* feld = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (feld != nullptr) {
      feld->setText(text);
      QKeyEvent eingabe(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(feld, &eingabe);
    }
  };
  fenster.activateWindow();
  QApplication::processEvents();
  gibEin(QStringLiteral("3000"));
  gibEin(QStringLiteral("300"));
  return speichere(&fenster, ziel.filePath(QStringLiteral("schritt-fuer-schritt.png")));
}

// "Fortschritt" after the week, from a store of its own, at a desktop size.
bool fortschrittBild(const QDir& ziel) {
  QTemporaryDir ordner;
  Speicher speicher(ordner.filePath(QStringLiteral("fortschritt.sqlite")));
  const std::optional<int> ada = speicher.legeSchuelerAn(QStringLiteral("Ada"));
  if (!ada || !speicher.waehleSchueler(*ada)) {
    QTextStream(stderr) << speicher.letzterFehler() << '\n';
    return false;
  }
  Testnummerzufall wuerfel(2026);
  for (const Uebung& uebung : woche) {
    uebe(speicher, uebung, wuerfel);
  }
  // Every stored question must come back with its worked solution, as the review draws it.
  MalFlaeche flaeche(QSize(Blatt::breite, Blatt::hoehe));
  Blatt blatt(flaeche);
  for (const Testuebersicht& test : speicher.tests(*ada)) {
    for (const Eintrag& eintrag : speicher.protokoll(test.id).eintraege) {
      if (!spieleNach(eintrag, blatt)) {
        QTextStream(stderr) << "Nicht nachzuspielen: " << eintrag.frage << '\n';
        return false;
      }
    }
  }
  if (!speicher.letzterFehler().isEmpty()) {
    QTextStream(stderr) << speicher.letzterFehler() << '\n';
    return false;
  }
  FortschrittFenster fenster(speicher, QString(), 5);
  fenster.resize(1180, 720);
  return speichere(&fenster, ziel.filePath(QStringLiteral("fortschritt.png")));
}

// The worked solution of the first question of a Prozentsatz bank, byte for byte as the bank
// embeds it.
bool moodleBild(const QDir& ziel) {
  const int typ = 6;
  const QList<Variante> varianten = zieheVarianten(4711, typ, 1, generatorFuer(typ));
  const QString datei = ziel.filePath(QStringLiteral("moodle-loesung.png"));
  QString letzteZeile;
  const QByteArray png =
      varianten.isEmpty() ? QByteArray() : pngDaten(loesungsBild(varianten.first(), letzteZeile));
  SichereDatei bild(datei);
  const bool gut = !png.isEmpty() && bild.schreibeGanz(png);
  QTextStream(stdout) << datei << (gut ? "" : " FEHLER") << '\n';
  return gut;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The drill keeps progress and a chosen size: the pictures' questions belong to nobody's
  // account, and the account's size must not change the pictures.
  const QTemporaryDir eigenes;
  qputenv("XDG_DATA_HOME", eigenes.filePath(QStringLiteral("daten")).toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", eigenes.filePath(QStringLiteral("einstellungen")).toLocal8Bit());
  const bool nurGrosses = argc == 3 && qstrcmp(argv[1], nurGross) == 0;
  if (nurGrosses) {
    skaliereAlleFenster(gross);
  }
  QApplication anwendung(argc, argv);
  if (nurGrosses) {
    erzeugeFenster();
    falscheAntwort();
    const bool gut = Form1->grab().save(QString::fromLocal8Bit(argv[2]));
    zerstoereFenster();
    return gut ? 0 : 1;
  }
  if (argc != 2) {
    QTextStream(stderr) << "Aufruf: doku-bilder <Verzeichnis>\n";
    return 2;
  }
  const QDir ziel(QString::fromLocal8Bit(argv[1]));
  bool gut = true;

  erzeugeFenster();
  for (const Beispiel& beispiel : beispiele) {
    SkriptZufall zufall(beispiel.zuege);
    generatorFuer(beispiel.typ)(zufall, Fm_loesung->blatt());
    gut &= speichere(Fm_loesung,
                     ziel.filePath(QStringLiteral("loesungsweg-typ%1.png").arg(beispiel.typ)));
  }

  falscheAntwort();
  gut &= zoomBild(ziel);
  gut &= speichere(Form1, ziel.filePath(QStringLiteral("hauptfenster.png")));
  gut &= speichere(OKBottomDlg, ziel.filePath(QStringLiteral("aufgabentypen.png")));

  // The review of a mixed test: right, wrong, skipped, and one open when the time ran out.
  Form1->N5Minuten1->trigger();
  qint64 jetzt = 0;
  Form1->mitschrift().setzeUhr([&jetzt] { return jetzt; });
  Form1->setzeZufall(std::make_unique<SkriptZufall>(
      QList<int>{0, 2, 4, 6, 1, 1, 4, 1, 1, 1, 1, 0, 3, 2, 4, 0, 1, 6, 2, 3, 0, 1}));
  const auto frage = [&jetzt](int sekunden, const char* antwort) {
    Form1->bt_next->click();
    jetzt += sekunden * 1000;
    if (antwort != nullptr) {
      Form1->ed_antwort->setText(QString::fromUtf8(antwort));
      Form1->Bt_ok->click();
    }
  };
  frage(14, "2100");
  frage(38, "480");
  frage(9, nullptr);
  frage(25, nullptr);
  for (int tick = 0; tick < 179; ++tick) {
    Form1->Timer1Timer();
  }
  {
    Auswertung auswertung(Form1->mitschrift().protokoll(), Form1);
    auswertung.resize(1180, 640);  // as on a desktop screen; the offscreen one is smaller
    gut &= speichere(&auswertung, ziel.filePath(QStringLiteral("auswertung.png")));
  }  // gone before the main window takes its children with it
  zerstoereFenster();
  gut &= fortschrittBild(ziel);
  gut &= schrittBild(ziel);
  gut &= arbeitsblattBilder(ziel);
  gut &= moodleBild(ziel);
  return gut ? 0 : 1;
}
