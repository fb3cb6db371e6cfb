// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

class QFileDevice;

// What Qt's file classes leave to the system for a file they hold open; each returns 0 or the
// error number of its failure.

// Only the file's owner may read and write it from now on.
int nurFuerBesitzer(QFileDevice& datei);

// What was written is on the disk once this returns. A file system that cannot say so counts as
// done; one that finds the disk full now says so.
int aufDieFestplatte(QFileDevice& datei);
