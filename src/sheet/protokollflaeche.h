// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "sheet/zeichenflaeche.h"

// One recorded surface call: its name, its whole-number arguments, and its text if it has one
// (the text is the last argument of drawText and setFontName).
struct Aufruf {
  QString name;
  QList<int> zahlen;
  std::optional<QString> text;

  bool operator==(const Aufruf&) const = default;
};

// Records every drawing call instead of drawing; textWidth only answers and is not recorded.
// Text width is a flat 6 pixels per Unicode code point, so positions in tests can be worked out
// by hand.
class Protokollflaeche : public Zeichenflaeche {
 public:
  static constexpr int zeichenbreite = 6;

  void fillRect(int x1, int y1, int x2, int y2) override;
  void drawText(int x, int y, const QString& text) override;
  int textWidth(const QString& text) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void setFontName(const QString& name) override;

  const QList<Aufruf>& aufrufe() const { return aufrufe_; }
  void leeren() { aufrufe_.clear(); }

 private:
  QList<Aufruf> aufrufe_;
};
