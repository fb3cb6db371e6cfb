// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <cstdio>
#include <optional>
#include <utility>

#include "generation/aufgabenarten.h"

// What every command line of the program shares: checked output, the look of an option, whole
// numbers in a range and the list of question kinds.

// Writes all of `text` and says whether it arrived; umlauts come out right in a console too.
bool gibAus(std::FILE* datei, const QString& text);
// "prozenttrainer: " and the text on stderr.
void meldeFehler(const QString& text);
// A value that is really the next option ("--klasse" after "--arbeitsblatt"); "-3" is a value.
bool siehtAusWieOption(const QByteArray& wert);
// "--nummer=5" as the option and its value; any other argument as itself, without a value.
std::pair<QString, std::optional<QByteArray>> teileAngabe(const QByteArray& argument);
// The value of the option at `i` given without "=": the next argument, which must not be an
// option itself ("--arbeitsblatt --klasse 3" forgot the file). Moves `i` onto it; nothing, with
// `fehler` set, when it is missing.
std::optional<QByteArray> naechsterWert(const QByteArrayList& argumente, qsizetype& i,
                                        const QString& option, QString& fehler);
// A whole number from `von` to `bis`, or nothing and an error naming the option.
std::optional<int> zahl(const QString& option, const QString& wert, int von, int bis,
                        QString& fehler);
// "pw,gw,ps,ht,schwer" as the five boxes; at least one of pw, gw and ps.
bool leseTypen(const QString& wert, Aufgabenarten& arten, QString& fehler);
