// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "klasse/klassenauswertung.h"

// A table of the overview as plain text cells, the same for the PDF and the CSV, so that both
// show the same figures.
struct Tabelle {
  QString titel;
  QStringList kopf;
  QList<QStringList> zeilen;
  QList<bool> zahlen;  // per column: figures, set right-aligned
};

// The overview's tables: the pupils, their levels per area, the areas of the class, with an
// item analysis its questions (the hardest first) and the pupils' scores, and last the notes on
// what was left unread, if any.
QList<Tabelle> uebersichtsTabellen(const Klassenuebersicht& uebersicht,
                                   const QStringList& meldungen);

// "25 Schülerinnen und Schüler", "1 Schülerin oder Schüler".
QString schuelerZahl(qsizetype anzahl);

// "Stand 16.12.2026: 25 Schülerinnen und Schüler aus 25 Dateien, 50 000 Fragen"
QString uebersichtsStand(const QDate& heute, qsizetype schueler, int dateien, qsizetype fragen);
