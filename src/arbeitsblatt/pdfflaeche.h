// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPoint>
#include <QPointF>

#include "sheet/zeichenflaeche.h"

class QPainter;

// The worked-solution sheet on a printed page: every call becomes a vector drawing or a text
// on the painter, so the PDF stays searchable and sharp. The painter's units are the sheet's
// pixels; the sheet's top-left corner lies at `ursprung`, and drawing is clipped to the sheet
// as in the window, but only as deep as `sichtbareHoehe`. Without a painter it only measures
// how far down the sheet was written.
//
// The texts of a table's rows are written in reading order, row after row, so that the PDF
// read as text (by a screen reader, by copying) says "100 % - entspricht - 3000 €" as the
// window's description does, not one column after the other.
class PdfFlaeche : public Zeichenflaeche {
 public:
  PdfFlaeche(QPainter* maler, QPointF ursprung, int sichtbareHoehe);
  ~PdfFlaeche() override;
  PdfFlaeche(const PdfFlaeche&) = delete;
  PdfFlaeche& operator=(const PdfFlaeche&) = delete;

  void fillRect(int x1, int y1, int x2, int y2) override;
  void drawText(int x, int y, const QString& text) override;
  int textWidth(const QString& text) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void setFontName(const QString& name) override;
  void leseReihe(int reihe) override;

  // The lowest row that a text or line reached, clearing left aside.
  int unterkante() const { return unterkante_; }

 private:
  // A text of a table row, kept until the table is complete.
  struct Wartend {
    int reihe;
    int x;
    int y;
    QString text;
  };

  void reicht(int y);
  void schreibe(int x, int y, const QString& text);
  void schreibeWartende();

  QPainter* maler_;
  QPointF ursprung_;
  int sichtbareHoehe_;
  QString gesicht_;
  QFont schrift_;
  QFontMetricsF masse_;
  QPoint stift_;
  int unterkante_ = 0;
  int reihe_ = -1;
  QList<Wartend> wartende_;
};
