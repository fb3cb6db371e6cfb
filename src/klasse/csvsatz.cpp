// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "klasse/csvsatz.h"

// Cuts a CSV text into records in one forward pass without copying it: the fields are views into
// the data, except where doubled quotes had to be made single. Each call of naechster starts at
// ort_, right after the last record, and notes its first line in zeile_. Two helpers move the same
// position, so whoever steps over a line break must also count it in naechsteZeile_.
Csvsatz::Csvsatz(QByteArrayView daten) : daten_(daten) {
  if (daten_.startsWith("\xEF\xBB\xBF")) {
    ort_ = 3;
  }
}

void Csvsatz::ueberspringeZeile() {
  while (ort_ < daten_.size() && daten_[ort_] != '\n') {
    ++ort_;
  }
  // On a last line without a line break this ends one past the data, which amEnde allows for with
  // its >=.
  ++ort_;
  ++naechsteZeile_;
}

bool Csvsatz::gequoteterText(Feld& feld, QString& fehler) {
  const qsizetype anfang = ++ort_;
  for (;;) {
    if (ort_ >= daten_.size()) {
      fehler = QStringLiteral("Ein Anführungszeichen wird nicht geschlossen.");
      return false;
    }
    const char zeichen = daten_[ort_];
    if (zeichen == '\n') {
      ++naechsteZeile_;
    } else if (zeichen == '"') {
      if (ort_ + 1 < daten_.size() && daten_[ort_ + 1] == '"') {
        ort_ += 2;
        continue;
      }
      break;
    }
    ++ort_;
  }
  feld.text = daten_.sliced(anfang, ort_ - anfang);
  ++ort_;  // the closing quote
  return true;
}

bool Csvsatz::naechster(QList<Feld>& felder, QString& fehler) {
  felder.clear();
  if (amEnde()) {
    return false;
  }
  zeile_ = naechsteZeile_;
  for (;;) {
    Feld feld;
    if (ort_ < daten_.size() && daten_[ort_] == '"') {
      const qsizetype vorher = naechsteZeile_;
      if (!gequoteterText(feld, fehler)) {
        // Where it should have closed cannot be told; nothing after it is read.
        naechsteZeile_ = vorher;
        ort_ = daten_.size();
        return false;
      }
      feld.gequotet = true;
      if (feld.text.contains(QByteArrayView("\"\""))) {
        const auto spalte = felder.size();
        if (entquotet_.size() <= spalte) {
          entquotet_.resize(spalte + 1);
        }
        // The column's own buffer holds the text, so resizing the list for a later column leaves
        // earlier views of this record valid.
        entquotet_[spalte] = feld.text.toByteArray().replace("\"\"", "\"");
        feld.text = entquotet_[spalte];
      }
    } else {
      const qsizetype anfang = ort_;
      while (ort_ < daten_.size() && daten_[ort_] != ';' && daten_[ort_] != '\n' &&
             daten_[ort_] != '"') {
        ++ort_;
      }
      qsizetype ende = ort_;
      // Only a CR right before the LF belongs to the line end; ort_ stays on the LF, which the
      // code below steps over.
      if (ort_ < daten_.size() && daten_[ort_] == '\n' && ende > anfang &&
          daten_[ende - 1] == '\r') {
        --ende;
      }
      feld.text = daten_.sliced(anfang, ende - anfang);
    }
    felder.append(feld);
    // The last record needs no line break; "a;" at the end of the data gives two fields, the
    // second empty.
    if (ort_ >= daten_.size()) {
      return true;
    }
    const char danach = daten_[ort_];
    if (danach == ';') {
      ++ort_;
      continue;
    }
    if (danach == '\n' ||
        (danach == '\r' && ort_ + 1 < daten_.size() && daten_[ort_ + 1] == '\n')) {
      ort_ += danach == '\r' ? 2 : 1;
      ++naechsteZeile_;
      return true;
    }
    fehler = danach == '"' ? QStringLiteral("Ein Anführungszeichen steht mitten in einem Feld.")
                           : QStringLiteral("Nach einem Feld in Anführungszeichen folgt kein „;“.");
    ueberspringeZeile();
    return false;
  }
}
