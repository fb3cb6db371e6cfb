// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

#include "datei/sicheredatei.h"

class QIODevice;

// Two files that belong together, such as a worksheet and its answer key: both are written to
// temporary files and checked, then both take their names. Should the second fail to, the first
// gets its old content back, so that a failure leaves the old pair as it was.
class Dateipaar {
 public:
  Dateipaar(const QString& erster, const QString& zweiter,
            SichereDatei::Zugriff zugriff = SichereDatei::Zugriff::wieUmask);

  bool oeffne();
  QIODevice& erster() { return erste_.geraet(); }
  QIODevice& zweiter() { return zweite_.geraet(); }
  bool uebernimm();
  const QString& fehler() const { return fehler_; }

 private:
  bool sichereAlteFassung(QString& sicherung);
  bool scheitert(const QString& fehler);

  SichereDatei erste_;
  SichereDatei zweite_;
  QString fehler_;
};
