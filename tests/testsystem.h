// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a test puts under a name that is no regular file, made the way the system it runs on
// allows. Each returns an empty string when it was made, else why not, for QSKIP: Windows has
// no pipes, sockets or device files in its folders.
QString machePipe(const QString& pfad);
QString macheSteckdose(const QString& pfad);
// A character device with /dev/null's numbers.
QString macheGeraet(const QString& pfad);

// A device every system has under a fixed name, that opening does no harm: /dev/null, NUL.
QString nullGeraet();

// A symbolic link `name` that leads to `ziel`, which need not exist; an empty string, or why
// not (Wine makes none, Windows only in developer mode or for an administrator).
QString macheVerweis(const QString& ziel, const QString& name);

// What stands under a name itself, a link not followed; a test's own look, apart from the
// program's.
enum class Eintragsart { fehlt, datei, ordner, verweis, pipe, anderes };
Eintragsart eintragsArt(const QString& pfad);

// Makes a file that not even the administrator replaces or renames (Linux' immutable flag,
// Windows' read-only attribute), or lets go of it again; an empty string, or why not.
QString unveraenderlich(const QString& pfad, bool an);

// Holds a file open as another program may (a virus scanner, a backup), without leave to rename
// or delete it, until it goes. halte() returns an empty string, or why not: POSIX renames and
// deletes a file whatever holds it open.
class Festhalter {
 public:
  Festhalter() = default;
  ~Festhalter();
  Festhalter(const Festhalter&) = delete;
  Festhalter& operator=(const Festhalter&) = delete;
  QString halte(const QString& pfad);
  void loese();

 private:
  qintptr griff_ = -1;  // Windows' handle
};

// Whether the program started anew stays the same process; Windows cannot replace a running
// program, so there the first start waits for the new one as a child.
bool neustartImSelbenProzess();

// Empty when a program can be started without a home folder (HOME unset), else why not, for
// QSKIP.
QString ohneHeimMoeglich();

// Empty when a test can start a program whose system shows windows only where the environment
// names a display (DISPLAY on Linux), so that the program finds none; else why not, for QSKIP.
QString ohneAnzeigeMoeglich();

// Empty when a program can be given arguments that are no text, just bytes (POSIX); else why
// not, for QSKIP.
QString argumenteAlsBytesMoeglich();

class QProcess;

// Ends the session `programm` runs in, as a log-off does: SIGTERM on Linux, which the desktop
// sends to each program; on Windows the session's messages to every window, after which
// Windows ends the processes still there. Empty when sent, else why not, for QSKIP.
QString beendeSitzung(QProcess& programm);

// What a test compares of one entry before and after a run, a link not followed: its rights
// (the mode's on Linux; the read-only, hidden and system attributes on Windows), where a link
// points, a regular file's bytes.
QByteArray eintragsAngaben(const QString& pfad);

// How a run of `programm` at a terminal ended: its status (-1 when it crashed or did not end in
// a minute) and all it wrote there.
struct Terminallauf {
  int status = -1;
  QByteArray aus;
};

// Runs `programm` in `ordner` with `umgebung` (NAME=wert) and a terminal as its input and output,
// `eingabe` typed in advance. Empty when it ran, else why not, for QSKIP.
QString imTerminal(const QString& programm, const QStringList& argumente, const QString& ordner,
                   const QStringList& umgebung, const QByteArray& eingabe, Terminallauf& lauf);

// Empty where a test runs the Linux tool `werkzeug` (pdftotext, xmllint), and fails when it is
// missing; else why not, for QSKIP: Windows has none of them.
QString ohneLinuxWerkzeug(const QString& werkzeug);

// The mask of rights that new files are made without (umask), for this process and the programs
// it starts; gives back the one before. Windows has none: nothing changes there.
int setzeRechtemaske(int maske);
// The rights of `pfad` for its owner, the group and others, as a POSIX mode (0600); empty, or
// why the system has no such rights, for QSKIP.
QString posixRechte(const QString& pfad, int& rechte);

// Empty when the home folder Qt finds for this process is the one HOME names, which a test may
// set, unset or point at "/"; else why not, for QSKIP.
QString heimAusHome();

// Empty where the system's print dialog shows without an installed printer (Qt's own on Linux,
// which prints into a PDF file); else why not, for QSKIP: Windows' dialog needs a printer.
QString druckdialogOhneDrucker();

// Empty when only its owner may get at `pfad`, and the owner may read and change it: mode 0600
// for a file and 0700 for a folder on POSIX; on Windows an access list that lets no one in
// further than the user's profile does (the user, the system and the administrators), as a file
// made in the profile inherits it. Else what its rights are, for QVERIFY2.
QString nurFuerDenBesitzer(const QString& pfad);

// The folder for the user's own data when XDG_DATA_HOME names none: ~/.local/share on Linux,
// the local AppData (%LOCALAPPDATA%) on Windows.
QString standardDatenordner();

// Empty when a folder whose write right is taken away keeps this process from making files in
// it; else why not, for QSKIP: root writes past the rights, and Windows keeps no one out of a
// folder by its read-only attribute.
QString schreibrechtSperrt();
