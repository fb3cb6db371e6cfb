// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <cerrno>
#include <cstring>

#include "datei/fehlernummern.h"

namespace {

// errno values go up to about 133 on Linux; a few more cost nothing.
constexpr int hoechsteFehlernummer = 200;

}  // namespace

int gemeinsameFehlernummer(int fehlernummer) {
  switch (fehlernummer) {
    case EDQUOT:
      return ENOSPC;
    case ESTALE:
      return ENOTCONN;
    default:
      return fehlernummer;
  }
}

int fehlernummerZuText(const QString& systemText) {
  const QString text = systemText.trimmed();
  for (int nummer = 1; nummer < hoechsteFehlernummer; ++nummer) {
    const QString englisch = QString::fromLocal8Bit(std::strerror(nummer));
    if (englisch.startsWith(QLatin1String("Unknown error"))) {
      continue;
    }
    if (text.compare(englisch, Qt::CaseInsensitive) == 0 ||
        text.endsWith(englisch, Qt::CaseInsensitive)) {
      return nummer;
    }
  }
  return 0;
}
