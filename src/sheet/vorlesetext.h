// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// A sheet's text as a screen reader should say it: "·" as "mal", " : " as "geteilt durch",
// " - " as "minus" (espeak says nothing for a lone dash), and a fraction "3000/100" as
// "3000 durch 100", since the stacked drawing shows no slash.
QString gesprochen(const QString& text);
QString bruchGesprochen(const QString& text);

// Lines read one after the other: each ends as a sentence, so the voice pauses between the steps
// instead of running them together.
QString inSaetzen(const QString& zeilen);
