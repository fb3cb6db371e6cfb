// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <io.h>
#include <windows.h>

#include <QFileDevice>

#include "datei/offenedatei.h"
#include "datei/windowsfehler.h"

// A new file takes the rights of its folder, and the user's own folders (the profile, AppData)
// let in none but their owner and the administrators; a file in a shared folder is meant to be
// shared.
int nurFuerBesitzer(QFileDevice&) {
  return 0;
}

int aufDieFestplatte(QFileDevice& datei) {
  // Qt's handle() on Windows is a C library descriptor over Windows' own handle.
  const auto griff = reinterpret_cast<HANDLE>(::_get_osfhandle(datei.handle()));
  if (griff == INVALID_HANDLE_VALUE) {
    return EBADF;
  }
  if (::FlushFileBuffers(griff) != 0) {
    return 0;
  }
  // A pipe or a console cannot be flushed, and needs not.
  const DWORD fehler = ::GetLastError();
  return fehler == ERROR_INVALID_HANDLE || fehler == ERROR_INVALID_FUNCTION
             ? 0
             : fehlernummerAusWindows(fehler);
}
