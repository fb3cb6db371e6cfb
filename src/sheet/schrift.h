// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QFont>
#include <QString>

// Faces of the windows and the sheet, sized as the designer's points come out at 96 pixels per
// inch: 8 points give 11 pixels, 12 points 16. A face the system lacks ("MS Sans Serif",
// usually "Arial") is replaced by Liberation Sans, which has Arial's metrics.
QFont schrift(const QString& name, int pixel);

// The same for what is drawn to be kept or printed (the solution sheet, its pictures, the
// worksheets), which must come out alike on every system: hinted only up and down, as
// fontconfig does by default on Linux, so that widths are the face's own wherever the font
// engine would otherwise round them to whole pixels (FreeType and GDI on Windows).
QFont blattschrift(const QString& name, int pixel);

constexpr int pixel8Punkt = 11;
constexpr int pixel12Punkt = 16;
