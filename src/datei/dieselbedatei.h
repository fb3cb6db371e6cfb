// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// Where a name really writes: absolute, its symbolic links followed, the last one too even when
// it leads to a file that is not there yet, and the links among its folders resolved.
QString aufgeloesterPfad(const QString& pfad);

// Whether writing `a` would change the file `b` names: by device and inode where both exist,
// else by their resolved paths, so that a link to a file not yet written counts as that file.
bool dieselbeDatei(const QString& a, const QString& b);
