// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "ausfuhr/klassenbefehl.h"

#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <optional>

#include "arbeitsblatt/optionen.h"
#include "datei/dieselbedatei.h"
#include "datei/ersetzen.h"
#include "datei/sicheredatei.h"
#include "generation/testnummerzufall.h"
#include "klasse/klassendaten.h"
#include "klasse/uebersichtsdatei.h"
#include "klasse/uebersichtstabellen.h"

namespace {

// Builds the class overview from the pupils' exported files. The arguments are parsed into one
// Klassenbefehl, and its targets are checked against the exports and the protected files before Qt
// is started. The exports are then gathered in one Klassendaten, laid out, and written as a PDF
// with optional tables. Messages about unreadable input are collected on the way and shown with
// whichever outcome follows, so a partly readable set still gives an overview.
constexpr int fehlerStatus = 2;

// The parsed command line. The other fields are only to be used while `fehler` is empty; an empty
// `csv` means that no tables were asked for.
struct Klassenbefehl {
  QString pdf;
  QString csv;
  QStringList exporte;
  std::optional<int> testNummer;
  bool ersetzen = false;
  QString fehler;
};

// A file name as the bytes the program was given; empty with `fehler` set if Qt could not
// write a file under it.
QString dateiname(const QString& option, const QByteArray& wert, QString& fehler) {
  const QString name = QFile::decodeName(wert);
  if (name.isEmpty()) {
    fehler = QStringLiteral("%1: der Dateiname fehlt.").arg(option);
  } else if (QFile::encodeName(name) != wert) {
    // Decoding and encoding again has to give the same bytes, otherwise the file opened would not
    // be the one named.
    fehler = QStringLiteral("%1: der Dateiname „%2“ ist kein gültiges UTF-8.").arg(option, name);
  }
  return fehler.isEmpty() ? name : QString();
}

// Stops at the first error, through the loop condition or a break, so one message is reported and
// not overwritten by a later one.
Klassenbefehl leseKlassenbefehl(const QByteArrayList& argumente) {
  Klassenbefehl befehl;
  QStringList gesehen;
  // A reference into the result: what the helpers report lands in `befehl` without being copied
  // over.
  QString& fehler = befehl.fehler;
  for (qsizetype i = 0; i < argumente.size() && fehler.isEmpty(); ++i) {
    auto [option, wert] = teileAngabe(argumente[i]);
    // Whatever does not start with a dash is an export, and so is a lone "-". An empty argument
    // gets here too and is refused by dateiname. A file whose name starts with a dash can be given
    // as "./-a.csv".
    if (!argumente[i].startsWith('-') || argumente[i] == "-") {
      befehl.exporte << dateiname(QStringLiteral("Export"), argumente[i], fehler);
      continue;
    }
    const QStringList mitWert = {QStringLiteral("--klassenuebersicht"),
                                 QStringLiteral("--testnummer"), QStringLiteral("--csv")};
    if (!mitWert.contains(option) && option != u"--ersetzen") {
      fehler = QStringLiteral("Unbekannte Angabe „%1“.").arg(QString::fromUtf8(argumente[i]));
      break;
    }
    if (gesehen.contains(option)) {
      fehler = QStringLiteral("%1: darf nur einmal angegeben werden.").arg(option);
      break;
    }
    gesehen << option;
    if (option == u"--ersetzen") {
      if (wert) {
        fehler = QStringLiteral("%1: nimmt keinen Wert.").arg(option);
      }
      befehl.ersetzen = true;
      continue;
    }
    if (!wert) {
      // Both "--csv=a.csv" and "--csv a.csv" are accepted; only the second form needs the
      // following argument.
      wert = naechsterWert(argumente, i, option, fehler);
      if (!wert) {
        break;
      }
    }
    if (option == u"--klassenuebersicht") {
      // For a bad name dateiname returns an empty string and sets `fehler`, which ends the loop,
      // so whatever mitEndung makes of it is not used.
      befehl.pdf = mitEndung(dateiname(option, *wert, fehler), QStringLiteral("pdf"));
    } else if (option == u"--csv") {
      befehl.csv = mitEndung(dateiname(option, *wert, fehler), QStringLiteral("csv"));
    } else {
      // Only "--testnummer" is left here: unknown options were refused and "--ersetzen" has moved
      // on to the next argument.
      befehl.testNummer = zahl(option, QString::fromUtf8(*wert), Testnummerzufall::kleinste,
                               Testnummerzufall::groesste, fehler);
    }
  }
  // An earlier error keeps precedence, since a loop that stopped early may not have reached the
  // exports yet.
  if (fehler.isEmpty() && befehl.exporte.isEmpty()) {
    fehler = QStringLiteral(
        "--klassenuebersicht: keine Exportdatei angegeben; die Dateien der Schülerinnen und "
        "Schüler folgen nach dem Namen des PDFs.");
  }
  return befehl;
}

int melde(const QString& fehler) {
  meldeFehler(fehler + QStringLiteral("\nHilfe gibt „prozenttrainer --help“.\n"));
  return fehlerStatus;
}

// Whether the outputs may be written: never over an export being read, nor over the store.
QString pruefeAusgaben(const Klassenbefehl& befehl, const QStringList& geschuetzt) {
  QStringList ziele{befehl.pdf};
  if (!befehl.csv.isEmpty()) {
    ziele << befehl.csv;
  }
  // Does not look at `ersetzen`: an export being read is refused as a target even with that
  // option. It comes before pruefeZiele so that the user is not asked about a file that is refused
  // anyway.
  for (const QString& ziel : ziele) {
    for (const QString& export_ : befehl.exporte) {
      if (dieselbeDatei(ziel, export_)) {
        return QStringLiteral(
                   "„%1“ ist eine der Exportdateien, die gelesen werden, und wird nicht "
                   "überschrieben.")
            .arg(ziel);
      }
    }
  }
  return pruefeZiele(ziele, geschuetzt, befehl.ersetzen, terminalRueckfrage());
}

}  // namespace

// Each refusal up to the call of schreibeUebersicht returns before an output is touched.
int klassenuebersichtProgramm(char* programmName, const QByteArrayList& argumente,
                              const QStringList& geschuetzt) {
  const Klassenbefehl befehl = leseKlassenbefehl(argumente);
  if (!befehl.fehler.isEmpty()) {
    return melde(befehl.fehler);
  }
  if (const QString nein = pruefeAusgaben(befehl, geschuetzt); !nein.isEmpty()) {
    return melde(QStringLiteral("--klassenuebersicht: ") + nein);
  }
  // The PDF needs fonts but no screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Both variables have to outlive `anwendung`, which goes on referring to them.
  int nurDerName = 1;
  char* ohneArgumente[] = {programmName, nullptr};
  const QGuiApplication anwendung(nurDerName, ohneArgumente);

  Klassendaten klasse;
  for (const QString& pfad : befehl.exporte) {
    klasse.liesDatei(pfad);
  }
  // Put in front of a failure message, or shown on its own after success, so that the user sees
  // which input was skipped either way.
  QString hinweise;
  for (const QString& meldung : klasse.meldungen()) {
    hinweise += meldung + u'\n';
  }
  if (klasse.zeilen() == 0) {
    return melde(hinweise + QStringLiteral("--klassenuebersicht: in den Exportdateien steht keine "
                                           "lesbare Zeile; geschrieben ist nichts."));
  }
  const Uebersichtsausgabe ausgabe =
      setzeUebersicht(klasse, befehl.testNummer, QDate::currentDate());
  // Whether anybody took the test is known only after the layout, so this check sits between
  // laying out and writing.
  if (befehl.testNummer && !ausgabe.mitAnalyse) {
    return melde(hinweise +
                 QStringLiteral("--testnummer: den Test Nr. %1 hat in den Exportdateien niemand "
                                "geschrieben; geschrieben ist nichts.")
                     .arg(*befehl.testNummer));
  }
  QString fehler;
  if (!schreibeUebersicht(ausgabe, befehl.pdf, befehl.csv, fehler)) {
    return melde(hinweise + QStringLiteral("--klassenuebersicht: ") + fehler);
  }
  // A warning only: the overview is written and the status stays 0.
  if (!hinweise.isEmpty()) {
    meldeFehler(QStringLiteral("nicht alles war lesbar; übersprungen ist:\n") + hinweise);
  }
  QString bericht = QStringLiteral("Klassenübersicht: %1").arg(befehl.pdf);
  if (!befehl.csv.isEmpty()) {
    bericht += QStringLiteral(", Tabellen: %1").arg(befehl.csv);
  }
  bericht += QStringLiteral(" (%1, %2 Fragen aus %3 von %4 Dateien)\n")
                 .arg(schuelerZahl(klasse.schueler().size()))
                 .arg(klasse.zeilen())
                 .arg(klasse.dateien())
                 .arg(befehl.exporte.size());
  // The files are in place by now. Status 2 then means that the report could not be printed, and
  // the text goes to the error channel instead.
  if (!gibAus(stdout, bericht)) {
    meldeFehler(QStringLiteral("Die Ausgabe ließ sich nicht schreiben; geschrieben ist: ") +
                bericht);
    return fehlerStatus;
  }
  return 0;
}
