// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
//
// Every test program's main, wrapped by the linker (--wrap=main): the status of the test's own
// main, then an end without the libraries' clean-up, as the program itself ends on Windows. The
// C++ runtime would otherwise run Qt's thread-local destructors after Qt is unloaded, and a
// test that showed a widget of the style would never end.
#include <windows.h>

#include <cstdio>

extern "C" int __real_main(int argc, char** argv);

extern "C" int __wrap_main(int argc, char** argv) {
  const int status = __real_main(argc, argv);
  std::fflush(nullptr);
  ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(status));
  return status;
}
