// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include <QFileInfo>
#include <cerrno>

#include "datei/schreibrecht.h"
#include "datei/windowsfehler.h"
#include "datei/windowsnamen.h"

namespace {

// Opened with the right asked for and closed at once; Windows' locks belong to a handle, so
// SQLite's connections to the file keep theirs. Every other program may go on as before.
int darf(const QString& pfad, DWORD recht, DWORD art) {
  const HANDLE griff = ::CreateFileW(windowsName(pfad).c_str(), recht,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, art, nullptr);
  if (griff == INVALID_HANDLE_VALUE) {
    return letzterWindowsFehler();
  }
  ::CloseHandle(griff);
  return 0;
}

}  // namespace

int schreibHindernis(const QString& pfad) {
  const DWORD merkmale = ::GetFileAttributesW(windowsName(pfad).c_str());
  if (merkmale == INVALID_FILE_ATTRIBUTES) {
    return letzterWindowsFehler();
  }
  if ((merkmale & FILE_ATTRIBUTE_READONLY) != 0) {
    return EACCES;
  }
  if (const int fehlernummer = darf(pfad, FILE_WRITE_DATA, FILE_ATTRIBUTE_NORMAL);
      fehlernummer != 0) {
    return fehlernummer;
  }
  return darf(QFileInfo(pfad).absolutePath(), FILE_ADD_FILE, FILE_FLAG_BACKUP_SEMANTICS);
}
