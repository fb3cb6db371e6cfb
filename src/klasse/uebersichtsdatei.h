// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "arbeitsblatt/seite.h"
#include "klasse/klassendaten.h"

// The overview of a class laid out once, for a PDF, a printer and a CSV file alike.
struct Uebersichtsausgabe {
  QList<Seite> seiten;
  QByteArray csv;
  bool mitAnalyse = false;  // a test number was asked for and some pupil took that test
};

Uebersichtsausgabe setzeUebersicht(const Klassendaten& klasse, std::optional<int> testNummer,
                                   const QDate& heute);

// Writes the PDF to `pdf` and, unless `csv` is empty, the CSV beside it, both through temporary
// files and put in place together or not at all. Pupils' names are in them: readable by their
// owner only. False with a German reason naming the file.
bool schreibeUebersicht(const Uebersichtsausgabe& ausgabe, const QString& pdf, const QString& csv,
                        QString& fehler);
