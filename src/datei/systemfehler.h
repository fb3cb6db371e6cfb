// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// Why the system refused, in German, for a pupil or a teacher to read. The C library's own
// texts ("Permission denied") and Qt's, which are the same, never reach the user.
QString systemGrund(int fehlernummer);

// The same for a file that was to be read: missing rights are the rights to read it.
QString leseGrund(int fehlernummer);

// The German reason for a text Qt took from the system (QFile::errorString()): the system's
// text is looked up among the C library's own, so "No such file or directory" turns into the
// German for ENOENT. A text that is no system error comes back as it is.
QString deutscherGrund(const QString& systemText);
