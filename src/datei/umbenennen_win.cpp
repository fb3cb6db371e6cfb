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
