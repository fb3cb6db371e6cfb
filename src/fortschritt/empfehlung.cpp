// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/empfehlung.h"

#include <algorithm>

#include "fortschritt/gewichte.h"
#include "protokoll/zusammenfassung.h"

namespace {

// The share right of an area's last answers; none at all counts as none right.
double anteilRichtig(const QList<const Antwort*>& letzte) {
  // Without this an empty list would divide 0 by 0, and the NaN would lose every comparison, so an
  // area with no answers could never win a tie.
  if (letzte.isEmpty()) {
    return 0.0;
  }
  const auto richtig = std::count_if(letzte.cbegin(), letzte.cend(),
                                     [](const Antwort* antwort) { return antwort->richtig(); });
  return double(richtig) / double(letzte.size());
}

}  // namespace

Empfehlung naechsterSchritt(const QList<Stufe>& stufen,
                            const QList<QList<const Antwort*>>& letzte) {
  const QList<Bereich>& namen = bereiche();
  // The shortest list bounds every index used below.
  const qsizetype anzahl = std::min({stufen.size(), letzte.size(), namen.size()});
  // Testing for zero first also guarantees that stufen[0] exists further down.
  if (anzahl == 0 || std::all_of(stufen.cbegin(), stufen.cbegin() + anzahl,
                                 [](Stufe stufe) { return stufe == Stufe::neu; })) {
    return {-1, QStringLiteral("Noch keine Antworten — beginne mit einem Test.")};
  }
  int schwaechster = 0;
  int leichtester = gewicht(stufen[0]);
  for (int b = 1; b < anzahl; ++b) {
    const int g = gewicht(stufen[b]);
    const int bisher = gewicht(stufen[schwaechster]);
    leichtester = std::min(leichtester, g);
    // Both comparisons are strict, so the earlier area stays on a full tie. With weights 4 and 4
    // and shares 0.5 and 0.25 the second area takes over.
    if (g > bisher ||
        (g == bisher && anteilRichtig(letzte[b]) < anteilRichtig(letzte[schwaechster]))) {
      schwaechster = b;
    }
  }
  const Stufe stufe = stufen[schwaechster];
  const QString& name = namen[schwaechster].name;
  // The chosen area has the greatest weight, so if that equals the smallest, all areas weigh the
  // same, as with 2, 2, 2. Weights differ between levels, so they then share one level too.
  if (gewicht(stufe) == leichtester) {
    if (stufe == Stufe::gemeistert) {
      return {-1, QStringLiteral("Alle Bereiche gemeistert — übe weiter, damit es so bleibt.")};
    }
    return {schwaechster, QStringLiteral("Am schwächsten: %1.").arg(name)};
  }
  return {schwaechster, QStringLiteral("%1: %2 — Gezielt üben fragt ihn öfter.")
                            .arg(stufe == Stufe::neu ? QStringLiteral("Noch nicht geübt")
                                                     : QStringLiteral("Am schwächsten"),
                                 name)};
}
