// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "ausfuhr/ausfuhrbefehl.h"

#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <algorithm>
#include <array>

#include "arbeitsblatt/optionen.h"
#include "ausfuhr/klassenbefehl.h"
#include "ausfuhr/speicherschutz.h"
#include "datei/ersetzen.h"
#include "datei/sicheredatei.h"
#include "fortschritt/csvexport.h"
#include "fortschritt/speicher.h"
#include "generation/testnummerzufall.h"
#include "moodle/moodlebank.h"

namespace {

// Runs the command-line exports other than the worksheets. A first pass over the arguments settles
// on a single output; the class overview is handed on whole, while the CSV and Moodle branches
// share a map from option name to value. Each branch checks its target before writing and turns
// its outcome into an exit status through melde or berichte. The Qt application object has to
// exist before a branch runs, because the SQL driver and the drawing of pictures depend on it.
constexpr int fehlerStatus = 2;
const QString ersetzenAngabe = QStringLiteral("--ersetzen");

// The outputs of the command line; one call writes one of them.
constexpr std::array<QByteArrayView, 4> ausgaben = {"--arbeitsblatt", "--export", "--moodle",
                                                    "--klassenuebersicht"};

// Accepts the bare option or one with its value attached: "--export" and "--export=a.csv" match,
// "--exportiere" does not, because the character after the option's length has to be '='. The size
// is compared first so that the index stays in range.
bool istAngabe(const QByteArray& argument, QByteArrayView option) {
  return argument == option || (argument.startsWith(option) && argument.size() > option.size() &&
                                argument[option.size()] == '=');
}

// Whether `pfad` may be written, asked before anything is read or drawn.
QString pruefeZiel(const QString& pfad, const QStringList& geschuetzt,
                   const QMap<QString, QString>& werte) {
  // The mere presence of the key is the consent to replace; its value is empty.
  return pruefeZiele({pfad}, geschuetzt, werte.contains(ersetzenAngabe), terminalRueckfrage());
}

// The options of a call with their values, each at most once; only those in `erlaubt`.
bool leseOptionen(const QByteArrayList& argumente, const QStringList& erlaubt,
                  QMap<QString, QString>& werte, QString& fehler) {
  for (qsizetype i = 0; i < argumente.size(); ++i) {
    auto [name, wert] = teileAngabe(argumente[i]);
    // "--ersetzen" is accepted for every output, so callers leave it out of `erlaubt`.
    if (!erlaubt.contains(name) && name != ersetzenAngabe) {
      fehler = QStringLiteral("Unbekannte Angabe „%1“.").arg(QString::fromUtf8(argumente[i]));
      return false;
    }
    if (werte.contains(name)) {
      fehler = QStringLiteral("%1: darf nur einmal angegeben werden.").arg(name);
      return false;
    }
    if (name == ersetzenAngabe) {
      if (wert) {
        fehler = QStringLiteral("%1: nimmt keinen Wert.").arg(name);
        return false;
      }
      // Stored with an empty value, so that contains() reports the switch and a second one is
      // caught as a repeat above.
      werte.insert(name, {});
      continue;
    }
    if (!wert) {
      // "--schueler=Anna" brings its value along, "--schueler Anna" has it in the next argument.
      // Past this block `wert` is set in both cases, which the dereferences below rely on.
      wert = naechsterWert(argumente, i, name, fehler);
      if (!wert) {
        return false;
      }
    }
    // A file name Qt cannot give back byte for byte would be written under another name.
    if (QFile::encodeName(QFile::decodeName(*wert)) != *wert) {
      fehler = QStringLiteral("%1: der Wert ist kein gültiges UTF-8.").arg(name);
      return false;
    }
    werte.insert(name, QString::fromUtf8(*wert));
  }
  return true;
}

// Returns the failure status, so that a caller can report and leave in one statement.
int melde(const QString& fehler) {
  meldeFehler(fehler + QStringLiteral("\nHilfe gibt „prozenttrainer --help“.\n"));
  return fehlerStatus;
}

// Called once the file is written. If standard output fails, the report goes to the error channel
// instead, and the status is 2 although the export itself is in place.
int berichte(const QString& bericht) {
  if (!gibAus(stdout, bericht)) {
    meldeFehler(QStringLiteral("Die Ausgabe ließ sich nicht schreiben; geschrieben ist: ") +
                bericht);
    return fehlerStatus;
  }
  return 0;
}

int exportProgramm(const QMap<QString, QString>& werte) {
  const QString pfad = werte.value(QStringLiteral("--export"));
  Speicher speicher;
  if (const QString nein = pruefeZiel(pfad, speicherDateien(speicher.pfad()), werte);
      !nein.isEmpty()) {
    return melde(QStringLiteral("--export: ") + nein);
  }
  // Opened before anything is written. An unreadable store is no unknown pupil, and one put
  // aside with nothing saved from it leaves nothing to export.
  const QList<Schueler> alle = speicher.schueler();
  if (!speicher.letzterFehler().isEmpty()) {
    speicher.entferneAngelegte();
    return melde(QStringLiteral("--export: ") + speicher.letzterFehler());
  }
  const auto& beiseite = speicher.beiseitegelegt();
  if (beiseite && beiseite->fragen == 0) {
    // The fresh store would hold nothing but the note; the program's next start tells of the
    // file put aside all the same.
    speicher.entferneAngelegte();
    return melde(QStringLiteral("--export: Die Fortschrittsdatei „%1“ war nicht lesbar und liegt "
                                "jetzt unter „%2“. Exportiert wurde nichts.")
                     .arg(speicher.pfad(), beiseite->ziel));
  }
  std::optional<int> schueler;
  if (werte.contains(QStringLiteral("--schueler"))) {
    const QString name = werte.value(QStringLiteral("--schueler")).trimmed();
    for (const Schueler& s : alle) {
      if (s.name.compare(name, Qt::CaseInsensitive) == 0) {
        schueler = s.id;
      }
    }
    if (!schueler) {
      return melde(QStringLiteral("--schueler: „%1“ ist im Fortschritt nicht bekannt.").arg(name));
    }
  }
  QString fehler;
  QStringList fehlend;
  if (!exportiere(speicher, pfad, schueler, fehler, &fehlend)) {
    return melde(QStringLiteral("--export: ") + fehler);
  }
  // What was lost is said where warnings go, beside the report of the export that succeeded.
  if (beiseite) {
    fehlend.prepend(QStringLiteral("Die Fortschrittsdatei war beschädigt und liegt unverändert "
                                   "unter „%1“; exportiert ist, was sich retten ließ (%2 Fragen).")
                        .arg(beiseite->ziel)
                        .arg(beiseite->fragen));
  }
  for (const QString& warnung : std::as_const(fehlend)) {
    meldeFehler(QStringLiteral("--export: ") + warnung + u'\n');
  }
  return berichte(
      QStringLiteral("Fortschritt exportiert: %1 (aus %2)\n").arg(pfad, speicher.pfad()));
}

// Numbers and types are read before the target is checked, because that check may ask the user
// about replacing a file, which would be pointless if an option is wrong.
int moodleProgramm(const QMap<QString, QString>& werte) {
  Bankauftrag auftrag;
  QString fehler;
  if (werte.contains(QStringLiteral("--nummer"))) {
    const auto n = zahl(QStringLiteral("--nummer"), werte.value(QStringLiteral("--nummer")),
                        Testnummerzufall::kleinste, Testnummerzufall::groesste, fehler);
    if (!n) {
      return melde(fehler);
    }
    auftrag.nummer = *n;
  } else {
    // The report names this number, so the user can give it again with "--nummer".
    auftrag.nummer = neueTestnummer();
  }
  if (werte.contains(QStringLiteral("--varianten"))) {
    const auto k = zahl(QStringLiteral("--varianten"), werte.value(QStringLiteral("--varianten")),
                        1, Bankauftrag::hoechstensVarianten, fehler);
    if (!k) {
      return melde(fehler);
    }
    auftrag.varianten = *k;
  }
  // Without "--typen" the reader is not called and `auftrag.arten` keeps its default.
  if (werte.contains(QStringLiteral("--typen")) &&
      !leseTypen(werte.value(QStringLiteral("--typen")), auftrag.arten, fehler)) {
    return melde(fehler);
  }
  // "bank" would be written as a file Moodle's import does not offer.
  const QString pfad = mitEndung(werte.value(QStringLiteral("--moodle")), QStringLiteral("xml"));
  // Checked with the ending already added, because that is the name written: "bank" has to be
  // compared as "bank.xml".
  if (const QString nein = pruefeZiel(pfad, speicherDateien(), werte); !nein.isEmpty()) {
    return melde(QStringLiteral("--moodle: ") + nein);
  }
  if (!schreibeMoodleBank(auftrag, pfad, fehler)) {
    return melde(QStringLiteral("--moodle: ") + fehler);
  }
  // The size is taken from the finished file, so the report has to follow the write.
  return berichte(QStringLiteral("Moodle-Fragensammlung Nr. %1: %2\n%3\n")
                      .arg(auftrag.nummer)
                      .arg(pfad, groessenHinweis(QFile(pfad).size())));
}

}  // namespace

bool istAusfuhr(const QByteArrayList& argumente) {
  // All outputs but the worksheets, whose command line is a file of its own.
  return std::ranges::any_of(argumente, [](const QByteArray& argument) {
    // Skipping one element relies on "--arbeitsblatt" standing first in `ausgaben`.
    return std::ranges::any_of(ausgaben.begin() + 1, ausgaben.end(),
                               [&argument](auto ausgabe) { return istAngabe(argument, ausgabe); });
  });
}

// Expects arguments for which istAusfuhr is true: with no output chosen, the CSV branch would be
// taken.
int ausfuhrProgramm(char* programmName, const QByteArrayList& argumente) {
  // Worksheets are looked for as well, so that "--arbeitsblatt" beside "--export" is reported as a
  // conflict. An output given twice counts once here; leseOptionen rejects the repeat.
  QStringList gewaehlt;
  for (const QByteArrayView ausgabe : ausgaben) {
    if (std::ranges::any_of(argumente, [ausgabe](const QByteArray& argument) {
          return istAngabe(argument, ausgabe);
        })) {
      gewaehlt << QString::fromLatin1(ausgabe);
    }
  }
  if (gewaehlt.size() > 1) {
    return melde(QStringLiteral("„%1“ und „%2“ lassen sich nicht zusammen angeben: ein Aufruf "
                                "schreibt eine Ausgabe.")
                     .arg(gewaehlt[0], gewaehlt[1]));
  }
  if (gewaehlt.contains(QStringLiteral("--klassenuebersicht"))) {
    // Leaves before leseOptionen, which would refuse the bare file names this output takes. It
    // also creates an application object of its own, and there may be only one at a time.
    return klassenuebersichtProgramm(programmName, argumente, speicherDateien());
  }
  const bool moodle = gewaehlt.contains(QStringLiteral("--moodle"));
  const QStringList erlaubt =
      moodle ? QStringList{QStringLiteral("--moodle"), QStringLiteral("--nummer"),
                           QStringLiteral("--typen"), QStringLiteral("--varianten")}
             : QStringList{QStringLiteral("--export"), QStringLiteral("--schueler")};
  QMap<QString, QString> werte;
  QString fehler;
  if (!leseOptionen(argumente, erlaubt, werte, fehler)) {
    return melde(fehler);
  }
  // Qt keeps referring to the count and the array, so both are declared before the application
  // object and outlive it. Only the program name is passed, which keeps Qt from interpreting the
  // user's options.
  int nurDerName = 1;
  char* ohneArgumente[] = {programmName, nullptr};
  if (!moodle) {
    const QCoreApplication anwendung(nurDerName, ohneArgumente);  // the SQL driver, no fonts
    return exportProgramm(werte);
  }
  // Pictures need fonts but no screen, whatever the environment names.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication anwendung(nurDerName, ohneArgumente);
  return moodleProgramm(werte);
}
