// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPoint>
#include <QPointF>

#include "sheet/zeichenflaeche.h"

class QPainter;

// The worked-solution sheet on a printed page: every call becomes a vector drawing or a text
// on the painter, so the PDF stays searchable and sharp. The painter's units are the sheet's
// pixels; the sheet's top-left corner lies at `ursprung`, and drawing is clipped to the sheet
// as in the window, but only as deep as `sichtbareHoehe`. Without a painter it only measures
// how far down the sheet was written.
class PdfFlaeche : public Zeichenflaeche {
 public:
  PdfFlaeche(QPainter* maler, QPointF ursprung, int sichtbareHoehe);

  void fillRect(int x1, int y1, int x2, int y2) override;
  void drawText(int x, int y, const QString& text) override;
  int textWidth(const QString& text) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void setFontName(const QString& name) override;

  // The lowest row that a text or line reached, clearing left aside.
  int unterkante() const { return unterkante_; }

 private:
  void reicht(int y);

  QPainter* maler_;
  QPointF ursprung_;
  int sichtbareHoehe_;
  QString gesicht_;
  QFont schrift_;
  QFontMetricsF masse_;
  QPoint stift_;
  int unterkante_ = 0;
};
