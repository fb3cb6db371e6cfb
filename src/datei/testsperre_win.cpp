// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include <QDir>
#include <QMutex>
#include <QSet>

#include "datei/testsperre.h"

// Windows locks a byte range for one handle, and the system lets go of it when the handle is
// closed or its program ends; a second handle of the same program is refused like any other, so
// this program's own locks are known from a list.
namespace {

QMutex eigeneMutex;
QSet<QString>& eigene() {
  static QSet<QString> pfade;
  return pfade;
}

// The first byte stands for the whole file; a lock may lie past its end.
constexpr DWORD gesperrteBytes = 1;

HANDLE oeffne(const QString& pfad, DWORD zugriff, DWORD wie) {
  // Deleting stays allowed, as on POSIX; a link or junction is not followed.
  return ::CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(pfad).utf16()), zugriff,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, wie,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool sperre(HANDLE griff) {
  OVERLAPPED ab{};
  return ::LockFileEx(griff, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, gesperrteBytes,
                      0, &ab) != 0;
}

void entsperre(HANDLE griff) {
  OVERLAPPED ab{};
  ::UnlockFileEx(griff, 0, gesperrteBytes, 0, &ab);
}

}  // namespace

Testsperre::~Testsperre() {
  loese();
}

bool Testsperre::halte(const QString& pfad) {
  loese();
  const HANDLE griff = oeffne(pfad, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
  if (griff == INVALID_HANDLE_VALUE) {
    return false;
  }
  if (!sperre(griff)) {
    ::CloseHandle(griff);
    return false;
  }
  griff_ = reinterpret_cast<qintptr>(griff);
  pfad_ = pfad;
  const QMutexLocker sperreEigene(&eigeneMutex);
  eigene().insert(pfad_);
  return true;
}

void Testsperre::loese() {
  if (griff_ == -1) {
    return;
  }
  {
    const QMutexLocker sperreEigene(&eigeneMutex);
    eigene().remove(pfad_);
  }
  ::CloseHandle(reinterpret_cast<HANDLE>(griff_));
  griff_ = -1;
  pfad_.clear();
}

// Windows cannot ask for a lock without taking it: the question takes it for a moment and gives
// it back at once.
bool Testsperre::vonAnderemGehalten(const QString& pfad) {
  {
    const QMutexLocker sperreEigene(&eigeneMutex);
    if (eigene().contains(pfad)) {
      return false;
    }
  }
  const HANDLE griff = oeffne(pfad, GENERIC_READ, OPEN_EXISTING);
  if (griff == INVALID_HANDLE_VALUE) {
    return false;  // never held since the file would be there
  }
  const bool frei = sperre(griff);
  const bool gehalten = !frei && ::GetLastError() == ERROR_LOCK_VIOLATION;
  if (frei) {
    entsperre(griff);
  }
  ::CloseHandle(griff);
  return gehalten;
}
