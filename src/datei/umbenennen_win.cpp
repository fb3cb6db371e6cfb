// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include "datei/umbenennen.h"
#include "datei/windowsfehler.h"
#include "datei/windowsnamen.h"

// Without MOVEFILE_COPY_ALLOWED Windows renames or refuses; WRITE_THROUGH returns only once the
// new name is on the disk.
int benenneUm(const QString& von, const QString& nach) {
  return ::MoveFileExW(windowsName(von).c_str(), windowsName(nach).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0
             ? 0
             : letzterWindowsFehler();
}

bool offeneDateiUmbenennbar() {
  return false;
}

// Asking for the right to delete it, and sharing everything ourselves, is refused exactly when
// a handle opened without leave to delete is open.
bool vonAnderemGehalten(const QString& pfad) {
  const HANDLE griff = ::CreateFileW(
      windowsName(pfad).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (griff != INVALID_HANDLE_VALUE) {
    ::CloseHandle(griff);
    return false;
  }
  return ::GetLastError() == ERROR_SHARING_VIOLATION;
}
