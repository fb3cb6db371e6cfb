// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QLatin1String>
#include <QRect>

// Puts a control where the window's design has it, under its design name.
template <class Control>
Control* platziere(Control* control, const char* name, QRect ort) {
  control->setObjectName(QLatin1String(name));
  control->setGeometry(ort);
  return control;
}
