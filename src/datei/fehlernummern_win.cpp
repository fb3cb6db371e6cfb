// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "datei/fehlernummern.h"
#include "datei/windowsfehler.h"

namespace {

// The C library's numbers stop below this on Windows.
constexpr int hoechsteFehlernummer = 150;

// Windows' codes for what may happen to a file, and the C library's number for the same reason.
constexpr std::array<std::pair<DWORD, int>, 38> gleichwertige = {{
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_NETWORK_ACCESS_DENIED, EACCES},
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_SHARING_VIOLATION, EBUSY},
    {ERROR_USER_MAPPED_FILE, EBUSY},
    {ERROR_DELETE_PENDING, EBUSY},
    {ERROR_LOCK_VIOLATION, EAGAIN},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_INVALID_NAME, EINVAL},
    {ERROR_BAD_PATHNAME, EINVAL},
    {ERROR_INVALID_PARAMETER, EINVAL},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_NOT_SAME_DEVICE, EXDEV},
    {ERROR_CRC, EIO},
    {ERROR_READ_FAULT, EIO},
    {ERROR_WRITE_FAULT, EIO},
    {ERROR_IO_DEVICE, EIO},
    {ERROR_NOT_READY, ENODEV},
    {ERROR_DEV_NOT_EXIST, ENODEV},
    {ERROR_BAD_NETPATH, ENOTCONN},
    {ERROR_BAD_NET_NAME, ENOTCONN},
    {ERROR_NETNAME_DELETED, ENOTCONN},
    {ERROR_UNEXP_NET_ERR, ENOTCONN},
    {ERROR_NETWORK_UNREACHABLE, EHOSTUNREACH},
    {ERROR_SEM_TIMEOUT, ETIMEDOUT},
    {ERROR_BROKEN_PIPE, EPIPE},
    {ERROR_FILE_TOO_LARGE, EFBIG},
    {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
}};

// The text Qt shows for a code: the system's message in the system's language, without the
// line break at its end.
QString windowsText(DWORD code) {
  wchar_t* puffer = nullptr;
  const DWORD laenge = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&puffer),
      0, nullptr);
  QString text =
      laenge > 0 ? QString::fromWCharArray(puffer, static_cast<qsizetype>(laenge)) : QString();
  ::LocalFree(puffer);
  return text.trimmed();
}

bool passt(const QString& text, const QString& systemText) {
  return !systemText.isEmpty() && (text.compare(systemText, Qt::CaseInsensitive) == 0 ||
                                   text.endsWith(systemText, Qt::CaseInsensitive));
}

}  // namespace

int fehlernummerAusWindows(unsigned long windowsFehler) {
  for (const auto& [code, nummer] : gleichwertige) {
    if (code == windowsFehler) {
      return nummer;
    }
  }
  return static_cast<int>(windowsFehler);
}

int letzterWindowsFehler() {
  return fehlernummerAusWindows(::GetLastError());
}

int gemeinsameFehlernummer(int fehlernummer) {
  return fehlernummer;
}

int fehlernummerZuText(const QString& systemText) {
  const QString text = systemText.trimmed();
  // Qt takes most reasons from Windows, a few from the C library.
  for (const auto& [code, nummer] : gleichwertige) {
    if (passt(text, windowsText(code))) {
      return nummer;
    }
  }
  for (int nummer = 1; nummer < hoechsteFehlernummer; ++nummer) {
    const QString englisch = QString::fromLocal8Bit(std::strerror(nummer));
    if (!englisch.startsWith(QLatin1String("Unknown error")) && passt(text, englisch)) {
      return nummer;
    }
  }
  return 0;
}
