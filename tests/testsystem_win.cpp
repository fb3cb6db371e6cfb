// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "testsystem.h"

namespace {

const QString keinDateisystemDing =
    QStringLiteral("Windows hat keine Pipes, Sockets oder Gerätedateien in seinen Ordnern.");

}  // namespace

QString machePipe(const QString&) {
  return keinDateisystemDing;
}

QString macheSteckdose(const QString&) {
  return keinDateisystemDing;
}

QString macheGeraet(const QString&) {
  return keinDateisystemDing;
}

QString macheVerweis(const QString& ziel, const QString& name) {
  constexpr DWORD ohneAdministrator = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  const QString nativ = QDir::toNativeSeparators(name);
  const DWORD art =
      (QFileInfo(ziel).isDir() ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | ohneAdministrator;
  if (::CreateSymbolicLinkW(reinterpret_cast<LPCWSTR>(nativ.utf16()),
                            reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(ziel).utf16()),
                            art) == 0) {
    return QStringLiteral(
               "Symbolische Verweise lassen sich hier nicht anlegen (Windows-Fehler %1).")
        .arg(::GetLastError());
  }
  // Wine says yes and makes nothing.
  if (::GetFileAttributesW(reinterpret_cast<LPCWSTR>(nativ.utf16())) == INVALID_FILE_ATTRIBUTES) {
    return QStringLiteral(
        "Dieses System meldet einen symbolischen Verweis als angelegt, legt "
        "aber keinen an (Wine).");
  }
  return {};
}

// A symbolic link or a junction is a reparse point; Windows has no pipes in its folders.
Eintragsart eintragsArt(const QString& pfad) {
  const DWORD merkmale =
      ::GetFileAttributesW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(pfad).utf16()));
  if (merkmale == INVALID_FILE_ATTRIBUTES) {
    return Eintragsart::fehlt;
  }
  if ((merkmale & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return Eintragsart::verweis;
  }
  if ((merkmale & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Eintragsart::ordner;
  }
  return (merkmale & FILE_ATTRIBUTE_DEVICE) != 0 ? Eintragsart::anderes : Eintragsart::datei;
}

QString nullGeraet() {
  return QStringLiteral("NUL");
}

namespace {

QString windowsFehler() {
  return QStringLiteral("Windows-Fehler %1").arg(::GetLastError());
}

bool setzeSchreibschutz(const QString& pfad, bool an) {
  const auto name = reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(pfad).utf16());
  const DWORD merkmale = ::GetFileAttributesW(name);
  return merkmale != INVALID_FILE_ATTRIBUTES &&
         ::SetFileAttributesW(name, an ? merkmale | FILE_ATTRIBUTE_READONLY
                                       : merkmale & ~FILE_ATTRIBUTE_READONLY) != 0;
}

// Whether a file renamed over a read-only one is refused here, tried on two files of its own
// beside `pfad`: Windows refuses, Wine run as root does not.
bool schuetztVorErsetzen(const QString& pfad) {
  const QString geschuetzt = pfad + QStringLiteral(".probe-fest");
  const QString neu = pfad + QStringLiteral(".probe-neu");
  QFile(geschuetzt).open(QIODevice::WriteOnly);
  QFile(neu).open(QIODevice::WriteOnly);
  setzeSchreibschutz(geschuetzt, true);
  const bool ersetzt =
      ::MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(neu).utf16()),
                    reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(geschuetzt).utf16()),
                    MOVEFILE_REPLACE_EXISTING) != 0;
  setzeSchreibschutz(geschuetzt, false);
  QFile::remove(geschuetzt);
  QFile::remove(neu);
  return !ersetzt;
}

}  // namespace

QString unveraenderlich(const QString& pfad, bool an) {
  if (an && !schuetztVorErsetzen(pfad)) {
    return QStringLiteral("Dieses System ersetzt auch schreibgeschützte Dateien (Wine als root).");
  }
  return setzeSchreibschutz(pfad, an) ? QString() : windowsFehler();
}
