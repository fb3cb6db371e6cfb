// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include <QDir>

#include "datei/dateikennung.h"

namespace {

constexpr int bitsJeHaelfte = 32;

// The volume's serial number and the file's index on it name one file as device and inode do;
// opened without any right to its content, so that no program that holds it open is disturbed.
std::optional<Dateikennung> kennung(const QString& pfad, DWORD art) {
  const HANDLE griff =
      ::CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(pfad).utf16()), 0,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | art, nullptr);
  if (griff == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool gelesen = ::GetFileInformationByHandle(griff, &info) != 0;
  ::CloseHandle(griff);
  if (!gelesen) {
    return std::nullopt;
  }
  return Dateikennung{
      info.dwVolumeSerialNumber,
      (static_cast<quint64>(info.nFileIndexHigh) << bitsJeHaelfte) | info.nFileIndexLow};
}

}  // namespace

// A link or a junction is a file of its own; its target is not followed.
std::optional<Dateikennung> dateiKennung(const QString& pfad) {
  return kennung(pfad, FILE_FLAG_OPEN_REPARSE_POINT);
}

std::optional<Dateikennung> zielKennung(const QString& pfad) {
  return kennung(pfad, 0);
}
