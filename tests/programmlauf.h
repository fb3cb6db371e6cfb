// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArrayList>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// How a run of the real program ended: status -1 when it crashed or did not end in a minute.
struct Lauf {
  int status = -1;
  QString aus;
  QString fehler;
};

// The caller's environment without any display, so that nothing depends on the machine's, and
// without the tests' leave for the drill to run unseen.
inline QProcessEnvironment ohneAnzeige() {
  QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
  for (const char* name :
       {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM",
        "PROZENTTRAINER_UNSICHTBAR", "PROZENTTRAINER_QT_MELDUNGEN", "QT_LOGGING_RULES"}) {
    umgebung.remove(QLatin1String(name));
  }
  return umgebung;
}

// Windows ends each line of a program's text output with a carriage return too; the lines
// are compared as on Linux.
inline QString zeilen(const QByteArray& ausgabe) {
  return QString::fromUtf8(ausgabe).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

inline Lauf warteAufEnde(QProcess& programm) {
  if (!programm.waitForFinished(60000)) {
    return {};
  }
  return {programm.exitStatus() == QProcess::NormalExit ? programm.exitCode() : -1,
          zeilen(programm.readAllStandardOutput()), zeilen(programm.readAllStandardError())};
}

// The real program in a directory of its own.
inline Lauf starte(const QString& ordner, const QStringList& argumente,
                   const QProcessEnvironment& umgebung = ohneAnzeige()) {
  QProcess programm;
  programm.setWorkingDirectory(ordner);
  programm.setProcessEnvironment(umgebung);
  programm.start(QStringLiteral(PROZENTTRAINER), argumente);
  return warteAufEnde(programm);
}

// Everything in the directory, hidden entries included.
inline QStringList dateien(const QString& ordner) {
  return QDir(ordner).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Arguments as the program gets them from the system, UTF-8 bytes.
inline QByteArrayList roh(const QStringList& argumente) {
  QByteArrayList bytes;
  for (const QString& argument : argumente) {
    bytes << argument.toUtf8();
  }
  return bytes;
}
