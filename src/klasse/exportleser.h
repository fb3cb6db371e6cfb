// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include "klasse/exportzeile.h"
#include "klasse/textvorrat.h"

// The rows of one pupil in one export file, in the file's order.
struct Exportteil {
  QString name;
  QList<Exportzeile> zeilen;
};

// Reads the text of one file written by the progress export (see fortschritt/csvexport.h):
// the header with its twelve columns, in any order, and an optional column "Fehlerart"; then
// every row, each field checked. A file whose header is not the export's is refused as a
// whole; a row that is damaged (a field that does not fit its column, too many or too few
// fields, a quote left open) is left out. Each is said in `meldungen` in German, naming
// `name` and the line; nothing is guessed. The texts go into `texte`. False for a file refused
// as a whole.
bool liesExport(QByteArrayView daten, const QString& name, Textvorrat& texte,
                QStringList& meldungen, QList<Exportteil>& teile);
