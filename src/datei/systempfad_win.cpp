// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>

#include "datei/systempfad.h"

// Windows' own names are UTF-16, as QString is; any byte form would lose what the code page
// lacks.
std::filesystem::path systemPfad(const QString& pfad) {
  return std::filesystem::path(QDir::toNativeSeparators(pfad).toStdWString());
}

QString qtPfad(const std::filesystem::path& pfad) {
  return QDir::fromNativeSeparators(QString::fromStdWString(pfad.native()));
}
