// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "datei/dieselbedatei.h"

#include <QFileInfo>
#include <filesystem>

#include "datei/dateikennung.h"
#include "datei/systempfad.h"

namespace fs = std::filesystem;

namespace {

constexpr int hoechstensVerweise = 40;  // as many as the system follows in one name

}  // namespace

QString aufgeloesterPfad(const QString& pfad) {
  std::error_code fehlercode;
  fs::path name = fs::absolute(systemPfad(pfad), fehlercode);
  if (fehlercode) {
    return pfad;
  }
  // A link that leads nowhere yet is followed too: the file would be created at its end.
  for (int i = 0; i < hoechstensVerweise && fs::is_symlink(fs::symlink_status(name, fehlercode));
       ++i) {
    const fs::path ziel = fs::read_symlink(name, fehlercode);
    if (fehlercode) {
      break;
    }
    name = ziel.is_absolute() ? ziel : name.parent_path() / ziel;
  }
  const fs::path aufgeloest = fs::weakly_canonical(name, fehlercode);
  return qtPfad(fehlercode ? name.lexically_normal() : aufgeloest);
}

QString nameMitZiel(const QString& pfad, const QString& gezeigt) {
  if (!QFileInfo(pfad).isSymLink()) {
    return QStringLiteral("„%1“").arg(gezeigt);
  }
  return QStringLiteral("„%1“ (ein Verweis auf „%2“)").arg(gezeigt, aufgeloesterPfad(pfad));
}

bool dieselbeDatei(const QString& a, const QString& b) {
  const std::optional<Dateikennung> erste = zielKennung(a);
  const std::optional<Dateikennung> zweite = zielKennung(b);
  if (erste && zweite) {
    return *erste == *zweite;
  }
  return aufgeloesterPfad(a) == aufgeloesterPfad(b);
}
