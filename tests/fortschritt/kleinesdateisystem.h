// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDir>
#include <QProcess>
#include <QString>

// A tiny tmpfs on a folder of the test's own, to make a disk full or read-only for real; root
// may write where permission bits forbid it, but not past a full or read-only mount. Mounting
// needs root (or the like); without it eingehaengt() is false and the test skips.
class KleinesDateisystem {
 public:
  KleinesDateisystem(const QString& ordner, const QString& groesse) : ordner_(ordner) {
    QDir().mkpath(ordner_);
    eingehaengt_ = fuehreAus({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                              QStringLiteral("size=") + groesse, QStringLiteral("tmpfs"), ordner_});
  }
  ~KleinesDateisystem() {
    if (eingehaengt_) {
      QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), ordner_});
    }
  }
  KleinesDateisystem(const KleinesDateisystem&) = delete;
  KleinesDateisystem& operator=(const KleinesDateisystem&) = delete;

  bool eingehaengt() const { return eingehaengt_; }
  bool nurLesen() {
    return fuehreAus({QStringLiteral("-o"), QStringLiteral("remount,ro"), ordner_});
  }

 private:
  static bool fuehreAus(const QStringList& argumente) {
    QProcess mount;
    mount.setProcessChannelMode(QProcess::MergedChannels);
    mount.start(QStringLiteral("mount"), argumente);
    return mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit &&
           mount.exitCode() == 0;
  }

  QString ordner_;
  bool eingehaengt_ = false;
};
