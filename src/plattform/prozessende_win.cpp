// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "plattform/prozessende.h"

void beendeProzess(int status) {
  std::fflush(nullptr);
  ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(status));
  // Only if Windows refused to end it.
  std::_Exit(status);
}
