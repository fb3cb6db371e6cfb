// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// Why the platform Qt picks by itself, with neither "-platform" nor QT_QPA_PLATFORM, has no
// display to show a window on; empty when it may have one. `mitDisplayOption`: "-display" was
// given.
QString fehlendeStandardAnzeige(bool mitDisplayOption);
