// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "tutor/betragtext.h"

#include <cmath>
#include <optional>

#include "generation/zahltext.h"
#include "sheet/realtext.h"

namespace {

// Whole amounts of up to nine digits, nearly all that hints show, are written straight from
// their digits: the general format's exact expansion gives the same text, many times slower,
// and a hint is written while the pupil waits for the verdict.
constexpr long double ganzeGrenze = 1e9L;

std::optional<qint64> ganz(Real6 wert) {
  const long double x = wert;
  if (x >= 0 && x < ganzeGrenze && std::trunc(x) == x) {
    return static_cast<qint64>(x);
  }
  return std::nullopt;
}

}  // namespace

QString betragText(Real6 wert) {
  if (const auto zahl = ganz(wert)) {
    const QString ziffern = QString::number(*zahl);
    QString text;
    for (qsizetype i = 0; i < ziffern.size(); ++i) {
      if (i > 0 && (ziffern.size() - i) % 3 == 0) {
        text += u' ';
      }
      text += ziffern[i];
    }
    return text;
  }
  const long double x = wert;
  if (x < 1000 || std::trunc(x) == x) {
    return zahlText(wert);
  }
  return realText(wert);
}

QString satzText(Real6 wert) {
  if (const auto zahl = ganz(wert)) {
    return QString::number(*zahl);
  }
  return realText(wert);
}
