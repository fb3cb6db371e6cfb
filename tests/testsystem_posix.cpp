// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "testsystem.h"

namespace {

constexpr unsigned nullHaupt = 1;
constexpr unsigned nullNeben = 3;

// errno still holds the reason only while no other library call has come between, so callers pass
// the result of the failing call straight in or call this before they clean up. With `gemacht`
// true errno is not looked at.
QString warum(bool gemacht) {
  return gemacht ? QString() : QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

// The temporary from encodeName lives until `warum` has returned, so freeing it cannot disturb
// errno. The process's umask still takes bits away from 0644.
QString machePipe(const QString& pfad) {
  return warum(::mkfifo(QFile::encodeName(pfad).constData(), 0644) == 0);
}

QString macheSteckdose(const QString& pfad) {
  const QByteArray name = QFile::encodeName(pfad);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  // `>=` rather than `>` keeps one byte for the closing zero, which the zeroed `adresse` already
  // supplies: with a sun_path of 108 bytes, a name of 107 fits and one of 108 is refused.
  if (name.size() >= static_cast<qsizetype>(sizeof adresse.sun_path)) {
    return QStringLiteral("Der Name ist zu lang für einen Socket.");
  }
  std::copy(name.begin(), name.end(), adresse.sun_path);
  const int steckdose = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool gebunden =
      ::bind(steckdose, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
  // Taken before the close, which may set errno itself. The name stays in the folder after the
  // socket is closed, since only unlinking removes it.
  const QString grund = warum(gebunden);
  ::close(steckdose);
  return grund;
}

// Making a device node takes a privilege that ordinary users lack; they get the system's refusal
// back as the reason.
QString macheGeraet(const QString& pfad) {
  return warum(::mknod(QFile::encodeName(pfad).constData(), S_IFCHR | 0644,
                       makedev(nullHaupt, nullNeben)) == 0);
}

QString macheVerweis(const QString& ziel, const QString& name) {
  return warum(QFile::link(ziel, name));
}

Eintragsart eintragsArt(const QString& pfad) {
  struct stat status {};
  // Any failure of lstat counts as `fehlt`, also a folder on the way that may not be searched.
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

Festhalter::~Festhalter() = default;

QString Festhalter::halte(const QString&) {
  return QStringLiteral(
      "Linux benennt eine Datei um und löscht sie, wer sie auch offen hält; festhalten lässt "
      "sie sich nur unter Windows.");
}

void Festhalter::loese() {}

QString nullGeraet() {
  return QStringLiteral("/dev/null");
}

QString unveraenderlich(const QString& pfad, bool an) {
  // Read-only, because an immutable file refuses to be opened for writing and the flag could then
  // not be taken off again. O_NONBLOCK keeps a pipe without a writer from blocking the open.
  const int datei = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK);
  if (datei < 0) {
    return warum(false);
  }
  int merkmale = 0;
  bool gesetzt = ::ioctl(datei, FS_IOC_GETFLAGS, &merkmale) == 0;
  if (gesetzt) {
    // Only this one bit changes; the flags read before are written back with it, as the call
    // replaces the whole set.
    merkmale = an ? merkmale | FS_IMMUTABLE_FL : merkmale & ~FS_IMMUTABLE_FL;
    gesetzt = ::ioctl(datei, FS_IOC_SETFLAGS, &merkmale) == 0;
  }
  const QString grund = warum(gesetzt);
  ::close(datei);
  return grund;
}

bool neustartImSelbenProzess() {
  return true;
}

QString ohneHeimMoeglich() {
  return {};
}

QString ohneAnzeigeMoeglich() {
  return {};
}

QString argumenteAlsBytesMoeglich() {
  return {};
}

// Only sends the signal and returns at once; waiting for the end is left to the caller.
QString beendeSitzung(QProcess& programm) {
  programm.terminate();
  return {};
}

QByteArray eintragsAngaben(const QString& pfad) {
  const QByteArray name = QFile::encodeName(pfad);
  struct stat status {};
  if (::lstat(name.constData(), &status) != 0) {
    return "(fehlt)";
  }
  // The mode in octal, with the setuid, setgid and sticky bits, then a space and the content: a
  // file of mode 0644 holding "ab" gives "644 ab", a folder of mode 0755 just "755 ".
  QByteArray angaben = QByteArray::number(status.st_mode & 07777, 8) + ' ';
  if (S_ISLNK(status.st_mode)) {
    char ziel[4096];
    const ssize_t laenge = ::readlink(name.constData(), ziel, sizeof ziel);
    // readlink writes no closing zero, so the length has to come from its result; a failure (-1)
    // counts as an empty target.
    angaben += QByteArray(ziel, laenge > 0 ? static_cast<qsizetype>(laenge) : 0);
  } else if (S_ISREG(status.st_mode)) {
    QFile datei(pfad);
    angaben += datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("(unlesbar)");
  }
  return angaben;
}

namespace {

constexpr int terminalFristMs = 60000;

// Everything the program writes to the terminal until it closes it, which reads as EIO.
QByteArray liesBisZumEnde(int terminal, pid_t kind) {
  QByteArray aus;
  for (;;) {
    pollfd wache{terminal, POLLIN, 0};
    // The limit begins anew with each wait, so it bounds silence, not the whole run. Killing the
    // child here is what lets the caller's waitpid return; the output read so far is kept.
    if (::poll(&wache, 1, terminalFristMs) <= 0) {
      ::kill(kind, SIGKILL);
      return aus;
    }
    char puffer[4096];
    const ssize_t gelesen = ::read(terminal, puffer, sizeof puffer);
    if (gelesen > 0) {
      aus.append(puffer, gelesen);
    } else if (gelesen == 0 || errno != EINTR) {
      return aus;
    }
  }
}

}  // namespace

QString imTerminal(const QString& programm, const QStringList& argumente, const QString& ordner,
                   const QStringList& umgebung, const QByteArray& eingabe, Terminallauf& lauf) {
  // Everything the child needs is made before the fork, which may only call async-safe functions.
  QByteArrayList teile{QFile::encodeName(programm)};
  for (const QString& argument : argumente) {
    teile << QFile::encodeName(argument);
  }
  // These pointers reach into the byte arrays of `teile`, which must neither change nor go away
  // before the fork. The same holds for `envp` and `variablen`.
  std::vector<char*> argv;
  for (QByteArray& teil : teile) {
    argv.push_back(teil.data());
  }
  argv.push_back(nullptr);
  QByteArrayList variablen;
  for (const QString& variable : umgebung) {
    variablen << variable.toUtf8();
  }
  std::vector<char*> envp;
  for (QByteArray& variable : variablen) {
    envp.push_back(variable.data());
  }
  envp.push_back(nullptr);
  const QByteArray ort = QFile::encodeName(ordner);
  int terminal = -1;
  // The child gets the terminal as input, output and error output, the parent its other end in
  // `terminal`. With the default settings the terminal echoes `eingabe` and turns "\n" into
  // "\r\n", and both show in `lauf.aus`.
  const pid_t kind = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (kind == 0) {
    // The folder changes first, so a relative program path is resolved from `ordner`; execve does
    // not search PATH. If either step fails, the caller sees status 127 and no reason for a skip.
    if (::chdir(ort.constData()) == 0) {
      ::execve(argv[0], argv.data(), envp.data());
    }
    ::_exit(127);
  }
  if (kind < 0) {
    return warum(false);
  }
  lauf = {};
  // A short write counts as failure: the child is killed, `aus` stays empty and the status becomes
  // -1.
  if (::write(terminal, eingabe.constData(), static_cast<size_t>(eingabe.size())) ==
      eingabe.size()) {
    lauf.aus = liesBisZumEnde(terminal, kind);
  } else {
    ::kill(kind, SIGKILL);
  }
  int status = 0;
  ::waitpid(kind, &status, 0);
  ::close(terminal);
  lauf.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return {};
}

QString ohneLinuxWerkzeug(const QString&) {
  return {};
}

// Handing the returned value back in restores the earlier mask.
int setzeRechtemaske(int maske) {
  return static_cast<int>(::umask(static_cast<mode_t>(maske)));
}

QString posixRechte(const QString& pfad, int& rechte) {
  struct stat status {};
  // Unlike `eintragsArt`, this follows a link and reports its target. On failure `rechte` keeps
  // its old value.
  if (::stat(QFile::encodeName(pfad).constData(), &status) != 0) {
    return warum(false);
  }
  rechte = static_cast<int>(status.st_mode & 0777);
  return {};
}

QString heimAusHome() {
  return {};
}

QString druckdialogOhneDrucker() {
  return {};
}

QString nurFuerDenBesitzer(const QString& pfad) {
  struct stat status {};
  if (::stat(QFile::encodeName(pfad).constData(), &status) != 0) {
    return warum(false);
  }
  const unsigned erwartet = S_ISDIR(status.st_mode) ? 0700 : 0600;
  const unsigned rechte = status.st_mode & 0777;
  // The rights must match exactly, so a file of mode 0400 is turned down as well as one of 0644,
  // which reads "Rechte 0644 statt 0600".
  return rechte == erwartet ? QString()
                            : QStringLiteral("Rechte %1 statt %2")
                                  .arg(rechte, 4, 8, QLatin1Char('0'))
                                  .arg(erwartet, 4, 8, QLatin1Char('0'));
}

QString standardDatenordner() {
  // homePath follows HOME, so a test that changes HOME moves this folder too.
  return QDir::homePath() + QStringLiteral("/.local/share");
}

QString schreibrechtSperrt() {
  return ::geteuid() == 0 ? QStringLiteral("Als root schützen Rechte nicht vor dem Schreiben.")
                          : QString();
}
