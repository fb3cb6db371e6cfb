// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QHash>
#include <QImage>
#include <QPointF>

class QPainter;

// The markers of the progress plot: one shape per question area, told apart by shape, never
// only by colour, so that the plot reads in black and white.
inline constexpr double markerGroesse = 4.5;  // from the centre to the edge of a shape

void zeichneMarker(QPainter& maler, int bereich, QPointF mitte);

// A long history has a thousand markers of six kinds, each as dear to smooth as a line. A
// stamp draws each kind once per quarter pixel of its position, where the smoothing differs,
// and copies it into place: a shift of at most an eighth of a pixel, not to be seen.
class Markerstempel {
 public:
  // `verhaeltnis`: the device pixel ratio of what the stamps go on.
  explicit Markerstempel(qreal verhaeltnis);

  void setze(QPainter& maler, int bereich, QPointF mitte);

 private:
  const QImage& stempel(int bereich, int vx, int vy);

  qreal verhaeltnis_;
  int halb_;  // device pixels from a stamp's edge to the marker's centre
  QHash<int, QImage> bilder_;
};
