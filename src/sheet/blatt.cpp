// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "sheet/blatt.h"

void Blatt::blattLeeren() {
  // One pixel beyond every edge, so the pen's frame falls outside the sheet.
  flaeche_.fillRect(-1, -1, breite + 1, hoehe + 1);
  posX = linkerRand;
  posY = ersteZeile;
}

void Blatt::schreibe(const QString& text) {
  flaeche_.drawText(posX, posY, text);
  posX += flaeche_.textWidth(text);
}

void Blatt::schreibeZeile(const QString& text) {
  schreibe(text);
  posY += zeilenschritt;
  posX = linkerRand;
}

void Blatt::schreibeAbsatz(const QString& text) {
  schreibe(text);
  posY += absatzschritt;
  posX = linkerRand;
}

void Blatt::rechnerHinweis() {
  schreibeZeile(QString());
  schreibeZeile(QStringLiteral("Für Taschenrechnerbenutzer: "));
  schreibeZeile(QStringLiteral("Es gilt:  Bezugsgröße · relativer Anteil = aktuelle Größe."));
}
