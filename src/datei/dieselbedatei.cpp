// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "datei/dieselbedatei.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "datei/sicheredatei.h"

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
  return QFile::decodeName(
      QByteArray::fromStdString((fehlercode ? name.lexically_normal() : aufgeloest).native()));
}

QString nameMitZiel(const QString& pfad, const QString& gezeigt) {
  if (!QFileInfo(pfad).isSymLink()) {
    return QStringLiteral("„%1“").arg(gezeigt);
  }
  return QStringLiteral("„%1“ (ein Verweis auf „%2“)").arg(gezeigt, aufgeloesterPfad(pfad));
}

bool dieselbeDatei(const QString& a, const QString& b) {
  struct stat erste {};
  struct stat zweite {};
  if (::stat(QFile::encodeName(a).constData(), &erste) == 0 &&
      ::stat(QFile::encodeName(b).constData(), &zweite) == 0) {
    return erste.st_dev == zweite.st_dev && erste.st_ino == zweite.st_ino;
  }
  return aufgeloesterPfad(a) == aufgeloesterPfad(b);
}
