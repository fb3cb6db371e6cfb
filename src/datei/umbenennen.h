// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// Renames a file in one step on the same disk, replacing one under the new name as POSIX'
// rename() does, and never by copying it and deleting the old one, as QFile::rename() does
// where renaming fails. 0, or the error number: EXDEV for another disk; on Windows EBUSY while
// another program holds the file open without letting it be renamed.
int benenneUm(const QString& von, const QString& nach);

// Whether a file this program holds open may be renamed. POSIX renames the name and leaves the
// open file as it is; Windows refuses while any handle of it, of this program or another, was
// opened without leave to delete it, and SQLite opens its files that way.
bool offeneDateiUmbenennbar();

// Whether another program holds the file open so that it may be neither renamed nor replaced:
// a spreadsheet with the CSV open, say. Never on POSIX, which replaces a file whatever holds it.
bool vonAnderemGehalten(const QString& pfad);
