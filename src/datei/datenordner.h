// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// The folder for the user's own data, such as the pupils' progress: XDG_DATA_HOME when it names
// one, else the system's place for it (~/.local/share, the local AppData).
QString datenOrdner();
