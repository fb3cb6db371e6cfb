// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include "datei/terminal.h"

namespace {

// A console answers for its mode; a file, a pipe or the NUL device does not.
bool istKonsole(DWORD welche) {
  DWORD modus = 0;
  const HANDLE griff = ::GetStdHandle(welche);
  return griff != nullptr && griff != INVALID_HANDLE_VALUE && ::GetConsoleMode(griff, &modus) != 0;
}

}  // namespace

bool amTerminal() {
  return istKonsole(STD_INPUT_HANDLE) && istKonsole(STD_ERROR_HANDLE);
}
