// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include "generation/fragetypen.h"
#include "generation/skriptzufall.h"
#include "sheet/protokollflaeche.h"

namespace {

// The outcome of one run of the tool: its output lines without line ends, and its exit code, where
// -1 stands for a run that did not end normally.
struct Lauf {
  QList<QByteArray> zeilen;
  int exitCode = -1;
};

Lauf starte(const QByteArray& eingabe) {
  QProcess prozess;
  prozess.start(FRAGE_PROTOKOLL, {});
  if (!prozess.waitForStarted()) {
    qFatal("frage-protokoll startet nicht: %s", qPrintable(prozess.errorString()));
  }
  prozess.write(eingabe);
  prozess.closeWriteChannel();
  prozess.waitForFinished();
  Lauf lauf;
  // Windows ends each line of a program's text output with a carriage return too.
  lauf.zeilen = prozess.readAllStandardOutput().replace("\r\n", "\n").split('\n');
  if (lauf.zeilen.last().isEmpty()) {
    lauf.zeilen.removeLast();
  }
  lauf.exitCode = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
  return lauf;
}

// Parses one output line on its own, so a line with broken JSON, or with something other than an
// object, stops the test program and is printed.
QJsonObject objekt(const QByteArray& zeile) {
  QJsonParseError fehler{};
  const QJsonDocument dokument = QJsonDocument::fromJson(zeile, &fehler);
  if (fehler.error != QJsonParseError::NoError || !dokument.isObject()) {
    qFatal("kein JSON-Objekt (%s): %s", qPrintable(fehler.errorString()), zeile.constData());
  }
  return dokument.object();
}

// The same generator run in this process, its surface calls written as the tool writes them.
QJsonArray blattHier(int typ, const QList<int>& werte) {
  // The scripted draws are the numbers that follow the type in the tool's input, so both runs
  // should make the same calls.
  SkriptZufall zufall(werte);
  Protokollflaeche flaeche;
  Blatt blatt(flaeche);
  generatorFuer(typ)(zufall, blatt);
  QJsonArray blattJson;
  for (const Aufruf& aufruf : flaeche.aufrufe()) {
    // An entry is flat: the name, the numbers, then the text, as in ["drawText",10,164,"3000 · 0,7
    // = 2100"].
    QJsonArray eintrag{aufruf.name};
    for (const int zahl : aufruf.zahlen) {
      eintrag.append(zahl);
    }
    // A call without text, such as fillRect, gets no last element rather than an empty string.
    if (aufruf.text) {
      eintrag.append(*aufruf.text);
    }
    blattJson.append(eintrag);
  }
  return blattJson;
}

}  // namespace

class TestFrageProtokoll : public QObject {
  Q_OBJECT

 private slots:
  void beispiel() {
    // The first number of a line is the question type, the rest are its draws. In the first line
    // draw 2 gives the digit 3, draw 4 the factor 1000, and draws 6 and 1 the rate 7 · 10 = 70 %.
    const Lauf lauf = starte("1 2 4 6 1\n3 12 1 3\n");
    QCOMPARE(lauf.exitCode, 0);
    QCOMPARE(lauf.zeilen.size(), 2);

    // The layout of a line, as far as it does not depend on the sheet's geometry.
    QVERIFY(lauf.zeilen[0].startsWith(
        R"({"typ": 1, "frage": "Wie viel sind 70 % von 3 000 ?", "sollWert": 2100, )"
        R"("zuege": [[9,2],[9,4],[9,6],[2,1]], "blatt": [["fillRect",-1,-1,410,258], )"));
    // Only head and tail are compared as raw text, spacing included; the calls between them are
    // checked in parsed form against blattHier.
    QVERIFY(lauf.zeilen[0].endsWith(R"(["drawText",10,164,"3000 · 0,7 = 2100"]]})"));
    QCOMPARE(objekt(lauf.zeilen[0])["blatt"].toArray(), blattHier(1, {2, 4, 6, 1}));

    // sollWert is the stored Real6 to 17 digits: 0.8 is not exact.
    QVERIFY(lauf.zeilen[1].contains(R"("sollWert": 0.8000000000001819, )"));
    const QJsonObject zweite = objekt(lauf.zeilen[1]);
    QCOMPARE(zweite["typ"].toInt(), 3);
    QCOMPARE(zweite["frage"].toString(), "Wie viel sind 0,4 % von 200 ?");
    QCOMPARE(zweite["zuege"].toArray(),
             (QJsonArray{QJsonArray{15, 12}, QJsonArray{9, 1}, QJsonArray{9, 3}}));
    QCOMPARE(zweite["blatt"].toArray(), blattHier(3, {12, 1, 3}));
  }

  void fehler_data() {
    QTest::addColumn<QByteArray>("zeile");
    // A part of the message is enough here; fehler() looks for it with contains.
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Typ 8") << QByteArray("8 1 2 3") << "Zeile 1: unbekannter Fragetyp 8";
    QTest::newRow("Typ 0") << QByteArray("0") << "Zeile 1: unbekannter Fragetyp 0";
    QTest::newRow("Typ kein Wort") << QByteArray("x 2 4 6 1") << R"(Zeile 1: "x" ist keine)";
    QTest::newRow("Zug kein Wort") << QByteArray("1 2 x 6 1") << R"(Zeile 1: "x" ist keine)";
    QTest::newRow("Zug mit Komma") << QByteArray("1 2 4.5 6 1") << R"("4.5" ist keine)";
    // Number parsers commonly accept a leading plus, so this row pins that the tool does not.
    QTest::newRow("Zug mit Plus") << QByteArray("1 +2 4 6 1") << R"("+2" ist keine)";
    QTest::newRow("Zug zu gross fuer int")
        << QByteArray("1 2 99999999999 6 1") << R"("99999999999" ist keine)";
    // Type 1 takes four draws: here one is missing, and in the last row one is left over.
    QTest::newRow("zu wenige Zuege") << QByteArray("1 2 4 6") << "zu wenige Züge";
    QTest::newRow("nur der Typ") << QByteArray("6") << "zu wenige Züge";
    QTest::newRow("Zug zu gross") << QByteArray("1 9 4 6 1") << "liegt nicht in 0..8";
    // The second draw of type 2 is Random(4), hence the range 0..3; the row above breaks the
    // Random(9) of type 1.
    QTest::newRow("Zug negativ") << QByteArray("2 1 -1 6 1 0") << "liegt nicht in 0..3";
    QTest::newRow("zu viele Zuege") << QByteArray("1 2 4 6 1 0") << "zu viele Züge";
  }
  void fehler() {
    QFETCH(QByteArray, zeile);
    QFETCH(QString, meldung);
    const Lauf lauf = starte(zeile + "\n");
    QCOMPARE(lauf.exitCode, 1);
    QCOMPARE(lauf.zeilen.size(), 1);
    const QJsonObject antwort = objekt(lauf.zeilen[0]);
    // The message is the only key, so a failed line delivers no half-finished question beside it.
    QCOMPARE(antwort.keys(), QStringList{"fehler"});
    QVERIFY2(antwort["fehler"].toString().contains(meldung),
             qPrintable(antwort["fehler"].toString()));
  }

  // A bad line does not stop the tool: the lines after it are answered, blank lines are skipped
  // (and still counted in the line numbers), and the exit code reports the failure at the end.
  void machtNachFehlerWeiter() {
    const Lauf lauf = starte("4 3 2 4 0\r\n\n  \n7 1 2 2 0\n\t6 1 2 2 0 1 \n");
    QCOMPARE(lauf.exitCode, 1);
    QCOMPARE(lauf.zeilen.size(), 3);
    QCOMPARE(objekt(lauf.zeilen[0])["sollWert"].toDouble(), 4000.0);
    QVERIFY(objekt(lauf.zeilen[1])["fehler"].toString().startsWith("Zeile 4: zu wenige Züge"));
    QCOMPARE(objekt(lauf.zeilen[2])["frage"].toString(),
             "Eine Ware, die vorher 2 000 € kostete, wurde um 60 € im Preis gesenkt. Um wie viel "
             "Prozent wurde die Ware billiger?");
  }

  void leereEingabe() {
    const Lauf lauf = starte("");
    // No input is no failure.
    QCOMPARE(lauf.exitCode, 0);
    QVERIFY(lauf.zeilen.isEmpty());
  }

  // Whatever the input holds comes back as a valid JSON string.
  void maskiertFehlertext() {
    // A quote, a backslash and two control characters, the kinds JSON demands to be escaped. The
    // word holds no blank, so it stays one word of the line.
    const QByteArray wort = "a\"b\\c\x01\x1f";
    const Lauf lauf = starte("1 " + wort + "\n");
    QCOMPARE(lauf.exitCode, 1);
    QCOMPARE(lauf.zeilen.size(), 1);
    // The raw bytes show the escaping itself; the next check shows that parsing restores the
    // original word.
    QVERIFY(lauf.zeilen[0].contains(R"(\"a\"b\\c\u0001\u001f\")"));
    QVERIFY(objekt(lauf.zeilen[0])["fehler"].toString().contains("\"" + QString(wort) + "\""));
  }
};

// Gives the test a core application object without a GUI.
QTEST_GUILESS_MAIN(TestFrageProtokoll)
#include "test_frage_protokoll.moc"
