// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QDir;
class QTemporaryDir;

// Where a save dialog proposes its file: the home folder, or the working folder when there is
// none (HOME unset, empty or "/"), since the root folder takes nobody's files.
QDir vorschlagsOrdner();

// Without a home folder (hatHeimordner: HOME unset or empty on Linux) Qt takes "/" for it and
// would keep its settings, such as a file dialog's last folder, in "/.config" and caches in
// "/.cache", as root right in the root folder. From the construction on, before any
// QApplication, these go to a temporary folder of our own instead, removed with the object,
// which also gives the variables it set back as they were. With a home nothing changes.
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
  struct Vorher {
    const char* variable;
    std::optional<QByteArray> wert;
  };

  std::unique_ptr<QTemporaryDir> ordner;
  QList<Vorher> vorher;  // the variables set here, with their values before
};
