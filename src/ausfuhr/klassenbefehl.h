// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArrayList>
#include <QStringList>

// The class overview from the command line, without a window:
//   --klassenuebersicht DATEI.pdf EXPORT.csv… [--testnummer N] [--csv DATEI.csv] [--ersetzen]
// Every argument that is no option is an export to read. Returns the exit status: 0 done, 2 a
// wrong option, nothing that could be read, a test number no pupil took, or a file that cannot
// or must not be written; then no file is written. Files left unread and damaged rows are
// named on stderr and in the overview, and the rest is read.
int klassenuebersichtProgramm(char* programmName, const QByteArrayList& argumente,
                              const QStringList& geschuetzt);
