// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QStringList>

#include "sheet/protokollflaeche.h"

// The texts a recorded sheet drew, in order: what the pupil reads, without the positions.
inline QStringList blattTexte(const Protokollflaeche& flaeche) {
  QStringList texte;
  for (const Aufruf& aufruf : flaeche.aufrufe()) {
    if (aufruf.name == "drawText" && aufruf.text) {
      texte.append(*aufruf.text);
    }
  }
  return texte;
}
