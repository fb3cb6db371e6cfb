// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "arbeitsblatt/befehlszeile.h"

namespace {

struct Lauf {
  int status = -1;
  QString aus;
  QString fehler;
};

// The real program, in a directory of its own, with no display.
Lauf starte(const QString& ordner, const QStringList& argumente) {
  QProcess programm;
  programm.setWorkingDirectory(ordner);
  QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
  umgebung.remove(QStringLiteral("DISPLAY"));
  umgebung.remove(QStringLiteral("QT_QPA_PLATFORM"));
  programm.setProcessEnvironment(umgebung);
  programm.start(QStringLiteral(PROZENTTRAINER), argumente);
  if (!programm.waitForFinished(60000)) {
    return {};
  }
  return {programm.exitStatus() == QProcess::NormalExit ? programm.exitCode() : -1,
          QString::fromUtf8(programm.readAllStandardOutput()),
          QString::fromUtf8(programm.readAllStandardError())};
}

QStringList dateien(const QString& ordner) {
  return QDir(ordner).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace

class TestBefehlszeile : public QObject {
  Q_OBJECT

 private slots:
  void liest_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("nummer");  // 0: none given
    QTest::addColumn<int>("aufgaben");
    QTest::addColumn<int>("klasse");
    QTest::addColumn<QList<int>>("typen");
    QTest::newRow("nur die Datei")
        << QStringList{"--arbeitsblatt", "b.pdf"} << 0 << 20 << 1 << QList<int>{1, 2};
    QTest::newRow("alles") << QStringList{"--arbeitsblatt", "b.pdf",
                                          "--nummer",       "999970",
                                          "--aufgaben",     "40",
                                          "--typen",        "pw,gw,ps,ht,schwer",
                                          "--klasse",       "30"}
                           << 999970 << 40 << 30 << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("mit Gleichheitszeichen")
        << QStringList{"--arbeitsblatt=b.pdf", "--aufgaben=1", "--typen=gw,ht", "--klasse=60"} << 0
        << 1 << 60 << QList<int>{4, 5};
    QTest::newRow("nur ht: Prozentwert")
        << QStringList{"--typen", "ht", "--arbeitsblatt", "b.pdf"} << 0 << 20 << 1 << QList<int>{1};
  }
  void liest() {
    QFETCH(QStringList, argumente);
    QFETCH(int, nummer);
    QFETCH(int, aufgaben);
    QFETCH(int, klasse);
    QFETCH(QList<int>, typen);
    const Befehl befehl = leseBefehlszeile(argumente);
    QCOMPARE(befehl.fehler, QString());
    QCOMPARE(befehl.datei, QStringLiteral("b.pdf"));
    QCOMPARE(befehl.nummer.value_or(0), nummer);
    QCOMPARE(befehl.auftrag.aufgaben, aufgaben);
    QCOMPARE(befehl.auftrag.klasse, klasse);
    QCOMPARE(typenliste(befehl.auftrag.arten), typen);
  }

  // Every wrong command line: a message naming the option on stderr, status 2, no file.
  void falsch_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("meldung");
    const QStringList datei = {"--arbeitsblatt", "blatt.pdf"};
    QTest::newRow("unbekannte Option") << QStringList{"--farbe", "rot"} << "„--farbe“";
    QTest::newRow("ohne Datei") << QStringList{"--nummer", "5"} << "--arbeitsblatt:";
    QTest::newRow("Wert fehlt") << QStringList{"--arbeitsblatt"}
                                << "--arbeitsblatt: der Wert fehlt";
    QTest::newRow("unbekannter Typ")
        << datei + QStringList{"--typen", "pw,xy"} << "--typen: unbekannter Aufgabentyp „xy“";
    QTest::newRow("leerer Typ") << datei + QStringList{"--typen", "pw,"} << "--typen:";
    QTest::newRow("0 Aufgaben") << datei + QStringList{"--aufgaben", "0"} << "--aufgaben: „0“";
    QTest::newRow("41 Aufgaben") << datei + QStringList{"--aufgaben", "41"} << "--aufgaben: „41“";
    QTest::newRow("Aufgaben keine Zahl")
        << datei + QStringList{"--aufgaben", "zehn"} << "--aufgaben:";
    QTest::newRow("Klasse 0") << datei + QStringList{"--klasse", "0"} << "--klasse: „0“";
    QTest::newRow("Klasse 61") << datei + QStringList{"--klasse", "61"} << "--klasse: „61“";
    QTest::newRow("Nummer 0") << datei + QStringList{"--nummer", "0"} << "--nummer: „0“";
    QTest::newRow("Nummer 1000000")
        << datei + QStringList{"--nummer", "1000000"} << "--nummer: „1000000“";
    QTest::newRow("Nummer negativ") << datei + QStringList{"--nummer", "-3"} << "--nummer: „-3“";
    QTest::newRow("Klasse über die letzte Nummer")
        << datei + QStringList{"--nummer", "999990", "--klasse", "11"} << "--klasse:";
    QTest::newRow("doppelt") << datei + QStringList{"--nummer", "1", "--nummer", "2"}
                             << "--nummer: darf nur einmal";
    QTest::newRow("Verzeichnis fehlt")
        << QStringList{"--arbeitsblatt", "fehlt/blatt.pdf"} << "--arbeitsblatt: Die Datei";
    QTest::newRow("Datei ist ein Verzeichnis")
        << QStringList{"--arbeitsblatt", "."} << "--arbeitsblatt: Die Datei";
  }
  void falsch() {
    QFETCH(QStringList, argumente);
    QFETCH(QString, meldung);
    QTemporaryDir ordner;
    const Lauf lauf = starte(ordner.path(), argumente);
    QCOMPARE(lauf.status, 2);
    QVERIFY2(lauf.fehler.contains(meldung), qPrintable(lauf.fehler));
    QVERIFY(lauf.fehler.contains(QStringLiteral("prozenttrainer --help")) ||
            lauf.fehler.contains(QStringLiteral("Die Datei")));
    QCOMPARE(lauf.aus, QString());
    QCOMPARE(dateien(ordner.path()), QStringList());
  }

  void schreibtDieKlasse() {
    QTemporaryDir ordner;
    const Lauf lauf = starte(ordner.path(), {"--arbeitsblatt", "7b.pdf", "--nummer", "12",
                                             "--klasse", "3", "--aufgaben", "2"});
    QCOMPARE(lauf.status, 0);
    QCOMPARE(lauf.aus,
             QStringLiteral("Arbeitsblätter Nr. 12 bis 14: 7b.pdf, Lösungen: 7b-loesungen.pdf\n"));
    QCOMPARE(dateien(ordner.path()), (QStringList{"7b-loesungen.pdf", "7b.pdf"}));
  }

  void ziehtEineNummer() {
    QTemporaryDir ordner;
    const Lauf lauf =
        starte(ordner.path(), {"--arbeitsblatt", "b.pdf", "--aufgaben", "1", "--klasse", "60"});
    QCOMPARE(lauf.status, 0);
    const auto treffer =
        QRegularExpression(QStringLiteral("^Arbeitsblätter Nr. (\\d+) bis (\\d+):"))
            .match(lauf.aus);
    QVERIFY2(treffer.hasMatch(), qPrintable(lauf.aus));
    const int erste = treffer.captured(1).toInt();
    QVERIFY(erste >= 1);
    QCOMPARE(treffer.captured(2).toInt(), erste + 59);
    QVERIFY(erste + 59 <= 999999);
  }

  void hilfe() {
    QTemporaryDir ordner;
    const Lauf lauf = starte(ordner.path(), {"--help"});
    QCOMPARE(lauf.status, 0);
    QCOMPARE(lauf.aus, hilfeText());
    for (const char* option : {"--arbeitsblatt", "--nummer", "--aufgaben", "--typen", "--klasse"}) {
      QVERIFY(lauf.aus.contains(QLatin1String(option)));
    }
    QCOMPARE(dateien(ordner.path()), QStringList());
  }
};

QTEST_GUILESS_MAIN(TestBefehlszeile)
#include "test_befehlszeile.moc"
