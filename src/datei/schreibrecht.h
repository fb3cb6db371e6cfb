// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// Why the existing file `pfad` cannot be written, or its folder take new files beside it (the
// journal, a copy): the error number, or 0 when both may be written. Asks the system without
// writing, and without opening the file where an open file would matter to others: on POSIX a
// descriptor closed would drop the locks of SQLite's connections to the file.
int schreibHindernis(const QString& pfad);
