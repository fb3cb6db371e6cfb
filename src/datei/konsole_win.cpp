// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <io.h>
#include <windows.h>

#include <QByteArray>
#include <QChar>

#include "datei/konsole.h"

namespace {

// Longer pieces a console may refuse for lack of memory.
constexpr qsizetype konsolenStueck = 8192;

// The console behind a stream, or nothing for a file, a pipe or NUL, which have no mode.
HANDLE konsoleVon(std::FILE* datei) {
  const auto griff = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(datei)));
  DWORD modus = 0;
  if (griff == INVALID_HANDLE_VALUE || griff == nullptr || ::GetConsoleMode(griff, &modus) == 0) {
    return nullptr;
  }
  return griff;
}

// A console shows bytes in its own code page (850 in a German cmd.exe), which has other
// umlauts than UTF-8; its wide function takes the letters themselves.
bool schreibeInKonsole(HANDLE konsole, const QString& text) {
  const auto* zeichen = reinterpret_cast<const wchar_t*>(text.utf16());
  qsizetype rest = text.size();
  while (rest > 0) {
    DWORD geschrieben = 0;
    qsizetype stueck = qMin(rest, konsolenStueck);
    // A letter beyond the first 65536 is two halves, which go together.
    if (stueck < rest && QChar::isHighSurrogate(zeichen[stueck - 1])) {
      --stueck;
    }
    if (::WriteConsoleW(konsole, zeichen, static_cast<DWORD>(stueck), &geschrieben, nullptr) == 0 ||
        geschrieben == 0) {
      return false;
    }
    zeichen += geschrieben;
    rest -= geschrieben;
  }
  return true;
}

}  // namespace

// A file or a pipe gets UTF-8, as on Linux; the stream's text mode ends its lines with "\r\n".
bool schreibeText(std::FILE* datei, const QString& text) {
  // What the stream still holds comes first.
  if (std::fflush(datei) != 0) {
    return false;
  }
  if (const HANDLE konsole = konsoleVon(datei)) {
    return schreibeInKonsole(konsole, text);
  }
  const QByteArray bytes = text.toUtf8();
  const bool ganz = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), datei) ==
                    static_cast<size_t>(bytes.size());
  return std::fflush(datei) == 0 && ganz && std::ferror(datei) == 0;
}
