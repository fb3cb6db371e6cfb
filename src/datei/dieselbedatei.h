// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// Where a name really writes: absolute, its symbolic links followed, the last one too even when
// it leads to a file that is not there yet, and the links among its folders resolved.
QString aufgeloesterPfad(const QString& pfad);

// The name as a user sees it, „blatt.pdf“, and for a symbolic link also the file that would
// really change: „blatt.pdf“ (ein Verweis auf „/anderswo/echt.pdf“). `gezeigt` is the name to
// show, the path itself or only its last part.
QString nameMitZiel(const QString& pfad, const QString& gezeigt);

// Whether writing `a` would change the file `b` names: by device and inode where both exist,
// else by their resolved paths, so that a link to a file not yet written counts as that file.
bool dieselbeDatei(const QString& a, const QString& b);
