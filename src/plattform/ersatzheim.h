// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <memory>

class QTemporaryDir;

// Without a home folder (HOME unset or empty) Qt takes "/" for it and would keep its settings,
// such as a file dialog's last folder, in "/.config" and caches in "/.cache", as root right in
// the root folder. From the construction on, before any QApplication, these go to a temporary
// folder of our own instead, removed with the object. With a home nothing changes.
class Ersatzheim {
 public:
  Ersatzheim();
  ~Ersatzheim();
  Ersatzheim(const Ersatzheim&) = delete;
  Ersatzheim& operator=(const Ersatzheim&) = delete;

  // The temporary folder; empty with a home.
  QString pfad() const;
  // Removes the folder now, for an end that runs no destructors.
  void raeumeAuf();

 private:
  std::unique_ptr<QTemporaryDir> ordner;
};
