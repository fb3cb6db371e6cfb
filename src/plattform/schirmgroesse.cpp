// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/schirmgroesse.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Limits width and height separately: 1200 x 900 on a free area of 1366 x 728 becomes 1200 x 728;
// without a screen the wish stands.
QSize aufDemSchirm(QSize wunsch, const QWidget* eltern) {
  const QScreen* schirm = eltern != nullptr ? eltern->screen() : QGuiApplication::primaryScreen();
  return schirm != nullptr ? wunsch.boundedTo(schirm->availableGeometry().size()) : wunsch;
}
