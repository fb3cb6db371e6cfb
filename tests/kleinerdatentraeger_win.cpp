// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include <QElapsedTimer>
#include <QThread>
#include <cerrno>
#include <functional>
#include <string>

#include "kleinerdatentraeger.h"

// Windows mounts nothing on a folder this way. Under Wine, though, a Windows program can start
// Linux' own mount, and a full tmpfs then reaches the program the way a full disk reaches it on
// Windows: as ERROR_DISK_FULL from Wine's file layer. So the tests of a full or read-only disk
// run there too; on Windows itself the folder is only made, and the test skips.
namespace {

using UnixName = char*(CDECL*)(LPCWSTR);

// Wine's kernel32 tells the Linux name of a Windows path; Windows' has no such function.
UnixName unixNamensgeber() {
  const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) {
    return nullptr;
  }
  // Through void*: GetProcAddress's type is a placeholder for any function's.
  return reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(::GetProcAddress(kernel, "wine_get_unix_file_name")));
}

QByteArray unixName(const QString& ordner) {
  const UnixName namensgeber = unixNamensgeber();
  if (namensgeber == nullptr) {
    return {};
  }
  const QString nativ = QDir::toNativeSeparators(QDir(ordner).absolutePath());
  char* name = namensgeber(reinterpret_cast<LPCWSTR>(nativ.utf16()));
  if (name == nullptr) {
    return {};
  }
  const QByteArray ergebnis(name);
  ::HeapFree(::GetProcessHeap(), 0, name);
  return ergebnis;
}

// The tmpfs's size, as Wine reports it for the folder, shows that it is mounted.
bool eingehaengt(const QString& ordner, int kilobyte) {
  ULARGE_INTEGER frei{};
  ULARGE_INTEGER gesamt{};
  const QString nativ = QDir::toNativeSeparators(ordner) + u'\\';
  return ::GetDiskFreeSpaceExW(reinterpret_cast<LPCWSTR>(nativ.utf16()), &frei, &gesamt, nullptr) !=
             0 &&
         gesamt.QuadPart == static_cast<ULONGLONG>(kilobyte) * 1024;
}

// Whether a file can be made in the folder; the probe goes again at once.
bool beschreibbar(const QString& ordner) {
  QFile probe(QDir(ordner).filePath(QStringLiteral(".probe")));
  const bool offen = probe.open(QIODevice::WriteOnly);
  if (offen) {
    probe.close();
    probe.remove();
  }
  return offen;
}

// Runs a Linux shell command. Wine does not wait for a Linux child, so the caller waits for
// its effect instead.
bool linuxBefehl(const QByteArray& befehl) {
  // One argument for sh, its own quotes escaped as Windows' command line wants them.
  const QString argument = QString::fromUtf8(befehl).replace(u'"', QStringLiteral("\\\""));
  std::wstring zeile = L"Z:\\bin\\sh -c \"" + argument.toStdWString() + L"\"";
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION prozess{};
  if (::CreateProcessW(nullptr, zeile.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                       nullptr, &start, &prozess) == 0) {
    return false;
  }
  ::CloseHandle(prozess.hThread);
  ::CloseHandle(prozess.hProcess);
  return true;
}

bool warteAuf(const std::function<bool()>& bedingung) {
  constexpr int fristMs = 5000;
  QElapsedTimer uhr;
  uhr.start();
  while (!bedingung()) {
    if (uhr.elapsed() > fristMs) {
      return false;
    }
    QThread::msleep(10);
  }
  return true;
}

QByteArray inAnfuehrung(const QByteArray& pfad) {
  return '\'' + QByteArray(pfad).replace('\'', "'\\''") + '\'';
}

}  // namespace

KleinerDatentraeger::KleinerDatentraeger(const QString& ordner, int kilobyte) : ordner_(ordner) {
  if (!QDir().mkpath(ordner)) {
    return;
  }
  const QByteArray linux = unixName(ordner);
  if (linux.isEmpty()) {
    return;
  }
  const QByteArray groesse = "size=" + QByteArray::number(kilobyte) + 'k';
  bereit_ = linuxBefehl("mount -t tmpfs -o " + groesse + " tmpfs " + inAnfuehrung(linux)) &&
            warteAuf([&] { return eingehaengt(ordner, kilobyte); });
  kilobyte_ = kilobyte;
}

KleinerDatentraeger::~KleinerDatentraeger() {
  if (!bereit_) {
    return;
  }
  const QByteArray linux = unixName(ordner_);
  // The mount table names the folder with its links resolved.
  if (linuxBefehl("umount -l \"$(realpath " + inAnfuehrung(linux) + ")\"")) {
    warteAuf([&] { return !eingehaengt(ordner_, kilobyte_); });
  }
}

bool KleinerDatentraeger::nurLesen() {
  if (!bereit_) {
    return false;
  }
  const QByteArray linux = unixName(ordner_);
  return linuxBefehl("mount -o remount,ro \"$(realpath " + inAnfuehrung(linux) + ")\"") &&
         warteAuf([&] { return !beschreibbar(ordner_); });
}

// A small disk is there only under Wine.
int KleinerDatentraeger::schreibschutzFehler() const {
  return EACCES;
}
