// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "datei/ersetzen.h"

#include <cstdio>
#include <filesystem>

#include "datei/dateiname.h"
#include "datei/dieselbedatei.h"
#include "datei/konsole.h"
#include "datei/systempfad.h"
#include "datei/terminal.h"

namespace fs = std::filesystem;

namespace {

// Decides whether a set of target files may be written and returns a German refusal, or an empty
// string for consent. The checks that no consent can lift come first: unusable names, then targets
// that clash with each other or with a protected file. Only then do existing files count, and
// there either the flag or a yes to the question lets the write go ahead. The question goes
// through a callback, so the decision itself never touches the terminal.
constexpr int zeilenlaenge = 256;

// A name that is taken, and through which a regular file would be replaced or created.
bool istVergeben(const QString& pfad) {
  std::error_code fehlercode;
  // Looks at the link itself, not at its target, so that a link leading nowhere still counts as
  // taken: writing through it would create the file at its end.
  const fs::file_status eigen = fs::symlink_status(systemPfad(pfad), fehlercode);
  if (fs::is_symlink(eigen)) {
    const fs::file_type art = fs::status(systemPfad(pfad), fehlercode).type();
    return art == fs::file_type::regular || art == fs::file_type::not_found;
  }
  return fs::is_regular_file(eigen);
}

// Gives "a", "a und b" or "a, b und c"; an empty list gives an empty string.
QString aufzaehlung(const QStringList& teile) {
  if (teile.size() < 2) {
    return teile.value(0);
  }
  return QStringList(teile.begin(), teile.end() - 1).join(QStringLiteral(", ")) +
         QStringLiteral(" und ") + teile.last();
}

// Anything but these four words means no, including the empty answer at the end of the input.
bool istJa(const QString& antwort) {
  const QString wort = antwort.trimmed().toLower();
  return wort == u"j" || wort == u"ja" || wort == u"y" || wort == u"yes";
}

}  // namespace

Rueckfrage terminalRueckfrage() {
  Rueckfrage rueckfrage;
  rueckfrage.amTerminal = amTerminal();
  rueckfrage.frage = [](const QString& frage) {
    schreibeText(stderr, QStringLiteral("prozenttrainer: %1 ").arg(frage));
    char zeile[zeilenlaenge];
    if (std::fgets(zeile, zeilenlaenge, stdin) == nullptr) {
      // No Enter was typed here, so the line with the question is ended for whatever is printed
      // next.
      std::fputc('\n', stderr);
      return QString();
    }
    return QString::fromLocal8Bit(zeile);
  };
  return rueckfrage;
}

QString pruefeZiele(const QStringList& ziele, const QStringList& geschuetzt, bool ersetzen,
                    const Rueckfrage& rueckfrage) {
  for (const QString& ziel : ziele) {
    if (const QString falsch = ungueltigerDateiname(ziel); !falsch.isEmpty()) {
      return falsch + QStringLiteral(" Es wird nichts geschrieben.");
    }
  }
  for (qsizetype i = 0; i < ziele.size(); ++i) {
    // Starting after i compares each pair once: with three targets 0-1, 0-2 and 1-2.
    for (qsizetype j = i + 1; j < ziele.size(); ++j) {
      if (dieselbeDatei(ziele[i], ziele[j])) {
        return QStringLiteral(
                   "%1 und %2 sind dieselbe Datei; die eine würde die andere ersetzen. Es wird "
                   "nichts geschrieben.")
            .arg(nameMitZiel(ziele[i], ziele[i]), nameMitZiel(ziele[j], ziele[j]));
      }
    }
    // Stands before `ersetzen` is looked at, so the flag cannot lift it.
    for (const QString& eigene : geschuetzt) {
      if (dieselbeDatei(ziele[i], eigene)) {
        return QStringLiteral(
                   "%1 ist der gespeicherte Fortschritt der Schülerinnen und Schüler („%2“) und "
                   "wird nie überschrieben, auch nicht mit „--ersetzen“.")
            .arg(nameMitZiel(ziele[i], ziele[i]), eigene);
      }
    }
  }
  QStringList vergeben;
  for (const QString& ziel : ziele) {
    if (istVergeben(ziel)) {
      vergeben << nameMitZiel(ziel, ziel);
    }
  }
  if (vergeben.isEmpty() || ersetzen) {
    return {};
  }
  // The %1 stays open here and is filled below, in the question or in the refusal.
  const QString gibtEs = vergeben.size() == 1 ? QStringLiteral("Die Datei %1 gibt es schon.")
                                              : QStringLiteral("Die Dateien %1 gibt es schon.");
  if (rueckfrage.amTerminal && rueckfrage.frage) {
    if (istJa(rueckfrage.frage(gibtEs.arg(aufzaehlung(vergeben)) +
                               (vergeben.size() == 1
                                    ? QStringLiteral(" Ersetzen? (ja/Nein)")
                                    : QStringLiteral(" Alle ersetzen? (ja/Nein)"))))) {
      return {};
    }
    return QStringLiteral("Nicht ersetzt; es wird nichts geschrieben.");
  }
  return gibtEs.arg(aufzaehlung(vergeben)) +
         QStringLiteral(" Es wird nichts geschrieben; „--ersetzen“ ersetzt, was es gibt.");
}
