// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// The few drawing operations the sheet writer needs. One implementation paints on a picture,
// one records the calls, so the writing logic runs with or without a window.
class Zeichenflaeche {
 public:
  virtual ~Zeichenflaeche() = default;

  // Fills with the brush (white) and frames with the pen (black); column x2 and row y2 lie
  // outside, so the frame runs along x1, x2 - 1, y1 and y2 - 1.
  virtual void fillRect(int x1, int y1, int x2, int y2) = 0;
  // One line of text, top-left corner of its text cell at (x, y), opaque on white.
  virtual void drawText(int x, int y, const QString& text) = 0;
  // Width in pixels that drawText takes for the text; 0 for the empty text.
  virtual int textWidth(const QString& text) = 0;
  virtual void moveTo(int x, int y) = 0;
  // Draws from the pen position to (x, y), the end point itself not drawn.
  virtual void lineTo(int x, int y) = 0;
  virtual void setFontName(const QString& name) = 0;

  // The row of a table that the following texts belong to, -1 once the table is complete. The
  // rule-of-three block is drawn column by column but read row by row; a surface whose text is
  // read back, a PDF, keeps that order. Painting and recording have no use for it.
  virtual void leseReihe(int reihe) { static_cast<void>(reihe); }
};
