// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "sheet/blatt.h"

#include "sheet/vorlesetext.h"

// Writes text at a running position and collects its spoken form alongside, for inWorten() to
// return line by line. Picture, position and words are reset together here, so the words match
// what the sheet shows.
void Blatt::blattLeeren() {
  // One pixel beyond every edge, so the pen's frame falls outside the sheet.
  flaeche_.fillRect(-1, -1, breite + 1, hoehe + 1);
  posX = linkerRand;
  posY = ersteZeile;
  worte_.clear();
  zeile_.clear();
}

void Blatt::schreibe(const QString& text) {
  flaeche_.drawText(posX, posY, text);
  posX += flaeche_.textWidth(text);
  sage(gesprochen(text));
}

void Blatt::schreibeZeile(const QString& text) {
  schreibe(text);
  beendeZeile();
  posY += zeilenschritt;
  posX = linkerRand;
}

void Blatt::schreibeAbsatz(const QString& text) {
  schreibe(text);
  beendeZeile();
  posY += absatzschritt;
  posX = linkerRand;
}

void Blatt::rechnerHinweis() {
  // An empty text still moves posY down one step.
  schreibeZeile(QString());
  schreibeZeile(QStringLiteral("Für Taschenrechnerbenutzer: "));
  schreibeZeile(QStringLiteral("Es gilt:  Bezugsgröße · relativer Anteil = aktuelle Größe."));
}

void Blatt::beendeZeile() {
  // simplified() trims the ends and collapses inner spaces, so a line of spaces alone adds no
  // entry.
  const QString zeile = zeile_.simplified();
  if (!zeile.isEmpty()) {
    worte_.append(zeile);
  }
  zeile_.clear();
}

QString Blatt::inWorten() const {
  QStringList alle = worte_;
  // Includes the unfinished line without closing it, so later text can still join it.
  if (!zeile_.simplified().isEmpty()) {
    alle.append(zeile_.simplified());
  }
  return alle.join(u'\n');
}
