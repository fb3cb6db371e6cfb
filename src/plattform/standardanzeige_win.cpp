// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include "plattform/standardanzeige.h"

// Windows shows a window on the desktop of the session, whatever DISPLAY says. Only a program
// started as a service has a window station that nobody sees: Qt opens its window there all the
// same, and the drill would wait, unseen, until it is killed.
QString fehlendeStandardAnzeige(bool) {
  USEROBJECTFLAGS merkmale{};
  HWINSTA station = ::GetProcessWindowStation();
  if (station != nullptr &&
      ::GetUserObjectInformationW(station, UOI_FLAGS, &merkmale, sizeof merkmale, nullptr) &&
      (merkmale.dwFlags & WSF_VISIBLE) == 0) {
    return QStringLiteral(
        "Das Übungsprogramm braucht eine Anzeige für sein Fenster, doch es läuft ohne sichtbaren "
        "Desktop (etwa als Dienst).");
  }
  return {};
}
