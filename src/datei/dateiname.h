// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// Why the system cannot keep a file under exactly the name `pfad`, in German; empty if it can.
// Windows forbids < > : " | ? * and control characters in a name, and drops a dot or a space
// at its end: the file would be refused, land under another name, or after a colon in a hidden
// stream of another file. POSIX takes every name a command line can hold.
QString ungueltigerDateiname(const QString& pfad);
