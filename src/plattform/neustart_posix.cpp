// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/neustart.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

int starteNeu(const QByteArrayList& argumente) {
  std::vector<char*> argv;
  argv.reserve(static_cast<std::size_t>(argumente.size()) + 1);
  for (const QByteArray& argument : argumente) {
    argv.push_back(const_cast<char*>(argument.constData()));
  }
  argv.push_back(nullptr);
  // What is still buffered would be lost with the old program.
  std::fflush(stdout);
  std::fflush(stderr);
  // The file that runs now, even if it was moved or replaced meanwhile by an update.
  ::execv("/proc/self/exe", argv.data());
  return errno;
}
