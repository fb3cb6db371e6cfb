// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>

// Where a block of a document stands: on which page (from 0) and at which height.
struct Platz {
  int seite = 0;
  double y = 0;

  bool operator==(const Platz&) const = default;
};

// Puts blocks of the given heights one under the other from `oben` down to `unten`, starting a
// new page whenever a block would reach past `unten`: a block is never split. A block taller
// than a whole page gets a page of its own.
QList<Platz> verteileAufSeiten(const QList<double>& hoehen, double oben, double unten);
