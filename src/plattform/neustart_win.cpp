// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <process.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "plattform/neustart.h"
#include "plattform/prozessende.h"

namespace {

constexpr DWORD laengsterPfad = 32768;

// One argument as the C library of the new program splits its command line again: in quotes
// when it holds a space, a tab or a quote, with each quote and the backslashes before it escaped.
std::wstring angefuehrt(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring ergebnis = L"\"";
  std::size_t rueckstriche = 0;
  for (const wchar_t zeichen : argument) {
    if (zeichen == L'\\') {
      ++rueckstriche;
      continue;
    }
    ergebnis.append(zeichen == L'"' ? 2 * rueckstriche + 1 : rueckstriche, L'\\');
    rueckstriche = 0;
    ergebnis += zeichen;
  }
  ergebnis.append(2 * rueckstriche, L'\\');
  return ergebnis + L'"';
}

}  // namespace

// Windows cannot put a new program into a running process: this one starts the same file anew,
// with its standard handles and console, waits for it and ends with its status, so that whoever
// started it sees one program from start to end.
int starteNeu(const QByteArrayList& argumente) {
  std::wstring programm(laengsterPfad, L'\0');
  const DWORD laenge = ::GetModuleFileNameW(nullptr, programm.data(), laengsterPfad);
  if (laenge == 0 || laenge >= laengsterPfad) {
    return ENOENT;
  }
  programm.resize(laenge);
  std::vector<std::wstring> teile;
  teile.reserve(static_cast<std::size_t>(argumente.size()));
  for (const QByteArray& argument : argumente) {
    teile.push_back(angefuehrt(QString::fromLocal8Bit(argument).toStdWString()));
  }
  std::vector<const wchar_t*> argv;
  for (const std::wstring& teil : teile) {
    argv.push_back(teil.c_str());
  }
  argv.push_back(nullptr);
  std::fflush(stdout);
  std::fflush(stderr);
  const intptr_t status = ::_wspawnv(_P_WAIT, programm.c_str(), argv.data());
  if (status == -1) {
    return errno;
  }
  // As the program itself ends: the C library's exit would hang in Qt's clean-up.
  beendeProzess(static_cast<int>(status));
}
