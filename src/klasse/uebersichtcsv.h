// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "klasse/uebersichtstabellen.h"

// The overview's tables in one CSV file as the progress export writes it: UTF-8 with a byte
// order mark, ";" between fields, CRLF, text cells defused (csvFeld). The title and the line
// under it first, then each table under its own title line, after an empty line.
QByteArray uebersichtsCsv(const QString& titel, const QString& stand,
                          const QList<Tabelle>& tabellen);
