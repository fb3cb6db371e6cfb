// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "arbeitsblatt/seitenverteilung.h"

// Carries one running position through the heights; between 0 and 100, heights 60 and 50 land on
// pages 0 and 1.
QList<Platz> verteileAufSeiten(const QList<double>& hoehen, double oben, double unten) {
  QList<Platz> plaetze;
  plaetze.reserve(hoehen.size());
  Platz hier{0, oben};
  for (const double hoehe : hoehen) {
    // A block already at the top stays there, however tall, which avoids an empty page.
    if (hier.y + hoehe > unten && hier.y > oben) {
      hier = {hier.seite + 1, oben};
    }
    plaetze.append(hier);
    hier.y += hoehe;
  }
  return plaetze;
}
