// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/standardanzeige.h"

#include <QtGlobal>

// Qt picks xcb by DISPLAY and Wayland by WAYLAND_DISPLAY or the session type.
QString fehlendeStandardAnzeige(bool mitDisplayOption) {
  const bool mitX = !qEnvironmentVariableIsEmpty("DISPLAY") || mitDisplayOption;
  const bool mitWayland =
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
  if (!mitX && !mitWayland) {
    return QStringLiteral(
        "Das Übungsprogramm braucht eine Anzeige für sein Fenster, doch weder DISPLAY noch "
        "WAYLAND_DISPLAY nennt eine.");
  }
  return {};
}
