// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The name a save dialog gave, with `endung` ("pdf") added when it has none: a teacher who types
// "7b" expects a file the next program opens.
QString mitEndung(const QString& pfad, const QString& endung);

// Asks once before any of `pfade` that exist is replaced, naming them all; Nein is the default.
// True if none exists or the teacher said yes.
bool darfErsetzen(QWidget* eltern, const QString& titel, const QStringList& pfade);
