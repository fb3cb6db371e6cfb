// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QFont>
#include <QString>

// Faces of the windows and the sheet, sized as the designer's points come out at 96 pixels per
// inch: 8 points give 11 pixels, 12 points 16. A face the system lacks ("MS Sans Serif",
// usually "Arial") is replaced by Liberation Sans, which has Arial's metrics.
QFont schrift(const QString& name, int pixel);

constexpr int pixel8Punkt = 11;
constexpr int pixel12Punkt = 16;
