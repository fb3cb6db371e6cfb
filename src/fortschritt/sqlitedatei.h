// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

struct sqlite3_file;

namespace speicherintern {

// The bytes of a store's file, read through SQLite's own file layer rather than a descriptor of
// ours. Locks on a file belong to the process, and closing any descriptor of the file drops
// them all: a plain open() and close() of the store would take the write thread's locks away,
// and another program closing its connection would then think itself the last one, merge the
// log into the file and delete it while we go on writing into the deleted log. SQLite keeps its
// own descriptor open until its last lock on the file is gone.
//
// Links are not followed. Reading never changes the file.
class SqliteDatei {
 public:
  SqliteDatei() = default;
  ~SqliteDatei();
  SqliteDatei(const SqliteDatei&) = delete;
  SqliteDatei& operator=(const SqliteDatei&) = delete;

  // How the file is opened: for reading, or for taking the exclusive lock too (a lock for
  // writing needs the file open for writing; nothing is written).
  enum class Zugriff { lesen, sperren };

  // SQLite's result code (0 is success); the errno of a failed open in `systemFehler`.
  int oeffne(const QString& pfad, int& systemFehler, Zugriff zugriff = Zugriff::lesen);
  // The lock a connection takes before it deletes the log: it is granted only while no
  // connection, of this program or another, has the file open. Released by schliesse().
  bool sperreAllein();
  bool offen() const { return datei_ != nullptr; }
  // The file's length, or -1.
  qint64 groesse();
  // Up to `laenge` bytes from `stelle`; fewer at the end of the file, none on an error.
  QByteArray lies(qint64 stelle, qint64 laenge, int& systemFehler);
  void schliesse();

 private:
  std::unique_ptr<char[]> speicher_;  // the VFS's file object, of the size it asks for
  sqlite3_file* datei_ = nullptr;
  const char* name_ = nullptr;  // made by sqlite3_create_filename, alive as long as the file
  bool gesperrt_ = false;
};

}  // namespace speicherintern
