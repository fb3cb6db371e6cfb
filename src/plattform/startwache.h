// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// Qt ends with an abort and a core dump when its platform plugin finds no display or is missing.
// While a Startwache stands, such an end prints `meldung` in German and ends the program with
// the status 2, after `aufraeumen` (for what no destructor will remove any more). Qt's warnings
// before it still go out as always. One at a time.
class Startwache {
 public:
  explicit Startwache(const QString& meldung, std::function<void()> aufraeumen = {});
  ~Startwache();
  Startwache(const Startwache&) = delete;
  Startwache& operator=(const Startwache&) = delete;

 private:
  QtMessageHandler vorher = nullptr;
};
