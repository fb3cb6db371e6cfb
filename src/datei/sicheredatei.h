// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "datei/systempfad.h"

class QIODevice;

// A file a user named, written to a temporary file beside it and put in its place only when
// every byte has arrived, so that a failure leaves the old file as it was and nothing else
// behind. Only a regular file or a new name is written: a device, a pipe, a socket or a folder
// under the name is refused and left alone, since the temporary file renamed over it would
// replace it.
class SichereDatei {
 public:
  // Who may read the file: as the user's umask allows, or, for personal data such as pupils'
  // names and answers, only its owner, even where an old file under the name was readable.
  enum class Zugriff { wieUmask, nurBesitzer };

  explicit SichereDatei(const QString& pfad, Zugriff zugriff = Zugriff::wieUmask);
  ~SichereDatei();
  SichereDatei(const SichereDatei&) = delete;
  SichereDatei& operator=(const SichereDatei&) = delete;

  bool oeffne();
  // Where the content goes, once open.
  QIODevice& geraet();
  // True when every write arrived and the temporary file is on the disk; nothing is renamed yet.
  bool pruefe();
  // Puts the file in its place, checked first if it was not.
  bool uebernimm();
  // Opens, writes all of `daten` and puts the file in its place; on failure fehler() says why,
  // a write that failed or came through only in part included.
  bool schreibeGanz(const QByteArray& daten);

  const QString& pfad() const { return pfad_; }
  // The file that is replaced: the name itself, or where its symbolic links lead.
  QString ziel() const;
  const QString& fehler() const { return fehler_; }

 private:
  class Pruefdatei;
  bool scheitert(const QString& grund);

  QString pfad_;
  Zugriff zugriff_;
  std::unique_ptr<Pruefdatei> datei_;
  bool geprueft_ = false;
  QString fehler_;
};

// Why a file cannot be written under `pfad`, in German, before any work is spent on its
// content: no name, a folder, something other than a regular file, or a missing folder. Empty
// if nothing speaks against it; the writing itself may still fail.
QString pruefeZielpfad(const QString& pfad);

// The name with `endung` ("pdf") added when its last part has none, as a user who types "7b"
// means it; a name with a dot in its last part, or ending in "/", stays as it is.
QString mitEndung(const QString& pfad, const QString& endung);
