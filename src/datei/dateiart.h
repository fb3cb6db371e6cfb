// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// What stands under a name itself, a symbolic link, a junction or a shortcut not followed.
enum class Dateiart { fehlt, gewoehnlich, ordner, verweis, anderes };

// `anderes` is a pipe, a device or a socket. A name that cannot be looked at counts as missing.
Dateiart dateiArt(const QString& pfad);
