// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "datei/dateipaar.h"

#include <QRandomGenerator>

#include "datei/dieselbedatei.h"
#include "datei/systemfehler.h"

namespace fs = std::filesystem;

namespace {

constexpr int versucheFuerNamen = 100;

// The first file back as it was: its old content under its name, or no file if there was none.
bool stelleWiederHer(const QString& ziel, const QString& sicherung) {
  std::error_code fehlercode;
  if (sicherung.isEmpty()) {
    return fs::remove(systemPfad(ziel), fehlercode);
  }
  fs::rename(systemPfad(sicherung), systemPfad(ziel), fehlercode);
  return !fehlercode;
}

}  // namespace

Dateipaar::Dateipaar(const QString& erster, const QString& zweiter, SichereDatei::Zugriff zugriff)
    : erste_(erster, zugriff), zweite_(zweiter, zugriff) {}

bool Dateipaar::oeffne() {
  // Also when neither is there yet: the key through a link onto the sheet's name would be all
  // that is left of the pair.
  if (dieselbeDatei(erste_.pfad(), zweite_.pfad())) {
    return scheitert(
        QStringLiteral("„%1“ und „%2“ sind dieselbe Datei.").arg(erste_.pfad(), zweite_.pfad()));
  }
  for (SichereDatei* datei : {&erste_, &zweite_}) {
    if (!datei->oeffne()) {
      return scheitert(datei->fehler());
    }
  }
  return true;
}

bool Dateipaar::uebernimm() {
  for (SichereDatei* datei : {&erste_, &zweite_}) {
    if (!datei->pruefe()) {
      return scheitert(datei->fehler());
    }
  }
  QString sicherung;
  if (!sichereAlteFassung(sicherung)) {
    return false;
  }
  std::error_code egal;
  if (!erste_.uebernimm()) {
    if (!sicherung.isEmpty()) {
      fs::remove(systemPfad(sicherung), egal);
    }
    return scheitert(erste_.fehler());
  }
  if (!zweite_.uebernimm()) {
    fehler_ = zweite_.fehler();
    if (!stelleWiederHer(erste_.ziel(), sicherung)) {
      fehler_ += sicherung.isEmpty()
                     ? QStringLiteral(" „%1“ ist schon neu geschrieben.").arg(erste_.ziel())
                     : QStringLiteral(" Die alte Fassung von „%1“ liegt in „%2“.")
                           .arg(erste_.ziel(), sicherung);
    }
    return false;
  }
  if (!sicherung.isEmpty()) {
    fs::remove(systemPfad(sicherung), egal);
  }
  return true;
}

// The first file's old content under a name of its own until the second file is in place too:
// a hard link, which takes no room and leaves the file where it is, or a copy where the file
// system has no hard links.
bool Dateipaar::sichereAlteFassung(QString& sicherung) {
  const QString ziel = erste_.ziel();
  std::error_code fehlercode;
  if (!fs::exists(systemPfad(ziel), fehlercode)) {
    return true;
  }
  for (int versuch = 0; versuch < versucheFuerNamen; ++versuch) {
    sicherung = ziel + QStringLiteral(".alt-%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                     QLatin1Char('0'));
    fs::create_hard_link(systemPfad(ziel), systemPfad(sicherung), fehlercode);
    if (fehlercode && fehlercode != std::errc::file_exists) {
      fs::copy_file(systemPfad(ziel), systemPfad(sicherung), fehlercode);
    }
    if (!fehlercode) {
      return true;
    }
    if (fehlercode != std::errc::file_exists) {
      std::error_code egal;
      fs::remove(systemPfad(sicherung), egal);  // what a failed copy left
      break;
    }
  }
  sicherung.clear();
  return scheitert(QStringLiteral("Die alte Fassung von „%1“ lässt sich nicht sichern: %2")
                       .arg(ziel, systemGrund(fehlercode.value())));
}

bool Dateipaar::scheitert(const QString& fehler) {
  fehler_ = fehler;
  return false;
}
