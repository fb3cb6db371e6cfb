// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "datei/schreibrecht.h"

// Asks access(), which judges by the process's real user id, first about the file and then about
// its absolute folder; the first refusal gives the number.
int schreibHindernis(const QString& pfad) {
  if (::access(QFile::encodeName(pfad).constData(), W_OK) != 0 ||
      ::access(QFile::encodeName(QFileInfo(pfad).absolutePath()).constData(), W_OK) != 0) {
    return errno;
  }
  return 0;
}
