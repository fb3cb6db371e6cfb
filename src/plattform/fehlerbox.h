// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <exception>
#include <utility>

class QWidget;

// The standard error box: an error that leaves an event handler is shown with an OK button,
// the handler ends there and the program goes on.
void zeigeFehlerbox(QWidget* fenster, const std::exception& fehler);

// Wraps an event handler so that an error leaving it lands in the error box instead of
// unwinding through the toolkit.
template <class Objekt, class... Argumente>
auto handler(Objekt* objekt, void (Objekt::*methode)(Argumente...)) {
  return [objekt, methode](Argumente... argumente) {
    try {
      (objekt->*methode)(std::forward<Argumente>(argumente)...);
    } catch (const std::exception& fehler) {
      zeigeFehlerbox(objekt, fehler);
    }
  };
}
