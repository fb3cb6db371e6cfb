// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "dateihilfe.h"
#include "fortschritt/csvexport.h"
#include "fortschritt/speicher.h"
#include "programmlauf.h"
#include "testsystem.h"

namespace {

constexpr int klassengroesse = 30;
constexpr int testNummer = 4711;
constexpr int fragenJeTest = 10;
constexpr int schwersteFrage = 6;

// What the test itself counted while it wrote the pupils' answers.
struct Zaehlung {
  QList<int> beurteilt = QList<int>(klassengroesse, 0);
  QList<int> richtig = QList<int>(klassengroesse, 0);
  QList<int> aufgabeRichtig = QList<int>(fragenJeTest + 1, 0);
  QMap<QString, int> falscheBeiDerSchwersten;
};

QString name(int schueler) {
  return QStringLiteral("Kind %1").arg(schueler + 1, 2, 10, QLatin1Char('0'));
}

// Question 6 of the numbered test most get wrong, most of them with "60"; the others a
// quarter of the class, and the tests from the clock a third.
bool richtigBeantwortet(int schueler, int test, int frage) {
  if (test == 0 && frage == schwersteFrage) {
    return schueler % 5 == 0;
  }
  return (schueler + frage + test) % (test == 0 ? 4 : 3) != 0;
}

QString falscheAntwort(int schueler, int frage) {
  if (frage == schwersteFrage) {
    return schueler % 3 == 0 ? QStringLiteral("6") : QStringLiteral("60");
  }
  return QStringLiteral("%1").arg(frage + schueler % 2);
}

// Each pupil practises on a computer of their own: the numbered test, then two from the clock,
// on three days; exported by the program's own export.
bool schreibeExporte(const QString& ordner, Zaehlung& zaehlung) {
  for (int k = 0; k < klassengroesse; ++k) {
    Speicher speicher(ordner + QStringLiteral("/speicher-%1.sqlite").arg(k));
    const int id = speicher.legeSchuelerAn(name(k)).value_or(0);
    if (id == 0 || !speicher.waehleSchueler(id)) {
      return false;
    }
    for (int test = 0; test < 3; ++test) {
      const QDateTime beginn(QDate(2026, 12, 14 + test), QTime(9, k), Qt::OffsetFromUTC, 3600);
      const int testId = speicher.beginneTest(
          {beginn, 600, test == 0 ? testNummer : 0, {true, true, true, false, true}, Testart::neu});
      for (int frage = 1; frage <= fragenJeTest; ++frage) {
        Eintrag e;
        e.nummer = frage;
        e.typ = 1 + (frage + test) % 7;
        e.frage = QStringLiteral("Test %1, Aufgabe %2: Wie viel sind %2 % von 100 ?")
                      .arg(test)
                      .arg(frage);
        e.zuege = {{7, e.typ - 1}, {100, frage + 10 * test}};
        e.sollWert = frage;
        const bool richtig = richtigBeantwortet(k, test, frage);
        e.antwort = richtig ? QString::number(frage) : falscheAntwort(k, frage);
        e.bewertung = richtig ? Bewertung::richtig : Bewertung::falsch;
        e.millisekunden = 4000 + 100 * frage;
        if (!speicher.speichereFrage(testId, e, beginn.addSecs(20 * frage))) {
          return false;
        }
        ++zaehlung.beurteilt[k];
        zaehlung.richtig[k] += richtig ? 1 : 0;
        if (test == 0) {
          zaehlung.aufgabeRichtig[frage] += richtig ? 1 : 0;
          if (!richtig && frage == schwersteFrage) {
            ++zaehlung.falscheBeiDerSchwersten[e.antwort];
          }
        }
      }
    }
    QString fehler;
    if (!exportiere(speicher, ordner + QStringLiteral("/%1.csv").arg(name(k)), std::nullopt,
                    fehler)) {
      qWarning() << fehler;
      return false;
    }
  }
  return true;
}

// The cells of a table in the overview's CSV: the rows after its title and its head, up to the
// empty line. Our names hold no ";" and no quotes.
QList<QStringList> tabelle(const QString& csv, const QString& titel) {
  const QStringList zeilen = csv.split(QStringLiteral("\r\n"));
  QList<QStringList> zellen;
  const qsizetype anfang = zeilen.indexOf(titel);
  for (qsizetype i = anfang + 2; anfang >= 0 && i < zeilen.size() && !zeilen[i].isEmpty(); ++i) {
    zellen << zeilen[i].split(u';');
  }
  return zellen;
}

int prozent(int richtig, int von) {
  return static_cast<int>(std::lround(100.0 * richtig / von));
}

}  // namespace

// The whole way: a class's exports written by the program, a few damaged files beside them,
// the overview from the real program's command line, and its figures against the test's own.
class TestKlassenuebersicht : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void klasseAusExporten();
  void falscheAufrufe_data();
  void falscheAufrufe();
  void ersetzt();

 private:
  QTemporaryDir ordner_;
  Zaehlung zaehlung_;
  QStringList exporte_;
  QString ohnePipe_;  // why this system has no pipe.csv
};

void TestKlassenuebersicht::initTestCase() {
  QVERIFY(ordner_.isValid());
  QVERIFY(schreibeExporte(ordner_.path(), zaehlung_));
  for (int k = 0; k < klassengroesse; ++k) {
    exporte_ << name(k) + QStringLiteral(".csv");
  }
  // A marks list, a copy of a pupil's export with a row made unreadable, and one cut off in
  // the middle of its last row: said and skipped, and the rest counts once.
  QVERIFY(schreibe(ordner_.filePath(QStringLiteral("noten.csv")), "Name;Note\r\nKind 01;2\r\n"));
  QByteArray kaputt = inhalt(ordner_.filePath(exporte_[0]));
  const qsizetype richtig = kaputt.indexOf(";richtig;");
  QVERIFY(richtig > 0);
  kaputt.replace(richtig, 9, ";gut;");
  QVERIFY(schreibe(ordner_.filePath(QStringLiteral("kaputt.csv")), kaputt));
  const QByteArray ganz = inhalt(ordner_.filePath(exporte_[1]));
  QVERIFY(
      schreibe(ordner_.filePath(QStringLiteral("abgeschnitten.csv")), ganz.left(ganz.size() - 30)));
  ohnePipe_ = machePipe(ordner_.filePath(QStringLiteral("pipe.csv")));
}

void TestKlassenuebersicht::klasseAusExporten() {
  const QStringList argumente = QStringList{"--klassenuebersicht", "klasse.pdf", "--testnummer",
                                            QString::number(testNummer), "--csv=klasse.csv"} +
                                exporte_ +
                                QStringList{"noten.csv", "kaputt.csv", "abgeschnitten.csv"};
  const Lauf lauf = starte(ordner_.path(), argumente);
  QVERIFY2(lauf.status == 0, qPrintable(lauf.fehler));
  QVERIFY2(lauf.aus.contains(QStringLiteral("30 Schülerinnen und Schüler, 900 Fragen aus 32 von "
                                            "33 Dateien")),
           qPrintable(lauf.aus));
  QVERIFY2(lauf.fehler.contains(QStringLiteral("„noten.csv“ ist kein Export")),
           qPrintable(lauf.fehler));
  QVERIFY2(lauf.fehler.contains(QStringLiteral("„kaputt.csv“, Zeile 2: „gut“")),
           qPrintable(lauf.fehler));
  QVERIFY2(lauf.fehler.contains(QStringLiteral("„abgeschnitten.csv“, Zeile 31: Sie hat")),
           qPrintable(lauf.fehler));

  // Pupils' names: for the teacher's eyes only, as the exports. Windows gives them the rights
  // of their folder.
  int rechte = 0;
  if (posixRechte(ordner_.path(), rechte).isEmpty()) {
    for (const char* datei : {"klasse.pdf", "klasse.csv"}) {
      QCOMPARE(posixRechte(ordner_.filePath(QLatin1String(datei)), rechte), QString());
      QCOMPARE(rechte, 0600);
    }
  }
  const QByteArray roh = inhalt(ordner_.filePath(QStringLiteral("klasse.csv")));
  QVERIFY(roh.startsWith("\xEF\xBB\xBF"));
  const QString csv = QString::fromUtf8(roh.mid(3));
  const QList<QStringList> schueler = tabelle(csv, QStringLiteral("Schülerinnen und Schüler"));
  QCOMPARE(schueler.size(), klassengroesse);
  for (int k = 0; k < klassengroesse; ++k) {
    // Schüler, Tests, Fragen, Richtig (%), Fehlerheft, Zuletzt aktiv
    QCOMPARE(schueler[k][0], name(k));
    QCOMPARE(schueler[k][1], QStringLiteral("3"));
    QCOMPARE(schueler[k][2].toInt(), zaehlung_.beurteilt[k]);
    QCOMPARE(schueler[k][3].toInt(), prozent(zaehlung_.richtig[k], zaehlung_.beurteilt[k]));
    // Every question is asked once: each mistake is still in the Fehlerheft.
    QCOMPARE(schueler[k][4].toInt(), zaehlung_.beurteilt[k] - zaehlung_.richtig[k]);
    QCOMPARE(schueler[k][5], QStringLiteral("16.12.2026"));
  }
  int alleRichtig = 0;
  for (const int r : zaehlung_.richtig) {
    alleRichtig += r;
  }
  // Every area's judged answers together are all of the class's.
  int bereichsFragen = 0;
  int bereichsRichtig = 0;
  for (const QStringList& bereich : tabelle(csv, QStringLiteral("Die Bereiche in der Klasse"))) {
    bereichsFragen += bereich[1].toInt();
    int schuelerInStufen = 0;
    for (int s = 3; s < 7; ++s) {
      schuelerInStufen += bereich[s].toInt();
    }
    QCOMPARE(schuelerInStufen, klassengroesse);
    bereichsRichtig += bereich[1].toInt() * bereich[2].toInt();
  }
  QCOMPARE(bereichsFragen, klassengroesse * 3 * fragenJeTest);
  // The shares are rounded: their weighted sum is off by at most half a percent of each.
  QVERIFY(2 * std::abs(bereichsRichtig - 100 * alleRichtig) <= bereichsFragen);

  const QList<QStringList> aufgaben = tabelle(
      csv, QStringLiteral("Test Nr. %1: die Aufgaben, die schwerste zuerst").arg(testNummer));
  QCOMPARE(aufgaben.size(), fragenJeTest);
  // Nr, Aufgabe, Richtig wäre, Bearbeitet, Richtig (%), Häufigste falsche Antwort, Anzahl
  QCOMPARE(aufgaben[0][0], QString::number(schwersteFrage));
  QVERIFY(aufgaben[0][1].endsWith(QStringLiteral("Aufgabe 6: Wie viel sind 6 % von 100 ?")));
  QCOMPARE(aufgaben[0][5], QStringLiteral("60"));
  QCOMPARE(aufgaben[0][6].toInt(), zaehlung_.falscheBeiDerSchwersten.value(QStringLiteral("60")));
  for (const QStringList& aufgabe : aufgaben) {
    QCOMPARE(aufgabe[3].toInt(), klassengroesse);
    QCOMPARE(aufgabe[4].toInt(),
             prozent(zaehlung_.aufgabeRichtig[aufgabe[0].toInt()], klassengroesse));
  }
  QCOMPARE(tabelle(csv, QStringLiteral("Test Nr. %1: die Ergebnisse").arg(testNummer)).size(),
           klassengroesse);
  QCOMPARE(tabelle(csv, QStringLiteral("Nicht gelesen")).size(), 3);

  // The PDF as a reader sees it: A4, the title, the hardest question first, the footer.
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
    QSKIP("pdftotext fehlt: das PDF ist nicht gelesen");
  }
  const QString pdf = ordner_.filePath(QStringLiteral("klasse.pdf"));
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  QVERIFY(info.waitForFinished());
  QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("(A4)")));
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  QVERIFY(text.waitForFinished());
  const QString gelesen = QString::fromUtf8(text.readAllStandardOutput());
  QVERIFY2(gelesen.startsWith(QStringLiteral("Klassenübersicht")), qPrintable(gelesen.left(200)));
  QVERIFY(
      gelesen.contains(QStringLiteral("30 Schülerinnen und Schüler aus 32 Dateien, 900 Fragen")));
  QVERIFY(gelesen.contains(QStringLiteral("Klassenübersicht – Seite 1 von")));
  const qsizetype schwerste = gelesen.indexOf(QStringLiteral("Aufgabe 6: Wie viel"));
  QVERIFY(schwerste > 0);
  for (int frage = 1; frage <= fragenJeTest; ++frage) {
    const qsizetype ort = gelesen.indexOf(QStringLiteral("Aufgabe %1: Wie viel").arg(frage));
    QVERIFY2(ort >= schwerste, qPrintable(QString::number(frage)));
  }
  for (int k = 0; k < klassengroesse; ++k) {
    QVERIFY(gelesen.contains(name(k)));
  }
}

void TestKlassenuebersicht::falscheAufrufe_data() {
  QTest::addColumn<QStringList>("argumente");
  QTest::addColumn<QString>("meldung");
  const QString kind = name(0) + QStringLiteral(".csv");
  QTest::newRow("keine Exporte") << QStringList{"--klassenuebersicht", "x.pdf"}
                                 << "keine Exportdatei angegeben";
  QTest::newRow("nichts lesbar") << QStringList{"--klassenuebersicht", "x.pdf", "noten.csv",
                                                "fehlt.csv"}
                                 << "„noten.csv“ ist kein Export";
  QTest::newRow("fehlt") << QStringList{"--klassenuebersicht", "x.pdf", "fehlt.csv"}
                         << "„fehlt.csv“ lässt sich nicht lesen: Die Datei oder der Ordner fehlt.";
  // Neither waits for a writer nor reads on until the memory is gone.
  QTest::newRow("Pipe") << QStringList{"--klassenuebersicht", "x.pdf", "pipe.csv"}
                        << "„pipe.csv“ lässt sich nicht lesen: Das ist eine Pipe";
  QTest::newRow("/dev/zero") << QStringList{"--klassenuebersicht", "x.pdf", "/dev/zero"}
                             << "„/dev/zero“ lässt sich nicht lesen: Das ist ein Gerät";
  QTest::newRow("unbekannte Testnummer")
      << QStringList{"--klassenuebersicht", "x.pdf", kind, "--testnummer", "4712"}
      << "den Test Nr. 4712 hat in den Exportdateien niemand geschrieben";
  QTest::newRow("Testnummer keine Zahl")
      << QStringList{"--klassenuebersicht", "x.pdf", kind, "--testnummer", "abc"}
      << "--testnummer: „abc“ ist keine ganze Zahl";
  QTest::newRow("über einen Export")
      << QStringList{"--klassenuebersicht", "x.pdf", kind, "--csv", kind}
      << "ist eine der Exportdateien";
  QTest::newRow("PDF und CSV dieselbe Datei")
      << QStringList{"--klassenuebersicht", "x.pdf", kind, "--csv", "x.pdf"}
      << "sind dieselbe Datei";
  QTest::newRow("fremde Angabe") << QStringList{"--klassenuebersicht", "x.pdf", kind, "--nummer",
                                                "5"}
                                 << "Unbekannte Angabe „--nummer“";
  QTest::newRow("mit --export") << QStringList{"--klassenuebersicht", "x.pdf", kind, "--export",
                                               "y.csv"}
                                << "lassen sich nicht zusammen angeben";
  QTest::newRow("doppelt")
      << QStringList{"--klassenuebersicht", "x.pdf", kind, "--csv", "a.csv", "--csv", "b.csv"}
      << "--csv: darf nur einmal angegeben werden";
  // Written by klasseAusExporten; replaced only when asked to.
  QTest::newRow("gibt es schon") << QStringList{"--klassenuebersicht", "klasse.pdf", kind}
                                 << "Die Datei „klasse.pdf“ gibt es schon.";
  QTest::newRow("in einen fehlenden Ordner")
      << QStringList{"--klassenuebersicht", "fehlt/x.pdf", kind} << "fehlt/x.pdf";
}

void TestKlassenuebersicht::falscheAufrufe() {
  QFETCH(QStringList, argumente);
  QFETCH(QString, meldung);
  if (argumente.contains(QStringLiteral("pipe.csv")) && !ohnePipe_.isEmpty()) {
    QSKIP(qPrintable(ohnePipe_));
  }
  if (argumente.contains(QStringLiteral("/dev/zero")) &&
      !QFileInfo::exists(QStringLiteral("/dev/zero"))) {
    QSKIP("Das gibt es auf diesem System nicht.");
  }
  const QStringList vorher = dateien(ordner_.path());
  const QByteArray export_ = inhalt(ordner_.filePath(exporte_[0]));
  const Lauf lauf = starte(ordner_.path(), argumente);
  QCOMPARE(lauf.status, 2);
  QVERIFY2(lauf.fehler.contains(meldung), qPrintable(lauf.fehler));
  QCOMPARE(lauf.aus, QString());
  QCOMPARE(dateien(ordner_.path()), vorher);
  QCOMPARE(inhalt(ordner_.filePath(exporte_[0])), export_);
}

void TestKlassenuebersicht::ersetzt() {
  // With "--ersetzen" the overview of one pupil takes the class's place, without a CSV.
  const QString pdf = ordner_.filePath(QStringLiteral("klasse.pdf"));
  const QByteArray vorher = inhalt(pdf);
  const Lauf lauf = starte(ordner_.path(), {QStringLiteral("--klassenuebersicht=klasse"),
                                            exporte_[3], QStringLiteral("--ersetzen")});
  QVERIFY2(lauf.status == 0, qPrintable(lauf.fehler));
  QCOMPARE(lauf.fehler, QString());
  QVERIFY2(lauf.aus == (QStringLiteral("Klassenübersicht: klasse.pdf (1 Schülerin oder Schüler, 30 "
                                       "Fragen aus 1 von 1 Dateien)\n")),
           qPrintable(lauf.aus));
  QVERIFY(inhalt(pdf) != vorher);
}

QTEST_GUILESS_MAIN(TestKlassenuebersicht)
#include "test_klassenuebersicht.moc"
