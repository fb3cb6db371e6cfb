// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/sqlitedatei.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace speicherintern {

// Drives SQLite's default VFS directly, without a database connection, to open a file, read ranges
// of it and lock it. oeffne() comes first and drops whatever was open before, so one object can
// serve several files in turn. The other methods go by datei_, which points into speicher_ and is
// set only while a file is open. schliesse() undoes it all and may be called repeatedly.
SqliteDatei::~SqliteDatei() {
  schliesse();
}

int SqliteDatei::oeffne(const QString& pfad, int& systemFehler, Zugriff zugriff) {
  schliesse();
  systemFehler = 0;
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  if (vfs == nullptr) {
    return SQLITE_ERROR;
  }
  const QByteArray voll = QFileInfo(pfad).absoluteFilePath().toUtf8();
  // A VFS may look for URI parameters behind a main database's name, so a plain C string will not
  // do.
  name_ = sqlite3_create_filename(voll.constData(), "", "", 0, nullptr);
  if (name_ == nullptr) {
    return SQLITE_NOMEM;
  }
  speicher_ = std::make_unique<char[]>(static_cast<std::size_t>(vfs->szOsFile));
  auto* datei = reinterpret_cast<sqlite3_file*>(speicher_.get());
  int art = 0;
  const int modus = zugriff == Zugriff::sperren ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  const int ergebnis =
      vfs->xOpen(vfs, name_, datei, modus | SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_NOFOLLOW, &art);
  if (ergebnis != SQLITE_OK) {
    systemFehler = vfs->xGetLastError != nullptr ? vfs->xGetLastError(vfs, 0, nullptr) : 0;
    // A file object that failed to open may still need closing if the VFS set its methods.
    if (datei->pMethods != nullptr) {
      datei->pMethods->xClose(datei);
    }
    speicher_.reset();
    sqlite3_free_filename(name_);
    name_ = nullptr;
    return ergebnis;
  }
  datei_ = datei;
  return SQLITE_OK;
}

qint64 SqliteDatei::groesse() {
  sqlite3_int64 laenge = 0;
  if (datei_ == nullptr || datei_->pMethods->xFileSize(datei_, &laenge) != SQLITE_OK) {
    return -1;
  }
  return laenge;
}

QByteArray SqliteDatei::lies(qint64 stelle, qint64 laenge, int& systemFehler) {
  systemFehler = 0;
  const qint64 gesamt = groesse();
  if (gesamt < 0 || laenge < 0 || stelle < 0) {
    systemFehler = EIO;
    return {};
  }
  // With 100 bytes in the file, 20 from 90 become 10; from 100 on the result is empty with
  // systemFehler still 0.
  const qint64 bis = std::min(gesamt, stelle + laenge);
  if (bis <= stelle) {
    return {};
  }
  QByteArray bytes(bis - stelle, '\0');
  const int ergebnis =
      datei_->pMethods->xRead(datei_, bytes.data(), static_cast<int>(bytes.size()), stelle);
  // A short read fills the rest with zeros and says so; the length was taken just before.
  if (ergebnis != SQLITE_OK && ergebnis != SQLITE_IOERR_SHORT_READ) {
    systemFehler = EIO;
    return {};
  }
  return bytes;
}

bool SqliteDatei::sperreAllein() {
  // The exclusive lock is reached only by way of the shared one. gesperrt_ records the shared one,
  // so schliesse() releases it even if the exclusive one was refused.
  gesperrt_ = datei_ != nullptr && datei_->pMethods->xLock(datei_, SQLITE_LOCK_SHARED) == SQLITE_OK;
  return gesperrt_ && datei_->pMethods->xLock(datei_, SQLITE_LOCK_EXCLUSIVE) == SQLITE_OK;
}

void SqliteDatei::schliesse() {
  if (datei_ != nullptr) {
    if (gesperrt_) {
      datei_->pMethods->xUnlock(datei_, SQLITE_LOCK_NONE);
      gesperrt_ = false;
    }
    datei_->pMethods->xClose(datei_);
    datei_ = nullptr;
  }
  // Freed only after xClose, which still works on the object in this buffer.
  speicher_.reset();
  if (name_ != nullptr) {
    sqlite3_free_filename(name_);
    name_ = nullptr;
  }
}

}  // namespace speicherintern
