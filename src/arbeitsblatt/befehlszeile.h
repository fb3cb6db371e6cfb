// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArrayList>
#include <QString>
#include <optional>

#include "arbeitsblatt/arbeitsblatt.h"

// What the command line asks for. Without a --nummer a fresh number is drawn when the sheets
// are written.
struct Befehl {
  bool hilfe = false;
  QString datei;
  std::optional<int> nummer;
  Auftrag auftrag;
  bool ersetzen = false;  // existing files under the two names may be replaced without asking
  QString fehler;         // not empty: the command line was wrong, and this says what
};

// Reads the arguments after the program's name, as the bytes the program was given: a file
// name must come back to the same bytes when it is written.
Befehl leseBefehlszeile(const QByteArrayList& argumente);

QString hilfeText();

// Runs the command line without a window: writes the worksheets or prints the help. Qt starts
// only to set the sheets, offscreen whatever the environment asks for, and sees none of the
// arguments, just `programmName`. Neither name may be one of `geschuetzt` (the store's files),
// and an existing file is replaced only with "--ersetzen" or after a yes at the terminal.
// Returns the exit status: 0 done, 2 a wrong option, a file that cannot or must not be written
// or an output that does not take the text.
int befehlszeilenProgramm(char* programmName, const QByteArrayList& argumente,
                          const QStringList& geschuetzt = {});
