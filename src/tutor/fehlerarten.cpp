// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "tutor/fehlerarten.h"

#include <QHash>
#include <algorithm>

#include "generation/antworttext.h"
#include "tutor/aufgezeichnet.h"

// Turns recorded wrong answers into mistakes and sums them up for the pupil in German. fehlerIn
// rebuilds a question's quantities from its record, reads the typed answer again and leaves the
// matching to erkenneFehler. haeufigsteFehler counts mistake codes and takes their wording from
// fehlerErklaerung, the constant table that also decides which codes count. The keys must equal
// the strings code() gives in fehlerbild.cpp, or a mistake silently drops out of the summary.
QString fehlerErklaerung(const QString& code) {
  static const QHash<QString, QString> erklaerungen = {
      {QStringLiteral("ohne-hundert"), QStringLiteral("Das Teilen durch 100 vergessen.")},
      {QStringLiteral("stelle"), QStringLiteral("Das Komma um eine Stelle verrutscht.")},
      {QStringLiteral("formel-grundwert"),
       QStringLiteral("Den Grundwert gerechnet, obwohl der Prozentwert gesucht war.")},
      {QStringLiteral("rest"), QStringLiteral("Den Rest statt des gesuchten Anteils berechnet.")},
      {QStringLiteral("nur-aenderung"),
       QStringLiteral("Nur die Änderung in Euro statt des Preises angegeben.")},
      {QStringLiteral("richtung"),
       QStringLiteral("Erhöht statt gesenkt oder gesenkt statt erhöht.")},
      {QStringLiteral("prozent-als-zahl"),
       QStringLiteral("Die Prozentzahl wie Euro zum Preis gezählt oder abgezogen.")},
      {QStringLiteral("formel-prozentwert"),
       QStringLiteral("Den Prozentwert gerechnet, obwohl der Grundwert gesucht war.")},
      {QStringLiteral("mal"), QStringLiteral("Nur Prozentwert mal Prozentsatz gerechnet.")},
      {QStringLiteral("vom-neuen-preis"),
       QStringLiteral("Die Änderung vom neuen statt vom alten Preis genommen.")},
      {QStringLiteral("kehrwert"), QStringLiteral("Anteil und Grundwert vertauscht.")},
      {QStringLiteral("falsche-basis"),
       QStringLiteral("Die Änderung auf den neuen statt auf den alten Preis bezogen.")},
      {QStringLiteral("neuer-anteil"),
       QStringLiteral("Den neuen Preis in Prozent des alten angegeben, nicht die Änderung.")},
      {QStringLiteral("euro-statt-prozent"),
       QStringLiteral("Die Änderung in Euro statt in Prozent angegeben.")},
  };
  // An unknown code gives an empty string, which haeufigsteFehler takes as the sign to skip it.
  return erklaerungen.value(code);
}

std::optional<Fehler> fehlerIn(const Eintrag& eintrag) {
  if (eintrag.bewertung != Bewertung::falsch) {
    return std::nullopt;
  }
  const std::optional<Groessen> groessen = groessenAus(eintrag);
  const std::optional<long double> gelesen = leseAntwort(eintrag.antwort);
  // Both are needed: quantities that reproduce the recorded right value, and an answer that reads
  // as a number.
  if (!groessen || !gelesen) {
    return std::nullopt;
  }
  try {
    return erkenneFehler(*groessen, Real6(*gelesen));
  } catch (const Real6Ueberlauf&) {
    return std::nullopt;  // the drill judged no such answer
  }
}

QString haeufigsteFehler(const QStringList& codes) {
  constexpr qsizetype hoechstens = 3;
  QHash<QString, int> anzahl;
  QStringList reihenfolge;  // first seen first, where two came equally often
  for (const QString& code : codes) {
    if (fehlerErklaerung(code).isEmpty()) {
      continue;
    }
    // operator[] starts a new code at 0, so the old count is 0 exactly at its first appearance.
    if (anzahl[code]++ == 0) {
      reihenfolge.append(code);
    }
  }
  if (reihenfolge.isEmpty()) {
    return {};
  }
  // Stability keeps ties in the order of first appearance: mal, rest, rest, mal, stelle gives mal
  // (2), rest (2), stelle (1).
  std::ranges::stable_sort(reihenfolge, [&anzahl](const QString& a, const QString& b) {
    return anzahl.value(a) > anzahl.value(b);
  });
  QString text = QStringLiteral("Deine häufigsten Fehler:");
  // first() must not be asked for more entries than there are, so two different codes give two
  // lines.
  for (const QString& code : reihenfolge.first(std::min(hoechstens, reihenfolge.size()))) {
    const int n = anzahl.value(code);
    text += QStringLiteral("\n– %1 (%2)")
                .arg(fehlerErklaerung(code),
                     n == 1 ? QStringLiteral("einmal") : QStringLiteral("%1-mal").arg(n));
  }
  return text;
}
