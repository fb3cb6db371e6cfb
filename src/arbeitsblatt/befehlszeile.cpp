// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "arbeitsblatt/befehlszeile.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <cctype>
#include <cstdio>

#include "arbeitsblatt/optionen.h"
#include "datei/ersetzen.h"
#include "datei/sicheredatei.h"
#include "generation/testnummerzufall.h"

namespace {

// Reads the command line for worksheet output and carries it out without a window.
// leseBefehlszeile turns the raw argument bytes into a Befehl and stops at the first mistake;
// befehlszeilenProgramm then answers help or error, has both target names checked, starts Qt
// offscreen, settles the test number and hands the Auftrag to schreibeArbeitsblaetter. The fehler
// text links reading and running: empty means carry on. The report goes to stdout, while refusals
// go through meldeFehler and end with fehlerStatus.
constexpr int fehlerStatus = 2;

}  // namespace

// One fixed text, so its figures do not follow the constants: 1 to 40 questions and 1 to 60 sheets
// repeat Auftrag::hoechstensAufgaben and Auftrag::hoechstensKlasse, and the defaults 20 and 1
// repeat the initial values in Auftrag. Change them together. The text also explains --zoom,
// --export, --moodle and --klassenuebersicht, which leseBefehlszeile answers as unknown.
QString hilfeText() {
  return QStringLiteral(
      "Aufruf: prozenttrainer [--zoom PROZENT] [Qt-Optionen]\n"
      "        prozenttrainer --arbeitsblatt DATEI.pdf [--nummer N] [--aufgaben K]\n"
      "                       [--typen pw,gw,ps,ht,schwer] [--klasse M] [--kompakt]\n"
      "                       [--beidseitig] [--nur-ergebnisse] [--ersetzen]\n"
      "        prozenttrainer --export DATEI.csv [--schueler NAME] [--ersetzen]\n"
      "        prozenttrainer --moodle DATEI.xml [--nummer N] [--typen …] [--varianten K]\n"
      "                       [--ersetzen]\n"
      "        prozenttrainer --klassenuebersicht DATEI.pdf EXPORT.csv… [--testnummer N]\n"
      "                       [--csv DATEI.csv] [--ersetzen]\n"
      "\n"
      "Ohne Angaben startet das Übungsprogramm. Es versteht --zoom und die Optionen jedes\n"
      "Qt-Programms mit einem Strich (etwa -platform xcb, -style fusion); jede andere Angabe,\n"
      "auch ein Dateiname, ist ein Fehler. Ohne Anzeige (DISPLAY, WAYLAND_DISPLAY) öffnet es\n"
      "kein Fenster, sondern meldet das; ebenso mit -platform offscreen oder minimal, die\n"
      "kein sichtbares Fenster zeigen.\n"
      "\n"
      "  --zoom PROZENT        alle Fenster in dieser Größe, etwa für den Beamer: 100, 125,\n"
      "                        150, 175, 200, 250 oder 300, auch als --zoom=150; gilt nur für\n"
      "                        diesen Start. Die Größe im Menü „Ansicht“ (Strg+Plus,\n"
      "                        Strg+Minus, Strg+0) merkt sich das Programm für jedes Konto.\n"
      "                        Passt das Fenster nicht auf den Bildschirm, wird es kleiner.\n"
      "\n"
      "Mit --arbeitsblatt schreibt es Arbeitsblätter als PDF, ohne ein Fenster zu öffnen, auch\n"
      "ohne Anzeige: die Blätter für die Schülerinnen und Schüler nach DATEI.pdf und die\n"
      "Lösungen mit allen Lösungswegen nach DATEI-loesungen.pdf daneben; am Ende der Lösungen\n"
      "steht eine Ergebnistabelle mit einer Zeile je Blatt und einer Spalte je Aufgabe. Die\n"
      "Aufgaben sind genau die ersten Aufgaben des Tests mit derselben Testnummer im Programm\n"
      "(Menü „Lehrkräfte“).\n"
      "\n"
      "  --arbeitsblatt DATEI  die PDF-Datei für die Arbeitsblätter; ein Name ohne Endung\n"
      "                        bekommt „.pdf“\n"
      "  --nummer N            Testnummer von 1 bis 999999; ohne sie wird eine neue gezogen\n"
      "  --aufgaben K          Aufgaben je Blatt, 1 bis 40 (Vorgabe 20)\n"
      "  --typen LISTE         Aufgabentypen, durch Kommas getrennt (Vorgabe pw,ht):\n"
      "                          pw      Prozentwertberechnung\n"
      "                          gw      Grundwertberechnung\n"
      "                          ps      Prozentsatzberechnung\n"
      "                          ht      Einbeziehung von erhöhten und erniedrigten Werten\n"
      "                          schwer  auch schwierige Prozentsätze (ohne „nur einfach\n"
      "                                  Prozentsätze“)\n"
      "                        ht und schwer verfeinern pw, gw und ps; mindestens einer\n"
      "                        davon muss dabei sein.\n"
      "  --klasse M            M Arbeitsblätter, 1 bis 60, mit den Testnummern N, N+1, …,\n"
      "                        N+M−1, jedes auf einer neuen Seite (Vorgabe 1)\n"
      "  --kompakt             weniger Platz zum Rechnen, kurze Aufgaben nebeneinander:\n"
      "                        20 Aufgaben passen auf höchstens zwei Seiten\n"
      "  --beidseitig          für beidseitigen Druck: jedes Blatt und jede Lösung hat eine\n"
      "                        gerade Seitenzahl, keines beginnt auf der Rückseite eines\n"
      "                        anderen (eine leere Seite am Ende, wo nötig)\n"
      "  --nur-ergebnisse      DATEI-loesungen.pdf enthält nur die Ergebnistabelle, ohne\n"
      "                        die Lösungswege\n"
      "  --ersetzen            Dateien, die es unter diesen Namen schon gibt, ohne Rückfrage\n"
      "                        ersetzen (auch bei --export und --moodle). Ohne diese Angabe\n"
      "                        fragt das Programm im Terminal nach (Vorgabe Nein); ohne\n"
      "                        Terminal schreibt es dann nichts. Der gespeicherte\n"
      "                        Fortschritt wird nie überschrieben, und das Arbeitsblatt und\n"
      "                        seine Lösungen müssen zwei verschiedene Dateien sein.\n"
      "  --help, -h            diese Hilfe\n"
      "\n"
      "Weitere Ausgaben ohne Fenster:\n"
      "  --export DATEI.csv [--schueler NAME]\n"
      "                        der gespeicherte Fortschritt (aller Schüler oder eines) als CSV\n"
      "                        für Tabellenkalkulationen; er liegt in\n"
      "                        $XDG_DATA_HOME/prozenttrainer/fortschritt.sqlite. Die Datei\n"
      "                        enthält Namen und Antworten und ist nur für den Besitzer\n"
      "                        lesbar.\n"
      "  --moodle DATEI.xml [--nummer N] [--typen LISTE] [--varianten K]\n"
      "                        eine Fragensammlung für Moodle (Moodle-XML): K Fragen je\n"
      "                        Aufgabentyp (1 bis 200, Vorgabe 20), jede mit Lösungsweg; ein\n"
      "                        Name ohne Endung bekommt „.xml“\n"
      "  --klassenuebersicht DATEI.pdf EXPORT.csv… [--testnummer N] [--csv DATEI.csv]\n"
      "                        eine Übersicht der Klasse aus den Exporten der Schülerinnen\n"
      "                        und Schüler: je Schüler Tests, Fragen, Anteil richtig, Stufen,\n"
      "                        Fehlerheft und letzter Tag, je Bereich die Klasse; mit\n"
      "                        --testnummer die Aufgaben dieses Tests, die schwerste zuerst,\n"
      "                        mit --csv dieselben Tabellen als CSV. Was kein Export ist und\n"
      "                        beschädigte Zeilen werden gemeldet und übersprungen.\n"
      "\n"
      "--arbeitsblatt, --export, --moodle und --klassenuebersicht schließen einander aus: je\n"
      "Aufruf eine Ausgabe.\n"
      "\n"
      "Jede Option steht höchstens einmal, eine mit Wert auch als --option=wert. Ein\n"
      "Dateiname, der mit einem Strich beginnt, geht so: --arbeitsblatt=-a.pdf oder\n"
      "--arbeitsblatt ./-a.pdf.\n"
      "\n"
      "Beispiel für eine Klasse von 28 mit allen Aufgabentypen:\n"
      "  prozenttrainer --arbeitsblatt blatt.pdf --nummer 4711 --klasse 28 --typen "
      "pw,gw,ps,ht,schwer\n"
      "\n"
      "Rückgabewert: 0 bei Erfolg; 2 bei einer falschen Angabe, einer Datei, die sich nicht\n"
      "schreiben lässt oder nicht ersetzt werden darf, oder ohne Anzeige für das\n"
      "Übungsprogramm; dann ist keine Datei geschrieben. 2 auch, wenn die Standardausgabe die\n"
      "Meldung über das Geschriebene nicht aufnimmt (etwa /dev/full); die Dateien sind dann\n"
      "trotzdem geschrieben. Jede Meldung steht auf der Standardfehlerausgabe.\n");
}

// One pass over the arguments, each option checked for being known, then for being new, then for
// its value. A return with fehler set leaves the other fields as far as they were read, so a
// caller must look at hilfe and fehler before using them. The limit that involves two options is
// checked after the loop.
Befehl leseBefehlszeile(const QByteArrayList& argumente) {
  Befehl befehl;
  QStringList gesehen;
  for (qsizetype i = 0; i < argumente.size(); ++i) {
    auto [option, rohWert] = teileAngabe(argumente[i]);
    if (option == u"--help" || option == u"-h") {
      // Help ends the reading at once: with "--help --foo" the unknown option is never looked at,
      // while "--foo --help" fails at --foo first.
      befehl.hilfe = true;
      return befehl;
    }
    const QStringList mitWert = {QStringLiteral("--arbeitsblatt"), QStringLiteral("--nummer"),
                                 QStringLiteral("--aufgaben"), QStringLiteral("--typen"),
                                 QStringLiteral("--klasse")};
    const QStringList ohneWert = {QStringLiteral("--kompakt"), QStringLiteral("--beidseitig"),
                                  QStringLiteral("--nur-ergebnisse"), QStringLiteral("--ersetzen")};
    if (!mitWert.contains(option) && !ohneWert.contains(option)) {
      befehl.fehler =
          QStringLiteral("Unbekannte Angabe „%1“.").arg(QString::fromUtf8(argumente[i]));
      return befehl;
    }
    // Compares only the option's name, so a repetition is refused even when both values agree.
    if (gesehen.contains(option)) {
      befehl.fehler = QStringLiteral("%1: darf nur einmal angegeben werden.").arg(option);
      return befehl;
    }
    gesehen << option;
    if (ohneWert.contains(option)) {
      // "--kompakt=nein" would read as the opposite of what it does.
      if (rohWert) {
        befehl.fehler = QStringLiteral("%1: nimmt keinen Wert.").arg(option);
        return befehl;
      }
      if (option == u"--kompakt") {
        befehl.auftrag.satzweise.kompakt = true;
      } else if (option == u"--beidseitig") {
        befehl.auftrag.satzweise.beidseitig = true;
      } else if (option == u"--ersetzen") {
        befehl.ersetzen = true;
      } else {
        // Only --nur-ergebnisse is left here. A new name in ohneWert needs its own branch above,
        // or it would switch this on.
        befehl.auftrag.nurErgebnisse = true;
      }
      continue;
    }
    if (!rohWert) {
      rohWert = naechsterWert(argumente, i, option, befehl.fehler);
      if (!rohWert) {
        return befehl;
      }
    }
    const QString wert = QFile::decodeName(*rohWert);
    // An alias, so that the branches below write straight into the result and one test after the
    // chain catches what they report.
    QString& fehler = befehl.fehler;
    if (option == u"--arbeitsblatt") {
      if (wert.isEmpty()) {
        fehler = QStringLiteral("--arbeitsblatt: der Dateiname fehlt.");
      } else if (QFile::encodeName(wert) != *rohWert) {
        // Qt would write the file under a name with replacement characters in it.
        fehler = QStringLiteral(
                     "--arbeitsblatt: der Dateiname „%1“ ist kein gültiges UTF-8 (etwa Latin-1); "
                     "unter diesem Namen lässt sich keine Datei schreiben.")
                     .arg(wert);
      }
      // The sheets and their key ("-loesungen.pdf") are named alike.
      befehl.datei = mitEndung(wert, QStringLiteral("pdf"));
    } else if (option == u"--nummer") {
      befehl.nummer =
          zahl(option, wert, Testnummerzufall::kleinste, Testnummerzufall::groesste, fehler);
    } else if (option == u"--aufgaben") {
      // The 0 only fills the field when no number comes back; it lies below the allowed range of 1
      // to 40, so it cannot be mistaken for an accepted count.
      befehl.auftrag.aufgaben =
          zahl(option, wert, 1, Auftrag::hoechstensAufgaben, fehler).value_or(0);
    } else if (option == u"--klasse") {
      befehl.auftrag.klasse = zahl(option, wert, 1, Auftrag::hoechstensKlasse, fehler).value_or(0);
    } else {
      // Reached by --typen alone, the one name in mitWert without a branch of its own; a further
      // option with a value must be tested before this.
      leseTypen(wert, befehl.auftrag.arten, fehler);
    }
    if (!fehler.isEmpty()) {
      return befehl;
    }
  }
  // Also the end for an empty argument list. An empty name after --arbeitsblatt has already
  // returned inside the loop with its own message.
  if (befehl.datei.isEmpty()) {
    befehl.fehler = QStringLiteral("--arbeitsblatt: ohne diese Angabe gibt es nichts zu tun.");
    return befehl;
  }
  // Tested here because --nummer and --klasse may come in either order. With 999999 as the largest
  // number, 999972 and 28 sheets end exactly at 999999 and pass, while 999973 would need 1000000
  // and is refused. Without --nummer there is nothing to test, as the drawn number is fitted to
  // the class later.
  if (befehl.nummer && *befehl.nummer + befehl.auftrag.klasse - 1 > Testnummerzufall::groesste) {
    befehl.fehler = QStringLiteral(
                        "--klasse: mit der Testnummer %1 reichen %2 Blätter über die "
                        "größte Testnummer %3 hinaus.")
                        .arg(*befehl.nummer)
                        .arg(befehl.auftrag.klasse)
                        .arg(Testnummerzufall::groesste);
  }
  return befehl;
}

// The steps go from cheap to costly: text answers first, then the check of both names, then Qt,
// then the PDFs. Each failing step reports and returns before the next one starts, so refused
// targets never reach schreibeArbeitsblaetter.
int befehlszeilenProgramm(char* programmName, const QByteArrayList& argumente,
                          const QStringList& geschuetzt) {
  Befehl befehl = leseBefehlszeile(argumente);
  if (befehl.hilfe) {
    if (!gibAus(stdout, hilfeText())) {
      meldeFehler(QStringLiteral("Die Hilfe ließ sich nicht ausgeben.\n"));
      return fehlerStatus;
    }
    return 0;
  }
  if (!befehl.fehler.isEmpty()) {
    meldeFehler(befehl.fehler + QStringLiteral("\nHilfe gibt „prozenttrainer --help“.\n"));
    return fehlerStatus;
  }
  // Asked before Qt starts and a class set is drawn, and before a byte is written.
  if (const QString nein = pruefeZiele({befehl.datei, loesungsPfad(befehl.datei)}, geschuetzt,
                                       befehl.ersetzen, terminalRueckfrage());
      !nein.isEmpty()) {
    meldeFehler(QStringLiteral("--arbeitsblatt: ") + nein + u'\n');
    return fehlerStatus;
  }
  // Writing PDFs needs fonts but no screen: a teacher may well run this over ssh, and neither
  // a missing display nor a platform the environment names may stop it.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // QGuiApplication keeps a reference to this count and the pointer to the array, so both must be
  // variables that outlive it; declared before it in the same scope, they are destroyed after it.
  int nurDerName = 1;
  char* ohneArgumente[] = {programmName, nullptr};
  // Must exist before text is measured or painted, and be created after the platform variable is
  // set, since starting Qt reads it. It lives until the function returns, past the writing of both
  // PDFs.
  const QGuiApplication anwendung(nurDerName, ohneArgumente);
  befehl.auftrag.nummer = befehl.nummer.value_or(0);
  if (!befehl.nummer) {
    // A fresh number that leaves room for the whole class.
    const int letzteErste = Testnummerzufall::groesste - befehl.auftrag.klasse + 1;
    // Folds the drawn number into 1 to letzteErste. For 28 sheets and a largest number of 999999,
    // letzteErste is 999972: a draw of 999980 gives 999979 % 999972 + 1 = 8, so the sheets run
    // from 8 to 35, while a draw of 999972 stays as it is and ends at 999999. Taking 1 off before
    // the remainder and adding it after keeps 0 from coming out.
    befehl.auftrag.nummer = (neueTestnummer() - 1) % letzteErste + 1;
  }
  QString fehler;
  if (!schreibeArbeitsblaetter(befehl.auftrag, befehl.datei, fehler)) {
    meldeFehler(QStringLiteral("--arbeitsblatt: ") + fehler + u'\n');
    return fehlerStatus;
  }
  const int erste = befehl.auftrag.nummer;
  // Inclusive, hence the minus 1: starting at 8 with 28 sheets the last is 35, and with one sheet
  // both are equal, which picks the singular wording.
  const int letzte = erste + befehl.auftrag.klasse - 1;
  QString bericht = erste == letzte
                        ? QStringLiteral("Arbeitsblatt Nr. %1").arg(erste)
                        : QStringLiteral("Arbeitsblätter Nr. %1 bis %2").arg(erste).arg(letzte);
  // Both names go into one arg call, which fills the two places in a single pass; chained calls
  // would also replace a "%2" that happens to stand in the first file name. The brackets make the
  // call apply to whichever template was chosen, not just to the last one.
  bericht += (befehl.auftrag.nurErgebnisse ? QStringLiteral(": %1, Ergebnisse: %2\n")
                                           : QStringLiteral(": %1, Lösungen: %2\n"))
                 .arg(befehl.datei, loesungsPfad(befehl.datei));
  if (!gibAus(stdout, bericht)) {
    // The sheets are there, but whoever called us has not learnt their numbers.
    meldeFehler(QStringLiteral("Die Ausgabe ließ sich nicht schreiben; geschrieben ist: ") +
                bericht);
    return fehlerStatus;
  }
  return 0;
}
