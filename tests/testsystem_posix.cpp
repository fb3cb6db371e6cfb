// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "testsystem.h"

namespace {

constexpr unsigned nullHaupt = 1;
constexpr unsigned nullNeben = 3;

QString warum(bool gemacht) {
  return gemacht ? QString() : QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

QString machePipe(const QString& pfad) {
  return warum(::mkfifo(QFile::encodeName(pfad).constData(), 0644) == 0);
}

QString macheSteckdose(const QString& pfad) {
  const QByteArray name = QFile::encodeName(pfad);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  if (name.size() >= static_cast<qsizetype>(sizeof adresse.sun_path)) {
    return QStringLiteral("Der Name ist zu lang für einen Socket.");
  }
  std::copy(name.begin(), name.end(), adresse.sun_path);
  const int steckdose = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool gebunden =
      ::bind(steckdose, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
  const QString grund = warum(gebunden);
  ::close(steckdose);
  return grund;
}

QString macheGeraet(const QString& pfad) {
  return warum(::mknod(QFile::encodeName(pfad).constData(), S_IFCHR | 0644,
                       makedev(nullHaupt, nullNeben)) == 0);
}

QString macheVerweis(const QString& ziel, const QString& name) {
  return warum(QFile::link(ziel, name));
}

Eintragsart eintragsArt(const QString& pfad) {
  struct stat status {};
  if (::lstat(QFile::encodeName(pfad).constData(), &status) != 0) {
    return Eintragsart::fehlt;
  }
  if (S_ISREG(status.st_mode)) {
    return Eintragsart::datei;
  }
  if (S_ISDIR(status.st_mode)) {
    return Eintragsart::ordner;
  }
  if (S_ISLNK(status.st_mode)) {
    return Eintragsart::verweis;
  }
  return S_ISFIFO(status.st_mode) ? Eintragsart::pipe : Eintragsart::anderes;
}

QString nullGeraet() {
  return QStringLiteral("/dev/null");
}

QString unveraenderlich(const QString& pfad, bool an) {
  const int datei = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK);
  if (datei < 0) {
    return warum(false);
  }
  int merkmale = 0;
  bool gesetzt = ::ioctl(datei, FS_IOC_GETFLAGS, &merkmale) == 0;
  if (gesetzt) {
    merkmale = an ? merkmale | FS_IMMUTABLE_FL : merkmale & ~FS_IMMUTABLE_FL;
    gesetzt = ::ioctl(datei, FS_IOC_SETFLAGS, &merkmale) == 0;
  }
  const QString grund = warum(gesetzt);
  ::close(datei);
  return grund;
}
