// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "drill/startpruefung.h"
#include "programmlauf.h"
#include "testsystem.h"

namespace {}  // namespace

// Which way the program goes, from the arguments alone, and how a start that cannot show the
// drill ends.
class TestStart : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs an argument list with what leseAufruf must make of it. Only a part of the
  // message is listed, so its wording around that part can change without touching the table.
  void liestDenAufruf_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<bool>("fuerArbeitsblaetter");
    QTest::addColumn<QString>("fehler");  // a part of it; empty: none
    QTest::addColumn<QString>("plattform");
    QTest::newRow("nichts") << QStringList() << false << ""
                            << "";
    // Both spellings of a Qt option with a value are covered, "-style fusion" and
    // "-style=Windows", along with "-reverse", which takes no value. If a value were not skipped
    // together with its option, "fusion" or "300x200" would be refused as a stray argument, the
    // way "blatt.pdf" is below.
    QTest::newRow("Qt-Optionen") << QStringList{"-platform", "offscreen",     "-style",
                                                "fusion",    "-reverse",      "-geometry",
                                                "300x200",   "-style=Windows"}
                                 << false << ""
                                 << "offscreen";
    // A value may look like anything, even like an option of ours.
    QTest::newRow("Wert mit Strich") << QStringList{"-qwindowtitle", "-h"} << false << ""
                                     << "";
    QTest::newRow("Tippfehler") << QStringList{"blatt.pdf"} << false
                                << "„blatt.pdf“ ist keine Angabe"
                                << "";
    // An error does not wipe out what was read before it: the platform is still reported as
    // "offscreen" beside the message.
    QTest::newRow("nach Qt-Optionen")
        << QStringList{"-platform", "offscreen", "blatt.pdf"} << false << "„blatt.pdf“"
        << "offscreen";
    QTest::newRow("unbekannt") << QStringList{"-x"} << false << "Unbekannte Angabe „-x“"
                               << "";
    QTest::newRow("Wert fehlt") << QStringList{"-style"} << false << "-style: der Wert fehlt"
                                << "";
    // Once a long option sends the call to the worksheets, the platform stays empty even though
    // "-platform x" came first.
    QTest::newRow("lange Option") << QStringList{"-platform", "x", "--arbeitsblatt", "a.pdf"}
                                  << true << ""
                                  << "";
    // "-h" wins over the stray argument before it: "blatt.pdf" alone is an error, but here no
    // error is expected.
    QTest::newRow("-h") << QStringList{"blatt.pdf", "-h"} << true << ""
                        << "";
  }
  void liestDenAufruf() {
    QFETCH(QStringList, argumente);
    QFETCH(bool, fuerArbeitsblaetter);
    QFETCH(QString, fehler);
    QFETCH(QString, plattform);
    const Startaufruf aufruf = leseAufruf(roh(argumente));
    QCOMPARE(aufruf.fuerArbeitsblaetter, fuerArbeitsblaetter);
    // The two cases need different checks because every string contains the empty one. With
    // contains() alone, a row that expects no error would pass whatever message came back.
    QVERIFY2(fehler.isEmpty() ? aufruf.fehler.isEmpty() : aufruf.fehler.contains(fehler),
             qPrintable(aufruf.fehler));
    QCOMPARE(QString::fromUtf8(aufruf.plattform), plattform);
  }

  // "--zoom" belongs to the drill's window: Qt never sees it, and the worksheets refuse it.
  void liestDenZoom_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("zoom");            // 0: none
    QTest::addColumn<QStringList>("fuerQt");  // what Qt and a start anew are given
    QTest::addColumn<QString>("fehler");      // a part of it; empty: none
    QTest::newRow("Wert danach") << QStringList{"--zoom", "150"} << 150 << QStringList() << "";
    // The percent sign is accepted, so "200%" gives 200. The Qt options on either side of "--zoom"
    // must come through complete and in their old order.
    QTest::newRow("mit Gleichheitszeichen zwischen Qt-Optionen")
        << QStringList{"-platform", "offscreen", "--zoom=200%", "-reverse"} << 200
        << QStringList{"-platform", "offscreen", "-reverse"} << "";
    // Here "--zoom" is the value of "-qwindowtitle" and not an option, so it sets no zoom and
    // stays in the list for Qt.
    QTest::newRow("Wert einer Qt-Option") << QStringList{"-qwindowtitle", "--zoom"} << 0
                                          << QStringList{"-qwindowtitle", "--zoom"} << "";
    QTest::newRow("ohne Wert") << QStringList{"--zoom"} << 0 << QStringList()
                               << "--zoom: der Wert fehlt.";
    // The option after "--zoom" is not taken as its value; the message names it instead, so that
    // the user sees which argument stood in the way.
    QTest::newRow("Option statt Wert")
        << QStringList{"--zoom", "-platform", "offscreen"} << 0
        << QStringList{"-platform", "offscreen"} << "der Wert fehlt; „-platform“ ist selbst";
    QTest::newRow("keine der Größen")
        << QStringList{"--zoom", "160"} << 0 << QStringList()
        << "„160“ ist keine der Größen 100, 125, 150, 175, 200, 250 und 300";
    QTest::newRow("zweimal") << QStringList{"--zoom", "150", "--zoom=200"} << 150 << QStringList()
                             << "--zoom: darf nur einmal";
    // The mix is refused whichever side comes first; this row has "--zoom" in front, the next one
    // has it last. The message quotes the worksheet option that was found.
    QTest::newRow("vor Arbeitsblatt-Optionen")
        << QStringList{"--zoom", "150", "--arbeitsblatt", "a.pdf"} << 0 << QStringList()
        << "„--zoom“ gilt nur für das Fenster des Übungsprogramms, nicht zusammen mit "
           "„--arbeitsblatt“";
    QTest::newRow("nach Arbeitsblatt-Optionen") << QStringList{"--nummer=4", "--zoom=150"} << 0
                                                << QStringList() << "nicht zusammen mit „--nummer“";
    QTest::newRow("mit -h") << QStringList{"-h", "--zoom", "150"} << 0 << QStringList()
                            << "nicht zusammen mit „-h“";
  }
  void liestDenZoom() {
    QFETCH(QStringList, argumente);
    QFETCH(int, zoom);
    QFETCH(QStringList, fuerQt);
    QFETCH(QString, fehler);
    const Startaufruf aufruf = leseAufruf(roh(argumente));
    // This holds in the rows with "--arbeitsblatt", "--nummer" and "-h" too: a forbidden mix with
    // "--zoom" comes back as an error of the drill's call, not as a call for worksheets.
    QVERIFY(!aufruf.fuerArbeitsblaetter);
    QVERIFY2(fehler.isEmpty() ? aufruf.fehler.isEmpty() : aufruf.fehler.contains(fehler),
             qPrintable(aufruf.fehler));
    // After an error neither the zoom nor the remaining arguments are compared, so those two
    // columns have no effect in the rows that expect a message.
    if (fehler.isEmpty()) {
      QCOMPARE(aufruf.zoom.value_or(0), zoom);
      QCOMPARE(aufruf.ohneZoom, roh(fuerQt));
    }
  }

  // None of these may open a window, abort with a core dump, or say nothing.
  void endetMitMeldung_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QStringList>("umgebung");  // NAME=wert on top of no display at all
    QTest::addColumn<QString>("meldung");
    // True only where the row leaves the choice of platform to the system. These rows are skipped
    // when ohneAnzeigeMoeglich gives a reason; the others name their platform or fail before one
    // matters.
    QTest::addColumn<bool>("eigenePlattform");  // the system's own platform finds no display
    QTest::newRow("keine Anzeige")
        << QStringList() << QStringList() << "braucht eine Anzeige für sein Fenster" << true;
    QTest::newRow("xcb ohne Anzeige") << QStringList() << QStringList{"QT_QPA_PLATFORM=xcb"}
                                      << "DISPLAY nennt keine Anzeige" << false;
    // The command line outranks the environment: QT_QPA_PLATFORM asks for offscreen, yet the
    // complaint is the one about xcb.
    QTest::newRow("-platform xcb ohne Anzeige")
        << QStringList{"-platform", "xcb"} << QStringList{"QT_QPA_PLATFORM=offscreen"}
        << "DISPLAY nennt keine Anzeige" << false;
    QTest::newRow("Anzeige unerreichbar")
        << QStringList() << QStringList{"DISPLAY=:4711"} << "Qt erreicht die Anzeige nicht" << true;
    QTest::newRow("unbekannte Plattform") << QStringList{"-platform", "gibtsnicht"} << QStringList()
                                          << "Qt erreicht die Anzeige nicht" << false;
    // With no display and a stray argument there are two reasons to fail. The argument must be the
    // one reported.
    QTest::newRow("Tippfehler ohne Anzeige")
        << QStringList{"blatt.pdf"} << QStringList() << "„blatt.pdf“ ist keine Angabe" << false;
    QTest::newRow("Tippfehler trotz Anzeige")
        << QStringList{"-platform", "offscreen", "blatt.pdf"} << QStringList()
        << "„blatt.pdf“ ist keine Angabe" << false;
    QTest::newRow("--zoom ohne Wert")
        << QStringList{"--zoom"} << QStringList() << "--zoom: der Wert fehlt." << false;
    QTest::newRow("--zoom mit Arbeitsblatt")
        << QStringList{"--arbeitsblatt", "b.pdf", "--zoom", "200"} << QStringList()
        << "„--zoom“ gilt nur für das Fenster des Übungsprogramms" << false;
    // PROZENTTRAINER_UNSICHTBAR lets the offscreen platform pass. Without it the program would end
    // with the message about „offscreen“, as in the next row, and never get to the argument Qt
    // left over.
    QTest::newRow("Qt lässt eine Angabe übrig")
        << QStringList{"-platform", "offscreen", "-geometry", "300x200"}
        << QStringList{"PROZENTTRAINER_UNSICHTBAR=1"}
        << "Qt hat die Angabe „-geometry“ nicht verstanden" << false;
    // Neither shows a window anywhere: the drill would wait unseen until killed.
    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"} << QStringList()
                                         << "„offscreen“ zeigen, die nichts sichtbar" << false;
    // A DISPLAY that is set does not help here, since the chosen platform would not use it.
    QTest::newRow("minimal trotz Anzeige")
        << QStringList() << QStringList{"QT_QPA_PLATFORM=minimal", "DISPLAY=:0"}
        << "„minimal“ zeigen, die nichts sichtbar" << false;
    // Only the name before the colon counts: "offscreen:fontconfig" is recognised and reported as
    // „offscreen“.
    QTest::newRow("offscreen mit Einstellungen")
        << QStringList{"-platform", "offscreen:fontconfig"} << QStringList{"DISPLAY=:0"}
        << "„offscreen“ zeigen, die nichts sichtbar" << false;
  }
  void endetMitMeldung() {
    QFETCH(QStringList, argumente);
    QFETCH(QStringList, umgebung);
    QFETCH(QString, meldung);
    QFETCH(bool, eigenePlattform);
    if (const QString grund = ohneAnzeigeMoeglich(); eigenePlattform && !grund.isEmpty()) {
      QSKIP(qPrintable(grund));
    }
    // The rows' entries go on top of an environment without a display, so a DISPLAY from the
    // developer's own session cannot decide the result.
    QProcessEnvironment ohne = ohneAnzeige();
    for (const QString& eintrag : umgebung) {
      ohne.insert(eintrag.section(u'=', 0, 0), eintrag.section(u'=', 1));
    }
    QTemporaryDir ordner;
    const Lauf lauf = starte(ordner.path(), argumente, ohne);
    QVERIFY2(lauf.status == 2, qPrintable(lauf.fehler));
    QVERIFY2(
        lauf.fehler.contains(QStringLiteral("prozenttrainer: ")) && lauf.fehler.contains(meldung),
        qPrintable(lauf.fehler));
    // The message belongs on standard error alone, and a refused call leaves no file behind. The
    // row with "--arbeitsblatt b.pdf" and "--zoom" would show a worksheet written before the
    // refusal.
    QCOMPARE(lauf.aus, QString());
    QCOMPARE(dateien(ordner.path()), QStringList());
  }

  // Qt's own English warnings are for developers; a user sees only the program's German lines.
  void qtMeldungen_data() {
    QTest::addColumn<QString>("entwickler");  // NAME=wert, or empty
    QTest::addColumn<bool>("qtSichtbar");
    QTest::newRow("für Benutzer") << "" << false;
    QTest::newRow("mit PROZENTTRAINER_QT_MELDUNGEN") << "PROZENTTRAINER_QT_MELDUNGEN=1" << true;
    // Setting the variable is enough to bring Qt's messages back, whatever the rule says: this one
    // only turns off the qt.qpa categories, and the style warning is still expected.
    QTest::newRow("mit QT_LOGGING_RULES") << "QT_LOGGING_RULES=qt.qpa.*=false" << true;
  }
  void qtMeldungen() {
    QFETCH(QString, entwickler);
    QFETCH(bool, qtSichtbar);
    QProcessEnvironment umgebung = ohneAnzeige();
    umgebung.insert(QStringLiteral("PROZENTTRAINER_UNSICHTBAR"), QStringLiteral("1"));
    if (!entwickler.isEmpty()) {
      // The name ends at the first "=", and everything after it is the value, later "=" included.
      // "QT_LOGGING_RULES=qt.qpa.*=false" becomes the name QT_LOGGING_RULES with the value
      // "qt.qpa.*=false".
      umgebung.insert(entwickler.section(u'=', 0, 0), entwickler.section(u'=', 1));
    }
    QTemporaryDir ordner;
    // Qt warns of the style it cannot load while it starts; the "-geometry" it leaves over
    // ends the program right after.
    const Lauf lauf =
        starte(ordner.path(),
               {"-platform", "offscreen", "-style", "gibtsnicht", "-geometry", "1x1"}, umgebung);
    QCOMPARE(lauf.status, 2);
    QCOMPARE(lauf.fehler.contains(QStringLiteral("gibtsnicht")), qtSichtbar);
    if (!qtSichtbar) {
      // Compared as a whole, not with contains(), so that any further line from Qt fails the test,
      // not just the one about the style.
      QCOMPARE(lauf.fehler, QStringLiteral("prozenttrainer: Qt hat die Angabe „-geometry“ nicht "
                                           "verstanden.\nHilfe gibt „prozenttrainer --help“.\n"));
    }
  }

  // Without a home nothing may land in "/" or the working folder, and the program's own
  // temporary folder goes with it, also when it is asked to end from outside.
  void ohneHeim_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<bool>("vonAussenBeendet");
    QTest::addColumn<QStringList>("geschrieben");
    // "b" has no suffix, and the program adds it. The names stand in sorted order because the
    // lists are compared element by element, and "-" sorts before ".".
    QTest::newRow("Arbeitsblätter")
        << QStringList{"--arbeitsblatt", "b", "--nummer", "3", "--aufgaben", "1"} << false
        << QStringList{"b-loesungen.pdf", "b.pdf"};
    QTest::newRow("Übungsprogramm")
        << QStringList{"-platform", "offscreen"} << true << QStringList();
  }
  void ohneHeim() {
    QFETCH(QStringList, argumente);
    QFETCH(bool, vonAussenBeendet);
    QFETCH(QStringList, geschrieben);
    // The drill's row waits for the folder that stands in for the home.
    if (const QString grund = ohneHeimMoeglich(); vonAussenBeendet && !grund.isEmpty()) {
      QSKIP(qPrintable(grund));
    }
    QTemporaryDir arbeit;
    QTemporaryDir temp;
    QProcessEnvironment umgebung = ohneAnzeige();
    // Removing HOME alone would not do: an XDG variable from the caller's session would still give
    // the program a place for its files.
    for (const char* name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
      umgebung.remove(QLatin1String(name));
    }
    // A temporary folder of the test's own shows what this run leaves behind, undisturbed by other
    // programs.
    umgebung.insert(QStringLiteral("TMPDIR"), temp.path());
    // Qt may leave a runtime folder in TMPDIR too; only the program's own must go.
    const auto eigene = [&temp] {
      return QDir(temp.path()).entryList({QStringLiteral("prozenttrainer-*")}, QDir::AllEntries);
    };
    // Noted before the start and compared at the end, since a machine may already have this
    // folder. What counts is that the run does not create it.
    const bool konfigurationDa = QFileInfo::exists(QStringLiteral("/.config"));
    umgebung.insert(QStringLiteral("PROZENTTRAINER_UNSICHTBAR"), QStringLiteral("1"));
    // Started by hand and not through starte, because the drill's row has to act while the program
    // is running. It is declared after both temporary folders and so destroyed before them: if a
    // check returns early, QProcess kills the program before its folders are removed.
    QProcess programm;
    programm.setWorkingDirectory(arbeit.path());
    programm.setProcessEnvironment(umgebung);
    programm.start(QStringLiteral(PROZENTTRAINER), argumente);
    if (vonAussenBeendet) {
      // The folder is there once the program has its settings away from "/".
      QTRY_VERIFY_WITH_TIMEOUT(!eigene().isEmpty(), 30000);
      // On Unix this sends SIGTERM, so the expected status below is 128 + 15 = 143. The worksheet
      // row ends by itself with 0.
      programm.terminate();
    }
    const Lauf lauf = warteAufEnde(programm);
    QVERIFY2(lauf.status == (vonAussenBeendet ? 128 + SIGTERM : 0), qPrintable(lauf.fehler));
    // The folder is looked up afresh here. In the drill's row it was seen to exist before the
    // signal, so an empty list now means it was removed on the way out.
    QCOMPARE(eigene(), QStringList());
    QCOMPARE(dateien(arbeit.path()), geschrieben);
    QCOMPARE(QFileInfo::exists(QStringLiteral("/.config")), konfigurationDa);
  }
};

// No GUI application is needed, so the test itself runs without a display: leseAufruf is called
// directly, and the program runs as a separate process.
QTEST_GUILESS_MAIN(TestStart)
#include "test_start.moc"
