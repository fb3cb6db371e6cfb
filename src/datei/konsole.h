// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <cstdio>

// Writes all of `text` to `datei` (stdout or stderr) so that whoever reads it there sees the
// same letters, umlauts included, and says whether everything arrived: a console gets the
// letters themselves, a file or a pipe UTF-8 bytes. A full disk or a closed output shows only
// once the buffer is flushed, so it is flushed here.
bool schreibeText(std::FILE* datei, const QString& text);
