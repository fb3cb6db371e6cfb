// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "sheet/malflaeche.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <cstdlib>

#include "sheet/schrift.h"

namespace {

const QColor papier = Qt::white;
const QColor tinte = Qt::black;

}  // namespace

// The initialisers rely on the members' declaration order: blattSchrift() reads mitGlaettung_, and
// the metrics need both the finished font and the picture.
MalFlaeche::MalFlaeche(QSize groesse, qreal dpr, bool mitGlaettung)
    : bild_(groesse * dpr, QImage::Format_RGB32),
      mitGlaettung_(mitGlaettung),
      schrift_(blattSchrift(QStringLiteral("MS Sans Serif"))),
      masse_(schrift_, &bild_) {
  bild_.setDevicePixelRatio(dpr);
  // A new QImage holds undefined pixels, so the sheet has to be filled before anything is drawn.
  bild_.fill(papier);
}

// The right and bottom edges are exclusive: (0, 0, 10, 5) covers columns 0 to 9 and rows 0 to 4,
// its black frame included. An empty or reversed rectangle changes nothing and reports nothing.
void MalFlaeche::fillRect(int x1, int y1, int x2, int y2) {
  const int breite = x2 - x1;
  const int hoehe = y2 - y1;
  if (breite <= 0 || hoehe <= 0) {
    return;
  }
  {
    // The inner block ends the painter before geaendert runs, so the callback finds the picture no
    // longer being painted on.
    QPainter maler(&bild_);
    maler.fillRect(QRect(x1, y1, breite, hoehe), papier);
    maler.fillRect(QRect(x1, y1, breite, 1), tinte);
    maler.fillRect(QRect(x1, y2 - 1, breite, 1), tinte);
    maler.fillRect(QRect(x1, y1, 1, hoehe), tinte);
    maler.fillRect(QRect(x2 - 1, y1, 1, hoehe), tinte);
  }
  if (geaendert) {
    geaendert();
  }
}

void MalFlaeche::drawText(int x, int y, const QString& text) {
  if (text.isEmpty()) {
    return;
  }
  {
    QPainter maler(&bild_);
    // Opaque: the whole text cell is white first, so the text covers what was there.
    maler.fillRect(QRect(x, y, textWidth(text), masse_.height()), papier);
    maler.setFont(schrift_);
    maler.setPen(tinte);
    // y is the top of the text cell, while QPainter expects the baseline, hence the added ascent.
    maler.drawText(QPoint(x, y + masse_.ascent()), text);
  }
  if (geaendert) {
    geaendert();
  }
}

int MalFlaeche::textWidth(const QString& text) {
  return breiten_.breite(text, [this, &text] { return masse_.horizontalAdvance(text); });
}

void MalFlaeche::moveTo(int x, int y) {
  stift_ = QPoint(x, y);
}

void MalFlaeche::lineTo(int x, int y) {
  {
    QPainter maler(&bild_);
    // Whole pixels without antialiasing, the end point left out, as the sheet's geometry counts
    // on: a bar from x to x + w is exactly w pixels long.
    int px = stift_.x();
    int py = stift_.y();
    const int dx = std::abs(x - px);
    const int dy = -std::abs(y - py);
    const int sx = px < x ? 1 : -1;
    const int sy = py < y ? 1 : -1;
    if (dy == 0) {
      // Going left, from 10 to 4, this fills 5 to 10: the start is painted, the end is not.
      maler.fillRect(QRect(sx > 0 ? px : x + 1, py, dx, 1), tinte);
    } else if (dx == 0) {
      maler.fillRect(QRect(px, sy > 0 ? py : y + 1, 1, -dy), tinte);
    } else {
      // Bresenham's error term picks the steps: (0, 0) to (3, 1) paints (0, 0), (1, 0) and (2, 1).
      int fehler = dx + dy;
      while (px != x || py != y) {
        maler.fillRect(QRect(px, py, 1, 1), tinte);
        const int doppelt = 2 * fehler;
        if (doppelt >= dy) {
          fehler += dy;
          px += sx;
        }
        if (doppelt <= dx) {
          fehler += dx;
          py += sy;
        }
      }
    }
  }
  stift_ = QPoint(x, y);
  if (geaendert) {
    geaendert();
  }
}

QFont MalFlaeche::blattSchrift(const QString& name) const {
  QFont font = blattschrift(name, pixel8Punkt);
  if (!mitGlaettung_) {
    font.setStyleStrategy(QFont::NoAntialias);
  }
  return font;
}

void MalFlaeche::setFontName(const QString& name) {
  schrift_ = blattSchrift(name);
  masse_ = QFontMetrics(schrift_, &bild_);
  // Widths are stored by text alone, so those of the previous font must go.
  breiten_.leeren();
}
