// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "kleinerdatentraeger.h"

// The folder is made, so that a test that skips finds what it expects; nothing is mounted.
KleinerDatentraeger::KleinerDatentraeger(const QString& ordner, int) : ordner_(ordner) {
  QDir().mkpath(ordner);
}

KleinerDatentraeger::~KleinerDatentraeger() = default;

bool KleinerDatentraeger::nurLesen() {
  return false;
}
