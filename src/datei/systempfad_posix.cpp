// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFile>

#include "datei/systempfad.h"

// Both directions use QFile's own encoding, so a name taken there and back is not read in a
// different one.
std::filesystem::path systemPfad(const QString& pfad) {
  return std::filesystem::path(QFile::encodeName(pfad).toStdString());
}

QString qtPfad(const std::filesystem::path& pfad) {
  return QFile::decodeName(QByteArray::fromStdString(pfad.native()));
}
