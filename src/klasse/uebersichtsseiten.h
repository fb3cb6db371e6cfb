// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <QString>

#include "arbeitsblatt/seite.h"
#include "klasse/uebersichtstabellen.h"

// The overview on A4 pages as the worksheets are laid out: the title and the line under it,
// then each table under its heading. Columns take the width their cells need; when a table is
// wider than the page, its widest columns are narrowed and their cells wrap. A table that
// reaches the foot of a page goes on on the next under its column heads again. Every page ends
// with "Klassenübersicht – Seite k von n".
QList<Seite> uebersichtsSeiten(const QString& titel, const QString& stand,
                               const QList<Tabelle>& tabellen);
