// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Asks once before any of `pfade` that exist is replaced, naming them all; Nein is the default.
// True if none exists or the teacher said yes.
bool darfErsetzen(QWidget* eltern, const QString& titel, const QStringList& pfade);
