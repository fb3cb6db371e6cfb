// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArrayView>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// The sizes a program can show all its windows at, in percent of their designed size, for a
// class projector or for low vision; and the rules between them. No widgets.
inline constexpr std::array<int, 7> zoomstufen = {100, 125, 150, 175, 200, 250, 300};

// The next listed size above `prozent`, or `prozent` itself at the top; sizes in between (a
// desktop's own factor) step to their neighbours too.
int groessereStufe(int prozent);
// The next listed size below `prozent`, or `prozent` itself at the bottom.
int kleinereStufe(int prozent);
// The listed size nearest to `prozent`; of two equally near ones the smaller.
int naechsteStufe(qreal prozent);

// A size as a person writes it, "150" or "150%"; nothing but a listed size.
std::optional<int> leseStufe(QByteArrayView text);
// "100, 125, … 250 und 300", for messages.
QString stufenText();

// Whether a window of `fensterBei100` with its frame `rahmen` fits into `verfuegbar` at
// `prozent`, listed or not; all in device pixels.
bool passtBei(QSize verfuegbar, QSize fensterBei100, QSize rahmen, int prozent);
// The largest listed size up to `gewuenscht` at which a window of `fensterBei100` (its size at
// 100 %) and a frame of `rahmen`, which does not grow with the size, fit into `verfuegbar`; all
// in device pixels. 100 % if even that does not fit: it never goes above `gewuenscht`.
int passendeStufe(QSize verfuegbar, QSize fensterBei100, QSize rahmen, int gewuenscht);

// Before the QGuiApplication exists: every window at `prozent`, fonts and pictures included,
// whatever scale the desktop asks for.
void skaliereAlleFenster(int prozent);
// The size skaliereAlleFenster() set for this process; none: Qt follows the desktop.
std::optional<int> gewaehlteStufe();
