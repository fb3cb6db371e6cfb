// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "datei/anlegen.h"

int macheOrdner(const QString& ordner) {
  return ::mkdir(QFile::encodeName(ordner).constData(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

int macheLeereDatei(const QString& pfad) {
  // O_EXCL fails on a link as on any name already taken.
  const int fd = ::open(QFile::encodeName(pfad).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    return errno;
  }
  ::close(fd);
  return 0;
}
