// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "sheet/bruch.h"

#include "sheet/blatt.h"
#include "sheet/vorlesetext.h"

namespace {

// The numerator stands a half line above the line's top, the denominator a half line below;
// the bar runs through the middle of plain text on the same line.
constexpr int zaehlerHoehe = -8;
constexpr int nennerHoehe = 8;
constexpr int strichHoehe = 7;

}  // namespace

int groesser(int erster, int zweiter) {
  return erster >= zweiter ? erster : zweiter;
}

int bruchBreite(Zeichenflaeche& flaeche, const QString& text) {
  const qsizetype strich = text.indexOf(QLatin1Char('/'));
  if (strich < 0) {
    return flaeche.textWidth(text);
  }
  return groesser(flaeche.textWidth(text.left(strich)), flaeche.textWidth(text.mid(strich + 1)));
}

void zeichneBruch(Zeichenflaeche& flaeche, int x, int y, const QString& text) {
  const qsizetype strich = text.indexOf(QLatin1Char('/'));
  if (strich < 0) {
    flaeche.drawText(x, y, text);
    return;
  }
  const QString zaehler = text.left(strich);
  const QString nenner = text.mid(strich + 1);
  const int wZ = flaeche.textWidth(zaehler);
  const int wN = flaeche.textWidth(nenner);
  const int w = groesser(wZ, wN);
  // Both differences are never negative, so halving rounds down and a spare pixel stays on the
  // right of the shorter part.
  flaeche.drawText(x + (w - wZ) / 2, y + zaehlerHoehe, zaehler);
  flaeche.drawText(x + (w - wN) / 2, y + nennerHoehe, nenner);
  flaeche.moveTo(x, y + strichHoehe);
  flaeche.lineTo(x + w, y + strichHoehe);
}

void Blatt::schreibeBruch(const QString& text) {
  zeichneBruch(flaeche_, posX, posY, text);
  posX += bruchBreite(flaeche_, text);
  sage(bruchGesprochen(text));
}
