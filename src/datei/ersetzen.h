// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Whether someone can be asked before a file is replaced, and how: at a terminal the question
// goes to the screen and the answer comes from the keyboard.
struct Rueckfrage {
  bool amTerminal = false;
  // Shows the question and returns the line typed in reply, empty at the end of the input.
  std::function<QString(const QString& frage)> frage;
};

// The real one: a terminal when standard input and standard error both are one.
Rueckfrage terminalRueckfrage();

// Checks the files one command line writes together, before anything is written, and says why
// they must not be written, or nothing when they may:
// - each must be a name the system keeps as it is (no "?" or ":" on Windows);
// - no two of `ziele` may be the same file (a key written over its own worksheet);
// - none may be one of `geschuetzt` (the store and its companion files), not even with
//   `ersetzen`;
// - a name that is already taken (a file, or a symbolic link wherever it leads) is replaced only
//   with `ersetzen` or when the person at the terminal answers yes; Nein is the default, and
//   without a terminal the answer is no.
// Names under which no regular file can be written (a folder, a pipe) are left to the writer,
// which refuses them.
QString pruefeZiele(const QStringList& ziele, const QStringList& geschuetzt, bool ersetzen,
                    const Rueckfrage& rueckfrage);
