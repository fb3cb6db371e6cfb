// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include "datei/dateiart.h"
#include "datei/windowsnamen.h"

// The attributes are read from the folder's entry; nothing is opened, a device neither.
Dateiart dateiArt(const QString& pfad) {
  if (istGeraetename(pfad)) {
    return Dateiart::anderes;
  }
  const DWORD merkmale = ::GetFileAttributesW(windowsName(pfad).c_str());
  if (merkmale == INVALID_FILE_ATTRIBUTES) {
    return Dateiart::fehlt;
  }
  if ((merkmale & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return Dateiart::verweis;
  }
  if ((merkmale & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Dateiart::ordner;
  }
  return (merkmale & FILE_ATTRIBUTE_DEVICE) != 0 ? Dateiart::anderes : Dateiart::gewoehnlich;
}
