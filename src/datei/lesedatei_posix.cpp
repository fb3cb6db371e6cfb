// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

#include "datei/lesedatei.h"

namespace {

// A file that says it is empty, as those under /proc do, is read in steps from this size on.
constexpr qint64 ersterSchritt = 4096;

Gelesen::Fehler artFehler(mode_t art) {
  if (S_ISREG(art)) {
    return Gelesen::Fehler::keiner;
  }
  if (S_ISDIR(art)) {
    return Gelesen::Fehler::ordner;
  }
  if (S_ISFIFO(art)) {
    return Gelesen::Fehler::pipe;
  }
  if (S_ISCHR(art) || S_ISBLK(art)) {
    return Gelesen::Fehler::geraet;
  }
  if (S_ISSOCK(art)) {
    return Gelesen::Fehler::socket;
  }
  return Gelesen::Fehler::keineDatei;
}

class Deskriptor {
 public:
  explicit Deskriptor(int fd) : fd_(fd) {}
  ~Deskriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Deskriptor(const Deskriptor&) = delete;
  Deskriptor& operator=(const Deskriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Whether what `status` describes may be read: a regular file no larger than the limit.
bool passt(const struct stat& status, Gelesen& gelesen) {
  if (const Gelesen::Fehler art = artFehler(status.st_mode); art != Gelesen::Fehler::keiner) {
    gelesen.scheitert(art);
    return false;
  }
  if (status.st_size > gelesen.grenze) {
    gelesen.scheitert(Gelesen::Fehler::zuGross);
    return false;
  }
  return true;
}

}  // namespace

Gelesen liesBegrenzt(const QString& pfad, qint64 grenze) {
  Gelesen gelesen;
  gelesen.grenze = grenze;
  const QByteArray name = QFile::encodeName(pfad);
  // The kind first, so that a device is not even opened; opening some has effects of its own.
  struct stat status {};
  if (::stat(name.constData(), &status) != 0) {
    return gelesen.scheitert(Gelesen::Fehler::system, errno);
  }
  if (!passt(status, gelesen)) {
    return gelesen;
  }
  // Without blocking, since a pipe put in the file's place since then would wait for a writer
  // for ever; what was opened is checked again.
  const Deskriptor datei(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (datei.fd() < 0) {
    return gelesen.scheitert(Gelesen::Fehler::system, errno);
  }
  if (::fstat(datei.fd(), &status) != 0) {
    return gelesen.scheitert(Gelesen::Fehler::system, errno);
  }
  if (!passt(status, gelesen)) {
    return gelesen;
  }
  // A regular file it is: a read may wait for the disk again, as on a network share.
  ::fcntl(datei.fd(), F_SETFL, ::fcntl(datei.fd(), F_GETFL) & ~O_NONBLOCK);

  // One byte more than the limit tells a file that grew past it from one that ends there.
  const qint64 hoechstens = grenze + 1;
  QByteArray& daten = gelesen.daten;
  daten.resize(std::min(std::max<qint64>(status.st_size, ersterSchritt - 1) + 1, hoechstens));
  qint64 gefuellt = 0;
  for (;;) {
    if (gefuellt == daten.size()) {
      if (gefuellt >= hoechstens) {
        return gelesen.scheitert(Gelesen::Fehler::zuGross);
      }
      daten.resize(std::min<qint64>(2 * daten.size(), hoechstens));
    }
    const ssize_t stueck =
        ::read(datei.fd(), daten.data() + gefuellt, static_cast<size_t>(daten.size() - gefuellt));
    if (stueck < 0 && errno == EINTR) {
      continue;
    }
    if (stueck < 0) {
      return gelesen.scheitert(Gelesen::Fehler::system, errno);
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
