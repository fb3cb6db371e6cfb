// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <windows.h>

#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "datei/lesedatei.h"
#include "datei/windowsfehler.h"
#include "datei/windowsnamen.h"

namespace {

constexpr qint64 ersterSchritt = 4096;
constexpr int bitsJeHaelfte = 32;
// ReadFile takes a 32-bit count; a limit of gigabytes is read in pieces.
constexpr qint64 groessterHappen = 1 << 30;

class Griff {
 public:
  explicit Griff(HANDLE griff) : griff_(griff) {}
  ~Griff() {
    if (offen()) {
      ::CloseHandle(griff_);
    }
  }
  Griff(const Griff&) = delete;
  Griff& operator=(const Griff&) = delete;
  bool offen() const { return griff_ != INVALID_HANDLE_VALUE; }
  HANDLE griff() const { return griff_; }

 private:
  HANDLE griff_;
};

// Windows reports a file in place of a folder as a missing path; the reason is told as on
// POSIX, where it is "not a folder".
int fehlernummerBeimOeffnen(const QString& pfad) {
  const DWORD fehler = ::GetLastError();
  if (fehler == ERROR_PATH_NOT_FOUND || fehler == ERROR_DIRECTORY) {
    for (QFileInfo teil(QFileInfo(pfad).path()); !teil.isRoot() && teil.filePath() != u".";
         teil.setFile(teil.path())) {
      if (teil.isFile()) {
        return ENOTDIR;
      }
    }
  }
  return fehlernummerAusWindows(fehler);
}

Gelesen& systemFehler(Gelesen& gelesen) {
  return gelesen.scheitert(Gelesen::Fehler::system, letzterWindowsFehler());
}

// The kind of what is open, and the size of a regular file.
Gelesen::Fehler pruefeArt(HANDLE griff, qint64& groesse) {
  switch (::GetFileType(griff)) {
    case FILE_TYPE_DISK:
      break;
    case FILE_TYPE_PIPE:
      return Gelesen::Fehler::pipe;
    case FILE_TYPE_CHAR:
      return Gelesen::Fehler::geraet;
    default:
      return Gelesen::Fehler::keineDatei;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileInformationByHandle(griff, &info) == 0) {
    return Gelesen::Fehler::system;
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Gelesen::Fehler::ordner;
  }
  groesse = static_cast<qint64>((static_cast<quint64>(info.nFileSizeHigh) << bitsJeHaelfte) |
                                info.nFileSizeLow);
  return Gelesen::Fehler::keiner;
}

}  // namespace

Gelesen liesBegrenzt(const QString& pfad, qint64 grenze) {
  Gelesen gelesen;
  gelesen.grenze = grenze;
  if (istGeraetename(pfad)) {
    return gelesen.scheitert(Gelesen::Fehler::geraet);
  }
  // Others may go on writing, renaming or deleting the file while it is read, as on POSIX; a
  // link is followed to the file it leads to, as POSIX' stat() does.
  const Griff datei(::CreateFileW(windowsName(pfad).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!datei.offen()) {
    return gelesen.scheitert(Gelesen::Fehler::system, fehlernummerBeimOeffnen(pfad));
  }
  qint64 groesse = 0;
  if (const Gelesen::Fehler art = pruefeArt(datei.griff(), groesse);
      art == Gelesen::Fehler::system) {
    return systemFehler(gelesen);
  } else if (art != Gelesen::Fehler::keiner) {
    return gelesen.scheitert(art);
  }
  if (groesse > grenze) {
    return gelesen.scheitert(Gelesen::Fehler::zuGross);
  }

  // One byte more than the limit tells a file that grew past it from one that ends there.
  const qint64 hoechstens = grenze + 1;
  QByteArray& daten = gelesen.daten;
  daten.resize(std::min(std::max<qint64>(groesse, ersterSchritt - 1) + 1, hoechstens));
  qint64 gefuellt = 0;
  for (;;) {
    if (gefuellt == daten.size()) {
      if (gefuellt >= hoechstens) {
        return gelesen.scheitert(Gelesen::Fehler::zuGross);
      }
      daten.resize(std::min<qint64>(2 * daten.size(), hoechstens));
    }
    DWORD stueck = 0;
    const auto happen = static_cast<DWORD>(std::min(daten.size() - gefuellt, groessterHappen));
    if (::ReadFile(datei.griff(), daten.data() + gefuellt, happen, &stueck, nullptr) == 0) {
      return systemFehler(gelesen);
    }
    if (stueck == 0) {
      break;
    }
    gefuellt += stueck;
  }
  if (gefuellt > grenze) {
    return gelesen.scheitert(Gelesen::Fehler::zuGross);
  }
  daten.truncate(gefuellt);
  return gelesen;
}
