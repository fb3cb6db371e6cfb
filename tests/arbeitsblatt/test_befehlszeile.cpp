// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "arbeitsblatt/befehlszeile.h"
#include "programmlauf.h"
#include "testsystem.h"

namespace {

// A shell's printf writes the bytes of a name that QProcess, which takes only text, cannot pass.
QString printfFormat(const QByteArray& bytes) {
  QString format;
  for (const char zeichen : bytes) {
    // Through unsigned char a byte from 0x80 on stays 128 to 255; where char is signed it would be
    // negative, pass the test below and go out unescaped.
    const auto byte = static_cast<unsigned char>(zeichen);
    // ASCII goes through as it stands, every other byte as a backslash and three octal digits: "ä"
    // in UTF-8, 0xc3 0xa4, becomes "\303\244". The result is a printf format, so a name with "%"
    // or a backslash in it would not come out unchanged; the names used here have neither.
    format += byte < 0x80 ? QString(QLatin1Char(zeichen))
                          : QStringLiteral("\\%1").arg(byte, 3, 8, QLatin1Char('0'));
  }
  return format;
}

}  // namespace

// Two kinds of tests share this class. liest, schalter and dateiname call leseBefehlszeile
// directly and look at the Befehl it returns; the others run the built program in a temporary
// folder of their own and check its exit status, its output and the files it leaves there.
class TestBefehlszeile : public QObject {
  Q_OBJECT

 private slots:
  void liest_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("nummer");  // 0: none given
    QTest::addColumn<int>("aufgaben");
    QTest::addColumn<int>("klasse");
    QTest::addColumn<QList<int>>("typen");
    // The defaults: with only the file given there is no number, 20 questions, a class of one and
    // the types 1 and 2.
    QTest::newRow("nur die Datei")
        << QStringList{"--arbeitsblatt", "b.pdf"} << 0 << 20 << 1 << QList<int>{1, 2};
    // The largest values that still fit: 40 questions, and a class of 30 from number 999970 ends
    // at 999970 + 29 = 999999, the last number there is.
    QTest::newRow("alles") << QStringList{"--arbeitsblatt", "b.pdf",
                                          "--nummer",       "999970",
                                          "--aufgaben",     "40",
                                          "--typen",        "pw,gw,ps,ht,schwer",
                                          "--klasse",       "30"}
                           << 999970 << 40 << 30 << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("mit Gleichheitszeichen")
        << QStringList{"--arbeitsblatt=b.pdf", "--aufgaben=1", "--typen=gw,ht", "--klasse=60"} << 0
        << 1 << 60 << QList<int>{4, 5};
    // Neither the order of the words in --typen nor that of the options matters: "schwer,pw" gives
    // the same ascending list as "pw,schwer" would, and the file may come last.
    QTest::newRow("schwer allein verfeinert pw")
        << QStringList{"--typen", "schwer,pw", "--arbeitsblatt", "b.pdf"} << 0 << 20 << 1
        << QList<int>{1, 3};
  }
  void liest() {
    QFETCH(QStringList, argumente);
    QFETCH(int, nummer);
    QFETCH(int, aufgaben);
    QFETCH(int, klasse);
    QFETCH(QList<int>, typen);
    const Befehl befehl = leseBefehlszeile(roh(argumente));
    // The message is compared first: QCOMPARE leaves the function when it fails, so a refused line
    // shows its reason instead of a puzzling difference in a later value.
    QCOMPARE(befehl.fehler, QString());
    QCOMPARE(befehl.datei, QStringLiteral("b.pdf"));
    // 0 can stand for "no number" because a typed 0 is refused, as the row "Nummer 0" of falsch
    // checks.
    QCOMPARE(befehl.nummer.value_or(0), nummer);
    QCOMPARE(befehl.auftrag.aufgaben, aufgaben);
    QCOMPARE(befehl.auftrag.klasse, klasse);
    QCOMPARE(typenliste(befehl.auftrag.arten), typen);
  }

  // The paper switches take no value and may stand anywhere.
  void schalter_data() {
    QTest::addColumn<QStringList>("schalter");
    QTest::addColumn<bool>("kompakt");
    QTest::addColumn<bool>("beidseitig");
    QTest::addColumn<bool>("nurErgebnisse");
    QTest::newRow("keiner") << QStringList{} << false << false << false;
    QTest::newRow("kompakt") << QStringList{"--kompakt"} << true << false << false;
    QTest::newRow("beidseitig") << QStringList{"--beidseitig"} << false << true << false;
    QTest::newRow("nur Ergebnisse") << QStringList{"--nur-ergebnisse"} << false << false << true;
    QTest::newRow("alle, vor der Datei")
        << QStringList{"--nur-ergebnisse", "--beidseitig", "--kompakt"} << true << true << true;
  }
  void schalter() {
    QFETCH(QStringList, schalter);
    QFETCH(bool, kompakt);
    QFETCH(bool, beidseitig);
    QFETCH(bool, nurErgebnisse);
    // The switches come first and options with values follow, so a switch that swallowed the next
    // word would lose --arbeitsblatt and fail here. --klasse 2, not the default 1, shows that the
    // options after the switches are still read.
    const Befehl befehl =
        leseBefehlszeile(roh(schalter + QStringList{"--arbeitsblatt", "b.pdf", "--klasse", "2"}));
    QCOMPARE(befehl.fehler, QString());
    // The parentheses are needed: QCOMPARE is a macro, and the comma inside bare braces would
    // split its argument in two.
    QCOMPARE(befehl.auftrag.satzweise, (Satzweise{kompakt, beidseitig}));
    QCOMPARE(befehl.auftrag.nurErgebnisse, nurErgebnisse);
    QCOMPARE(befehl.auftrag.klasse, 2);
  }

  // The sheets and their key must be named alike: "x" would give the sheet "x" beside the key
  // "x-loesungen.pdf".
  void dateiname_data() {
    QTest::addColumn<QString>("angabe");
    QTest::addColumn<QString>("datei");
    QTest::newRow("ohne Endung") << "x"
                                 << "x.pdf";
    QTest::newRow("mit Endung") << "x.PDF"
                                << "x.PDF";
    // Only a name without any ending gets ".pdf"; a foreign ending such as ".v2" is left alone.
    QTest::newRow("andere Endung bleibt") << "x.v2"
                                          << "x.v2";
    // The dot is looked for in the file name only; one in a folder's name must not pass for an
    // ending.
    QTest::newRow("Punkt nur im Ordner") << "alt.d/x"
                                         << "alt.d/x.pdf";
    // "." must not turn into a file name with an ending. Reading the line reports no error for it
    // yet; the refusal comes when the program runs, see "Datei ist ein Verzeichnis" in falsch.
    QTest::newRow("Verzeichnis bleibt") << "."
                                        << ".";
  }
  void dateiname() {
    QFETCH(QString, angabe);
    QFETCH(QString, datei);
    const Befehl befehl = leseBefehlszeile(roh({"--arbeitsblatt", angabe}));
    QCOMPARE(befehl.fehler, QString());
    QCOMPARE(befehl.datei, datei);
  }

  // Every wrong command line: a message naming the option on stderr, status 2, no file.
  void falsch_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("meldung");
    // A valid start for the rows below, so that the option added to it is the only thing wrong and
    // the message can be about nothing else.
    const QStringList datei = {"--arbeitsblatt", "blatt.pdf"};
    // --arbeitsblatt is missing here too, yet the unknown option is what must be named.
    QTest::newRow("unbekannte Option") << QStringList{"--farbe", "rot"} << "„--farbe“";
    QTest::newRow("ohne Datei") << QStringList{"--nummer", "5"} << "--arbeitsblatt:";
    QTest::newRow("Wert fehlt") << QStringList{"--arbeitsblatt"}
                                << "--arbeitsblatt: der Wert fehlt";
    QTest::newRow("unbekannter Typ")
        << datei + QStringList{"--typen", "pw,xy"} << "--typen: unbekannter Aufgabentyp „xy“";
    // The comma at the end leaves an empty second type, which is refused and not skipped.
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
    // "-3" is taken as the value of --nummer in spite of its dash and refused for its range,
    // unlike the name of an option in "Wert ist eine Option".
    QTest::newRow("Nummer negativ") << datei + QStringList{"--nummer", "-3"} << "--nummer: „-3“";
    // Each value is allowed by itself, but 999990 + 10 = 1000000 is one past the last number. With
    // a class of 10 it would just fit.
    QTest::newRow("Klasse über die letzte Nummer")
        << datei + QStringList{"--nummer", "999990", "--klasse", "11"} << "--klasse:";
    QTest::newRow("doppelt") << datei + QStringList{"--nummer", "1", "--nummer", "2"}
                             << "--nummer: darf nur einmal";
    // Without this rule "--klasse" would be taken for the name of the file.
    QTest::newRow("Wert ist eine Option")
        << QStringList{"--arbeitsblatt", "--klasse", "3"}
        << "--arbeitsblatt: der Wert fehlt; „--klasse“ ist selbst eine Angabe";
    QTest::newRow("nur ht") << datei + QStringList{"--typen", "ht"}
                            << "--typen: ht und schwer verfeinern pw, gw und ps";
    QTest::newRow("nur ht und schwer") << datei + QStringList{"--typen", "schwer,ht"}
                                       << "--typen: ht und schwer verfeinern pw, gw und ps";
    QTest::newRow("Schalter mit Wert")
        << datei + QStringList{"--kompakt=nein"} << "--kompakt: nimmt keinen Wert";
    QTest::newRow("--ersetzen mit Wert")
        << datei + QStringList{"--ersetzen=ja"} << "--ersetzen: nimmt keinen Wert";
    QTest::newRow("Schalter doppelt")
        << datei + QStringList{"--beidseitig", "--beidseitig"} << "--beidseitig: darf nur einmal";
    // Qt's options have no place here: Qt would take "--platform" too, and abort.
    QTest::newRow("--platform") << datei + QStringList{"--platform", "x"} << "„--platform“";
    QTest::newRow("-platform") << datei + QStringList{"-platform", "x"} << "„-platform“";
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
    // A line that could not be understood points to the help; trouble with the file itself is told
    // by a message about the file instead.
    QVERIFY(lauf.fehler.contains(QStringLiteral("prozenttrainer --help")) ||
            lauf.fehler.contains(QStringLiteral("Die Datei")));
    QCOMPARE(lauf.aus, QString());
    QCOMPARE(dateien(ordner.path()), QStringList());
  }

  void schreibtDieKlasse() {
    QTemporaryDir ordner;
    // Three sheets from number 12 on are 12, 13 and 14. The whole class goes into one file, with
    // one more for the key.
    const Lauf lauf = starte(ordner.path(), {"--arbeitsblatt", "7b.pdf", "--nummer", "12",
                                             "--klasse", "3", "--aufgaben", "2"});
    QCOMPARE(lauf.status, 0);
    QCOMPARE(lauf.aus,
             QStringLiteral("Arbeitsblätter Nr. 12 bis 14: 7b.pdf, Lösungen: 7b-loesungen.pdf\n"));
    QCOMPARE(dateien(ordner.path()), (QStringList{"7b-loesungen.pdf", "7b.pdf"}));
  }

  // The sheets are set offscreen, whatever the environment asks Qt for.
  void schreibtInJederUmgebung_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("wert");
    QTest::newRow("QT_QPA_PLATFORM leer") << "QT_QPA_PLATFORM"
                                          << "";
    QTest::newRow("xcb ohne Anzeige") << "QT_QPA_PLATFORM"
                                      << "xcb";
    QTest::newRow("unbekannte Plattform") << "QT_QPA_PLATFORM"
                                          << "gibtsnicht";
    QTest::newRow("Anzeige unerreichbar") << "DISPLAY"
                                          << ":4711";
  }
  void schreibtInJederUmgebung() {
    QFETCH(QString, name);
    QFETCH(QString, wert);
    QTemporaryDir ordner;
    QProcessEnvironment umgebung = ohneAnzeige();
    // Set last, so that the row's value replaces whatever the base environment holds under that
    // name.
    umgebung.insert(name, wert);
    // "b" is given without an ending, so the run also shows that the completed name is the one
    // written and reported. A class of one gets the singular "Arbeitsblatt Nr. 5" without a range.
    const Lauf lauf = starte(ordner.path(),
                             {"--arbeitsblatt", "b", "--nummer", "5", "--aufgaben", "1"}, umgebung);
    QVERIFY2(lauf.status == 0, qPrintable(lauf.fehler));
    QCOMPARE(lauf.aus, QStringLiteral("Arbeitsblatt Nr. 5: b.pdf, Lösungen: b-loesungen.pdf\n"));
    QCOMPARE(dateien(ordner.path()), (QStringList{"b-loesungen.pdf", "b.pdf"}));
  }

  // A name Qt cannot hand back byte for byte would be written under another name.
  void dateinameAlsBytes_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("geschrieben");
    QTest::newRow("UTF-8") << QByteArray("bl\xc3\xa4tt.pdf") << 0
                           << QStringList{"blätt-loesungen.pdf", "blätt.pdf"};
    // Beyond the 8-bit code page Windows gives a program that reads its arguments as bytes.
    QTest::newRow("Griechisch") << QByteArray("\xce\xa9.pdf") << 0
                                << QStringList{"Ω-loesungen.pdf", "Ω.pdf"};
    // 0xe4 is "ä" in Latin-1, but in UTF-8 it opens a sequence of three bytes, and the "t" after
    // it cannot continue one.
    QTest::newRow("Latin-1") << QByteArray("bl\xe4tt.pdf") << 2 << QStringList();
    // 0xc3 announces a second byte that never comes.
    QTest::newRow("abgeschnittenes UTF-8") << QByteArray("bl\xc3") << 2 << QStringList();
  }
  void dateinameAlsBytes() {
    QFETCH(QByteArray, name);
    QFETCH(int, status);
    QFETCH(QStringList, geschrieben);
    QTemporaryDir ordner;
    Lauf lauf;
    if (const QString grund = argumenteAlsBytesMoeglich(); !grund.isEmpty()) {
      // There a name is text, and the program must write the file under that very text.
      if (status != 0) {
        // The rows with status 2 hold bytes that are no text at all, so they cannot be passed
        // where arguments are text.
        QSKIP(qPrintable(grund));
      }
      lauf = starte(ordner.path(), {"--arbeitsblatt", QString::fromUtf8(name), "--aufgaben", "1"});
    } else {
      QProcess programm;
      programm.setWorkingDirectory(ordner.path());
      programm.setProcessEnvironment(ohneAnzeige());
      // After -c and the script, sh takes the next two arguments as $0 and $1: the program and the
      // printf format. exec puts the program in the shell's place, so the status and the output
      // are its own. The raw string needs the delimiter "sh" because the script itself contains a
      // closing parenthesis followed by a quote.
      programm.start(QStringLiteral("/bin/sh"),
                     {"-c", R"sh(exec "$0" --arbeitsblatt "$(printf "$1")" --aufgaben 1)sh",
                      QStringLiteral(PROZENTTRAINER), printfFormat(name)});
      lauf = warteAufEnde(programm);
    }
    QCOMPARE(lauf.status, status);
    QCOMPARE(dateien(ordner.path()), geschrieben);
    if (status != 0) {
      // Both refused names start with "bl" and break right after it, so the message is compared
      // only up to there.
      QVERIFY2(lauf.fehler.contains(QStringLiteral("--arbeitsblatt: der Dateiname „bl")) &&
                   lauf.fehler.contains(QStringLiteral("kein gültiges UTF-8")),
               qPrintable(lauf.fehler));
    }
  }

  // Whoever reads our output must not take a lost help or a lost test number for success.
  void ausgabeVoll_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QStringList>("geschrieben");
    QTest::newRow("Hilfe") << QStringList{"--help"} << "Die Hilfe ließ sich nicht ausgeben"
                           << QStringList();
    // The files are finished before the line about them is printed, so they stay although the
    // status is 2, and the message on stderr has to carry the number that stdout lost.
    QTest::newRow("Arbeitsblatt")
        << QStringList{"--arbeitsblatt", "b.pdf", "--nummer", "8", "--aufgaben", "1"}
        << "Die Ausgabe ließ sich nicht schreiben; geschrieben ist: Arbeitsblatt Nr. 8: b.pdf"
        << QStringList{"b-loesungen.pdf", "b.pdf"};
  }
  void ausgabeVoll() {
    QFETCH(QStringList, argumente);
    QFETCH(QString, meldung);
    QFETCH(QStringList, geschrieben);
    // Linux offers this device, on which every write fails as on a full disk.
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) {
      QSKIP("/dev/full fehlt");
    }
    QTemporaryDir ordner;
    QProcess programm;
    programm.setWorkingDirectory(ordner.path());
    programm.setProcessEnvironment(ohneAnzeige());
    // Has to be set before start, which connects the channels. stderr is still captured, and the
    // message is read from there.
    programm.setStandardOutputFile(QStringLiteral("/dev/full"));
    programm.start(QStringLiteral(PROZENTTRAINER), argumente);
    const Lauf lauf = warteAufEnde(programm);
    QCOMPARE(lauf.status, 2);
    QVERIFY2(lauf.fehler.contains(QStringLiteral("prozenttrainer: ") + meldung),
             qPrintable(lauf.fehler));
    QCOMPARE(dateien(ordner.path()), geschrieben);
  }

  void ziehtEineNummer() {
    QTemporaryDir ordner;
    const Lauf lauf =
        starte(ordner.path(), {"--arbeitsblatt", "b.pdf", "--aufgaben", "1", "--klasse", "60"});
    QCOMPARE(lauf.status, 0);
    const auto treffer =
        QRegularExpression(QStringLiteral("^Arbeitsblätter Nr. (\\d+) bis (\\d+):"))
            .match(lauf.aus);
    // Without a match both captures would be empty and read as 0, so the full output is shown
    // instead.
    QVERIFY2(treffer.hasMatch(), qPrintable(lauf.aus));
    const int erste = treffer.captured(1).toInt();
    QVERIFY(erste >= 1);
    QCOMPARE(treffer.captured(2).toInt(), erste + 59);
    // The drawn number has to leave room for the whole class: with 60 sheets it may be at most
    // 999940.
    QVERIFY(erste + 59 <= 999999);
  }

  void hilfe() {
    QTemporaryDir ordner;
    const Lauf lauf = starte(ordner.path(), {"--help"});
    QCOMPARE(lauf.status, 0);
    // The program must print exactly what hilfeText returns, with nothing before or after it.
    QCOMPARE(lauf.aus, hilfeText());
    QFile handbuch(QStringLiteral(HANDBUCH));
    QVERIFY(handbuch.open(QIODevice::ReadOnly));
    const QString seite = QString::fromUtf8(handbuch.readAll());
    // The list is kept by hand: a new option is checked against the help and the manual page only
    // once it is added here.
    for (const char* option :
         {"--arbeitsblatt", "--nummer", "--aufgaben", "--typen", "--klasse", "--kompakt",
          "--beidseitig", "--nur-ergebnisse", "--zoom", "--ersetzen", "--export", "--moodle",
          "--klassenuebersicht", "--testnummer", "--csv"}) {
      QVERIFY2(lauf.aus.contains(QLatin1String(option)), option);
      // The manual page writes each dash as "\-".
      QVERIFY2(seite.contains(QString::fromLatin1(option).replace(u'-', QStringLiteral("\\-"))),
               option);
    }
    QCOMPARE(dateien(ordner.path()), QStringList());
  }
};

// Without a GUI application the test itself needs no display. The program it starts is a separate
// process and sets up its own platform.
QTEST_GUILESS_MAIN(TestBefehlszeile)
#include "test_befehlszeile.moc"
