// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QMetaType>
#include <QTest>

#include "sheet/protokollflaeche.h"

// Short forms of the recorded calls, so that expected sequences read like the drawing itself.
inline Aufruf text(int x, int y, const QString& t) {
  return {QStringLiteral("drawText"), {x, y}, t};
}
inline Aufruf fuelle(int x1, int y1, int x2, int y2) {
  return {QStringLiteral("fillRect"), {x1, y1, x2, y2}, std::nullopt};
}
inline Aufruf nach(int x, int y) {
  return {QStringLiteral("moveTo"), {x, y}, std::nullopt};
}
inline Aufruf linie(int x, int y) {
  return {QStringLiteral("lineTo"), {x, y}, std::nullopt};
}

// Readable failure messages for QCOMPARE of call lists.
inline char* toString(const Aufruf& aufruf) {
  QStringList teile;
  for (const int zahl : aufruf.zahlen) {
    teile << QString::number(zahl);
  }
  if (aufruf.text) {
    teile << u'"' + *aufruf.text + u'"';
  }
  return QTest::toString(aufruf.name + u'(' + teile.join(QStringLiteral(", ")) + u')');
}

Q_DECLARE_METATYPE(Aufruf)
