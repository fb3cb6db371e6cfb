// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <QStringList>

#include "sheet/real6.h"
#include "sheet/zeichenflaeche.h"

// The worked-solution sheet: a typewriter cursor over a drawing surface of fixed size.
class Blatt {
 public:
  static constexpr int breite = 409;
  static constexpr int hoehe = 257;
  static constexpr int linkerRand = 10;
  static constexpr int ersteZeile = 20;
  static constexpr int zeilenschritt = 16;
  static constexpr int absatzschritt = 32;

  explicit Blatt(Zeichenflaeche& flaeche) : flaeche_(flaeche) {}

  Zeichenflaeche& flaeche() { return flaeche_; }

  void blattLeeren();
  void schreibe(const QString& text);
  void schreibeZeile(const QString& text);
  void schreibeAbsatz(const QString& text);
  void rechnerHinweis();

  // A text with "/" is drawn as a stacked fraction; see bruch.h.
  void schreibeBruch(const QString& text);
  // The rule-of-three block at the cursor; leaves the cursor 96 pixels lower at the margin.
  // With a = 0 the three rows are drawn but no result is stated.
  void dreisatz(const QString& linkeEinheit, const QString& rechteEinheit, Real6 a, Real6 b,
                Real6 c);

  // The sheet in words, line by line in the order it was written, for screen readers.
  QString inWorten() const;

  int posX = 0;
  int posY = 0;

 private:
  void sage(const QString& text) { zeile_ += text; }
  void beendeZeile();

  Zeichenflaeche& flaeche_;
  QStringList worte_;
  QString zeile_;
};
