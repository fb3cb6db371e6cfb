// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

class QCoreApplication;

// A request to end from outside (SIGTERM at logout or from kill, SIGINT from Ctrl+C, SIGHUP
// when the terminal goes) ends the event loop with 128 plus the signal's number, as a shell
// reports it, so that the program still ends its own way: windows gone, temporary folder
// removed. Caught from the construction on, acted on in the event loop of the application
// given to `verbinde`. One at a time; a signal ignored at the start stays ignored. A log-off or
// shut-down is held until the program has ended that way and its process with it
// (beendeProzess): Windows ends a program the moment it has answered the session's end.
class Endesignale {
 public:
  Endesignale();
  ~Endesignale();
  Endesignale(const Endesignale&) = delete;
  Endesignale& operator=(const Endesignale&) = delete;

  void verbinde(QCoreApplication& anwendung);
};
