// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <optional>

// Which way the arguments after the program's name ask for, told from their bytes before Qt
// starts: our long options (and "-h") are the worksheets' command line, without a window;
// everything else must be "--zoom" or Qt's own one-dash options for the drill's window.
struct Startaufruf {
  bool fuerArbeitsblaetter = false;
  QString fehler;           // not empty: an argument the drill does not take, and this says which
  QByteArray plattform;     // the drill's "-platform", empty without one
  bool mitDisplay = false;  // the drill was given "-display"
  std::optional<int> zoom;  // the drill's "--zoom", in percent
  QByteArrayList ohneZoom;  // the arguments less "--zoom" and its value: Qt's, and a restart's
};

Startaufruf leseAufruf(const QByteArrayList& argumente);

// Lets the drill run on a platform that shows nothing (offscreen, minimal), for tests.
constexpr char unsichtbarVariable[] = "PROZENTTRAINER_UNSICHTBAR";

// Says why the drill can have no visible window when Qt, as the arguments and the environment
// stand, is sure to find no display or is asked for a platform that shows nothing; empty when
// it may find one.
QString fehlendeAnzeige(const Startaufruf& aufruf);
