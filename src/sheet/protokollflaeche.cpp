// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "sheet/protokollflaeche.h"

// Appends the calls to one list in the order they come, with no check or filter: an empty text or
// rectangle is recorded too, though MalFlaeche would skip it.
void Protokollflaeche::fillRect(int x1, int y1, int x2, int y2) {
  aufrufe_.append({QStringLiteral("fillRect"), {x1, y1, x2, y2}, std::nullopt});
}

void Protokollflaeche::drawText(int x, int y, const QString& text) {
  aufrufe_.append({QStringLiteral("drawText"), {x, y}, text});
}

int Protokollflaeche::textWidth(const QString& text) {
  // A character stored as a surrogate pair counts once here, giving 6 and not 12.
  return zeichenbreite * static_cast<int>(text.toUcs4().size());
}

void Protokollflaeche::moveTo(int x, int y) {
  aufrufe_.append({QStringLiteral("moveTo"), {x, y}, std::nullopt});
}

void Protokollflaeche::lineTo(int x, int y) {
  aufrufe_.append({QStringLiteral("lineTo"), {x, y}, std::nullopt});
}

void Protokollflaeche::setFontName(const QString& name) {
  aufrufe_.append({QStringLiteral("setFontName"), {}, name});
}
