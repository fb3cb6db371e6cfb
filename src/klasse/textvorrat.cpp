// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "klasse/textvorrat.h"

#include <QHashFunctions>

namespace {

constexpr qsizetype ersteGroesse = 1024;  // a power of two, as every size after it

}  // namespace

Textvorrat::Textvorrat() : anfaenge_{0, 0}, plaetze_(ersteGroesse, 0) {
  plaetze_[platzVon({})] = 1;
}

QByteArrayView Textvorrat::bytes(quint32 nummer) const {
  return QByteArrayView(daten_).sliced(anfaenge_[nummer],
                                       anfaenge_[nummer + 1] - anfaenge_[nummer]);
}

// The place of `text`, or the free place where it would go.
qsizetype Textvorrat::platzVon(QByteArrayView text) const {
  const qsizetype maske = plaetze_.size() - 1;
  for (auto platz = static_cast<qsizetype>(qHash(text) & maske);; platz = (platz + 1) & maske) {
    const quint32 belegt = plaetze_[platz];
    if (belegt == 0 || bytes(belegt - 1) == text) {
      return platz;
    }
  }
}

quint32 Textvorrat::nimm(QByteArrayView text) {
  qsizetype platz = platzVon(text);
  if (plaetze_[platz] != 0) {
    return plaetze_[platz] - 1;
  }
  const auto nummer = static_cast<quint32>(anzahl());
  daten_.append(text);
  anfaenge_.append(static_cast<quint32>(daten_.size()));
  plaetze_[platz] = nummer + 1;
  // At most half full, so that a search ends soon.
  if (2 * anzahl() > plaetze_.size()) {
    wachse();
  }
  return nummer;
}

void Textvorrat::wachse() {
  plaetze_ = QList<quint32>(2 * plaetze_.size(), 0);
  for (quint32 nummer = 0; nummer < static_cast<quint32>(anzahl()); ++nummer) {
    plaetze_[platzVon(bytes(nummer))] = nummer + 1;
  }
}

qsizetype Textvorrat::belegt() const {
  return daten_.capacity() +
         (anfaenge_.capacity() + plaetze_.capacity()) * static_cast<qsizetype>(sizeof(quint32));
}
