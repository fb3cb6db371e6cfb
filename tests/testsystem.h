// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// What a test puts under a name that is no regular file, made the way the system it runs on
// allows. Each returns an empty string when it was made, else why not, for QSKIP: Windows has
// no pipes, sockets or device files in its folders.
QString machePipe(const QString& pfad);
QString macheSteckdose(const QString& pfad);
// A character device with /dev/null's numbers.
QString macheGeraet(const QString& pfad);

// A device every system has under a fixed name, that opening does no harm: /dev/null, NUL.
QString nullGeraet();

// A symbolic link `name` that leads to `ziel`, which need not exist; an empty string, or why
// not (Wine makes none, Windows only in developer mode or for an administrator).
QString macheVerweis(const QString& ziel, const QString& name);

// What stands under a name itself, a link not followed; a test's own look, apart from the
// program's.
enum class Eintragsart { fehlt, datei, ordner, verweis, pipe, anderes };
Eintragsart eintragsArt(const QString& pfad);

// Makes a file that not even the administrator replaces or renames (Linux' immutable flag,
// Windows' read-only attribute), or lets go of it again; an empty string, or why not.
QString unveraenderlich(const QString& pfad, bool an);
