// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "datei/windowsnamen.h"

namespace {

constexpr qsizetype laengeNummerierterGeraete = 4;  // COM1 … LPT9

}  // namespace

std::wstring windowsName(const QString& pfad) {
  return QDir::toNativeSeparators(pfad).toStdWString();
}

bool istGeraetename(const QString& pfad) {
  // Turning the slashes first lets "//./COM1" match as well as the form with backslashes.
  if (QDir::toNativeSeparators(pfad).startsWith(QLatin1String("\\\\.\\"))) {
    return true;
  }
  // Only the part before the first dot counts, without outer spaces and in capitals: "C:/x/nul
  // .tar.gz" gives "NUL".
  const QString name = QFileInfo(pfad).fileName().section(u'.', 0, 0).trimmed().toUpper();
  static const QStringList geraete = {QStringLiteral("CON"),    QStringLiteral("PRN"),
                                      QStringLiteral("AUX"),    QStringLiteral("NUL"),
                                      QStringLiteral("CONIN$"), QStringLiteral("CONOUT$"),
                                      QStringLiteral("CLOCK$")};
  if (geraete.contains(name)) {
    return true;
  }
  // The exact length keeps "COM10" and "COMPUTER" out, and the digit keeps out "COMX"; "COM0" does
  // count as a device.
  return name.size() == laengeNummerierterGeraete &&
         (name.startsWith(QLatin1String("COM")) || name.startsWith(QLatin1String("LPT"))) &&
         name.back().isDigit();
}
