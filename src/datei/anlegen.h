// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// Folders and files for personal data, such as the pupils' progress, that only their owner may
// read: mode 0700 and 0600 on POSIX; on Windows the rights of the folder they are made in, which
// in the user's own profile (AppData) let in none but the owner and the administrators.

// One new folder, its parent already there; 0 when made or already there, else the error
// number.
int macheOrdner(const QString& ordner);

// A new empty file, never made through a link; 0 when made, EEXIST when something stands under
// the name, else the error number.
int macheLeereDatei(const QString& pfad);
