// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "moodle/varianten.h"

// The worked solution with the solution window's drawing calls, at twice the sheet's size so
// that it stays sharp on a high-density screen, its text unsmoothed. `worte` receives the
// worked solution in words, line by line, as the solution window gives it to a screen reader.
QImage loesungsBild(const Variante& variante, QString& worte);

// The picture as PNG, pixel for pixel, in as few bits per pixel as its colours allow: two
// colours (the unsmoothed sheet) in one bit, gray levels in eight, up to 256 colours with a
// palette, more as they are. The same picture always gives the same bytes.
QByteArray pngDaten(const QImage& bild);
