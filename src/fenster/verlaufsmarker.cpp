// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/verlaufsmarker.h"

#include <QPainter>
#include <cmath>

namespace {

// Draws the plot's markers, either directly or as copies of small cached images. zeichneMarker
// picks the shape from the area's index; setze splits a position into a whole device pixel and a
// quarter step, and stempel supplies the image for that step, drawing it through zeichneMarker on
// first use. Stamp size and images both follow from the pixel ratio, so a Markerstempel serves one
// ratio only.
constexpr int teile = 4;  // positions per pixel a stamp is drawn for

}  // namespace

// Saves and restores the painter, so the caller's pen and brush survive. An index outside 0 to 4
// gets the cross.
void zeichneMarker(QPainter& maler, int bereich, QPointF mitte) {
  const double r = markerGroesse;
  maler.save();
  maler.setPen(QPen(Qt::black, 1.2));
  switch (bereich) {
    case 0:
      maler.setBrush(Qt::black);
      maler.drawEllipse(mitte, r, r);
      break;
    case 1:
      maler.setBrush(Qt::white);
      maler.drawEllipse(mitte, r, r);
      break;
    case 2:
      maler.setBrush(Qt::black);
      maler.drawRect(QRectF(mitte.x() - r, mitte.y() - r, 2 * r, 2 * r));
      break;
    case 3:
      maler.setBrush(Qt::white);
      maler.drawRect(QRectF(mitte.x() - r, mitte.y() - r, 2 * r, 2 * r));
      break;
    case 4: {
      maler.setBrush(Qt::black);
      const QPointF ecken[] = {{mitte.x(), mitte.y() - r - 1},
                               {mitte.x() + r + 1, mitte.y() + r},
                               {mitte.x() - r - 1, mitte.y() + r}};
      maler.drawPolygon(ecken, 3);
      break;
    }
    default:
      maler.drawLine(QPointF(mitte.x() - r, mitte.y() - r), QPointF(mitte.x() + r, mitte.y() + r));
      maler.drawLine(QPointF(mitte.x() - r, mitte.y() + r), QPointF(mitte.x() + r, mitte.y() - r));
      break;
  }
  maler.restore();
}

Markerstempel::Markerstempel(qreal verhaeltnis)
    : verhaeltnis_(verhaeltnis),
      halb_(static_cast<int>(std::ceil((markerGroesse + 2) * verhaeltnis)) + 1) {}

void Markerstempel::setze(QPainter& maler, int bereich, QPointF mitte) {
  // In device pixels, where a copy lands whole.
  const QPointF punkt = mitte * verhaeltnis_;
  // Floor keeps the remainder from 0 to below 1, for negative positions too. 10.3 gives step 1,
  // drawn at 10.25; 10.9 rounds to step 4, which is step 0 of pixel 11.
  double x = std::floor(punkt.x());
  double y = std::floor(punkt.y());
  int vx = static_cast<int>(std::lround((punkt.x() - x) * teile));
  int vy = static_cast<int>(std::lround((punkt.y() - y) * teile));
  if (vx == teile) {
    vx = 0;
    ++x;
  }
  if (vy == teile) {
    vy = 0;
    ++y;
  }
  maler.drawImage(QPointF((x - halb_) / verhaeltnis_, (y - halb_) / verhaeltnis_),
                  stempel(bereich, vx, vy));
}

const QImage& Markerstempel::stempel(int bereich, int vx, int vy) {
  // Steps run from 0 to 3, so no two stamps share a key: area 2 with steps 1 and 3 gives (2 * 4 +
  // 1) * 4 + 3 = 39. A new key starts as a null image.
  QImage& bild = bilder_[(bereich * teile + vx) * teile + vy];
  if (bild.isNull()) {
    bild = QImage(2 * halb_, 2 * halb_, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    bild.setDevicePixelRatio(verhaeltnis_);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    zeichneMarker(maler, bereich,
                  QPointF((halb_ + double(vx) / teile) / verhaeltnis_,
                          (halb_ + double(vy) / teile) / verhaeltnis_));
  }
  return bild;
}
