// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "tutor/schrittfolge.h"

#include "generation/antworttext.h"
#include "generation/urteil.h"

namespace {

// Takes the pupil through the worked steps one at a time. pruefe reads the input, turns it into a
// Real6 and compares it with the current step; input that fails before the comparison leaves the
// counters alone. Moving on means raising aktueller_ and clearing fehlversuche_ together.
constexpr int versucheJeSchritt = 2;

}  // namespace

Schrittfolge::Rueckmeldung Schrittfolge::pruefe(const QString& eingabe) {
  // The default answer carries Urteil::fertig, and at() below needs a step that exists.
  if (fertig()) {
    return {};
  }
  const auto gelesen = leseAntwort(eingabe);
  if (!gelesen) {
    return {Urteil::unlesbar,
            nurLeerzeichen(eingabe)
                ? QStringLiteral("Du hast nichts eingeben.")
                : QStringLiteral("In der Eingabe hast du etwas falsch geschrieben."),
            {}};
  }
  Real6 getippt;
  try {
    getippt = *gelesen;
  } catch (const Real6Ueberlauf& fehler) {
    // The drill's error box says this, with a full stop; the step stays open.
    return {Urteil::ueberlauf, QString::fromUtf8(fehler.what()) + QLatin1Char('.'), {}};
  }

  const Schritt& schritt = schritte_.at(aktueller_);
  if (stimmt(getippt, schritt.wert)) {
    // Unreadable or too large input beforehand does not cost the pupil this point.
    if (fehlversuche_ == 0) {
      ++richtigBeimErsten_;
    }
    ++aktueller_;
    fehlversuche_ = 0;
    return {Urteil::richtig, QStringLiteral("stimmt!"), {}};
  }
  // The first miss makes 1 and repeats the step, the second makes 2 and reveals it.
  if (++fehlversuche_ < versucheJeSchritt) {
    return {Urteil::falsch, QStringLiteral("falsch!"), {}};
  }
  Rueckmeldung rueckmeldung{Urteil::aufgeloest, QStringLiteral("falsch!"), schritt.zeile};
  ++aktueller_;
  fehlversuche_ = 0;
  return rueckmeldung;
}

QString Schrittfolge::bilanz() const {
  return QString::number(richtigBeimErsten_) + QLatin1Char('/') + QString::number(schritte_.size());
}
