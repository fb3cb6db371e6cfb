// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <functional>

#include "sheet/breitenspeicher.h"
#include "sheet/zeichenflaeche.h"

// Paints on an off-screen picture. Coordinates are logical pixels; the picture itself holds
// groesse * dpr device pixels so that it stays sharp on a high-density screen. Without
// smoothing the text is drawn in whole pixels, so the picture holds only black and white.
class MalFlaeche : public Zeichenflaeche {
 public:
  explicit MalFlaeche(QSize groesse, qreal dpr = 1.0, bool mitGlaettung = true);

  void fillRect(int x1, int y1, int x2, int y2) override;
  void drawText(int x, int y, const QString& text) override;
  int textWidth(const QString& text) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void setFontName(const QString& name) override;

  const QImage& bild() const { return bild_; }
  // Called after every change of the picture, so that a widget showing it can repaint.
  std::function<void()> geaendert;

 private:
  QFont blattSchrift(const QString& name) const;

  QImage bild_;
  bool mitGlaettung_;
  QFont schrift_;
  QFontMetrics masse_;
  // One sheet needs a few dozen widths; they are kept until the font changes.
  static constexpr qsizetype breitenGrenze = 1024;
  Breitenspeicher breiten_{breitenGrenze};
  QPoint stift_;
};
