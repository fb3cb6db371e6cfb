// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <sys/stat.h>
#include <unistd.h>

#include <QFileDevice>
#include <cerrno>

#include "datei/offenedatei.h"

// Both functions work on the descriptor behind Qt's handle(), so the file must be open, and each
// reads errno directly after its failed call.
int nurFuerBesitzer(QFileDevice& datei) {
  return ::fchmod(datei.handle(), S_IRUSR | S_IWUSR) == 0 ? 0 : errno;
}

int aufDieFestplatte(QFileDevice& datei) {
  if (::fsync(datei.handle()) == 0 || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
    return 0;
  }
  return errno;
}
