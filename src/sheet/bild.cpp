// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "sheet/bild.h"

#include <QGuiApplication>
#include <QPainter>

// The picture is painted at the highest pixel ratio of the system's screens, so it stays sharp
// wherever the window is moved; its coordinates stay logical pixels.
Bild::Bild(QSize groesse, QWidget* parent)
    : QWidget(parent), flaeche_(groesse, qGuiApp->devicePixelRatio()) {
  setFixedSize(groesse);
  flaeche_.geaendert = [this] { update(); };
}

void Bild::paintEvent(QPaintEvent* /*event*/) {
  QPainter maler(this);
  maler.drawImage(QPoint(0, 0), flaeche_.bild());
}
