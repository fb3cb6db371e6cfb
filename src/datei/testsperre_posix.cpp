// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QMutex>
#include <QSet>

#include "datei/testsperre.h"

// Locks of the open file, not of the process: a lock of the process would go with the first
// descriptor of the file any thread of ours closes, the one that only asked included.
namespace {

QMutex eigeneMutex;
QSet<QString>& eigene() {
  static QSet<QString> pfade;
  return pfade;
}

struct flock ganzeDatei(short art) {
  struct flock sperre {};
  sperre.l_type = art;
  sperre.l_whence = SEEK_SET;
  sperre.l_start = 0;
  sperre.l_len = 0;
  return sperre;
}

}  // namespace

Testsperre::~Testsperre() {
  loese();
}

bool Testsperre::halte(const QString& pfad) {
  loese();
  const int griff = ::open(QFile::encodeName(pfad).constData(),
                           O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (griff < 0) {
    return false;
  }
  struct flock sperre = ganzeDatei(F_WRLCK);
  if (::fcntl(griff, F_OFD_SETLK, &sperre) != 0) {
    ::close(griff);
    return false;
  }
  griff_ = griff;
  pfad_ = pfad;
  const QMutexLocker sperreEigene(&eigeneMutex);
  eigene().insert(pfad_);
  return true;
}

void Testsperre::loese() {
  if (griff_ < 0) {
    return;
  }
  {
    const QMutexLocker sperreEigene(&eigeneMutex);
    eigene().remove(pfad_);
  }
  ::close(static_cast<int>(griff_));
  griff_ = -1;
  pfad_.clear();
}

bool Testsperre::vonAnderemGehalten(const QString& pfad) {
  {
    const QMutexLocker sperreEigene(&eigeneMutex);
    if (eigene().contains(pfad)) {
      return false;
    }
  }
  const int griff =
      ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (griff < 0) {
    return false;  // never held since the file would be there
  }
  struct flock sperre = ganzeDatei(F_WRLCK);
  const bool gehalten = ::fcntl(griff, F_OFD_GETLK, &sperre) == 0 && sperre.l_type != F_UNLCK;
  ::close(griff);
  return gehalten;
}
