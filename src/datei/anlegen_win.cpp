// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include <cerrno>

#include "datei/anlegen.h"
#include "datei/windowsfehler.h"
#include "datei/windowsnamen.h"

int macheOrdner(const QString& ordner) {
  if (::CreateDirectoryW(windowsName(ordner).c_str(), nullptr) != 0) {
    return 0;
  }
  const int fehlernummer = letzterWindowsFehler();
  return fehlernummer == EEXIST ? 0 : fehlernummer;
}

int macheLeereDatei(const QString& pfad) {
  // CREATE_NEW fails on a link or junction as on any name already taken.
  const HANDLE griff = ::CreateFileW(windowsName(pfad).c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (griff == INVALID_HANDLE_VALUE) {
    return letzterWindowsFehler();
  }
  ::CloseHandle(griff);
  return 0;
}
