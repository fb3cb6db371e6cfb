// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "protokoll/testprotokoll.h"
#include "tutor/fehlerbild.h"

// A mistake's code ("ohne-hundert") said in a few words for any question, for the overview of
// the mistakes a pupil makes most; empty for a code the tutor does not know.
QString fehlerErklaerung(const QString& code);

// The mistake a recorded wrong answer gives away, read from its draws and the answer as typed;
// nothing for a right, skipped or open question, or when no mistake fits.
std::optional<Fehler> fehlerIn(const Eintrag& eintrag);

// The most frequent of these mistake codes, at most three, each with its explanation and how
// often it came, most frequent first ("Deine häufigsten Fehler:" and a line each); empty
// when there are none.
QString haeufigsteFehler(const QStringList& codes);
