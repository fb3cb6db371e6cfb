// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArrayList>

// The exports of the command line, without a window:
//   --export DATEI.csv [--schueler NAME]   the progress as CSV
//   --moodle DATEI.xml [--nummer N] [--typen LISTE] [--varianten K]   a Moodle question bank
//   --klassenuebersicht DATEI.pdf EXPORT.csv… [--testnummer N] [--csv DATEI.csv]   the class
//                                            at a glance from the pupils' exports
bool istAusfuhr(const QByteArrayList& argumente);

// Returns the exit status: 0 done, 2 a wrong option or a file that cannot be written.
int ausfuhrProgramm(char* programmName, const QByteArrayList& argumente);
