// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QFont>
#include <QStringList>

// Faces of the windows, sized as the designer's points come out at 96 pixels per inch:
// 8 points give 11 pixels, 12 points 16. A face that is missing falls back to Liberation Sans,
// which has Arial's metrics.
inline QFont schrift(const QString& name, int pixel) {
  QFont font;
  font.setFamilies({name, QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel);
  return font;
}

constexpr int pixel8Punkt = 11;
constexpr int pixel12Punkt = 16;
