// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArrayList>

// Replaces the running program with a fresh start of the same file, in the same process and
// with the current environment; `argumente` are the new argv, the program's name first. Call it
// once everything that ought to end properly has ended: no destructor runs any more. Returns
// only when the start failed, with the system's error number (errno) for the reason.
int starteNeu(const QByteArrayList& argumente);
