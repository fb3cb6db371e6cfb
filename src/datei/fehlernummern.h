// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// The German reasons are written for the C library's error numbers; what a system has beyond
// them is brought to these here, one file per system.

// The number among those every system has that gives the same reason: a full quota is a full
// disk to a pupil, a stale network handle a lost connection. Others come back as they are.
int gemeinsameFehlernummer(int fehlernummer);

// The error number whose text the system gave Qt (QFile::errorString() ends with it), or 0 for
// a text that is none of the system's.
int fehlernummerZuText(const QString& systemText);
