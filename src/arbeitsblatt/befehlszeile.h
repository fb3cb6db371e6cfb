// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "arbeitsblatt/arbeitsblatt.h"

// What the command line asks for. Without a --nummer a fresh number is drawn when the sheets
// are written.
struct Befehl {
  bool hilfe = false;
  QString datei;
  std::optional<int> nummer;
  Auftrag auftrag;
  QString fehler;  // not empty: the command line was wrong, and this says what
};

// Reads the arguments after the program's name.
Befehl leseBefehlszeile(const QStringList& argumente);

QString hilfeText();

// Runs the command line without a window: writes the worksheets or prints the help. Returns
// the exit status: 0 done, 2 a wrong option or a file that cannot be written.
int befehlszeilenProgramm(int argc, char* argv[]);
