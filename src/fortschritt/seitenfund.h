// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QMap>
#include <QString>
#include <QVariantList>
#include <optional>
#include <utility>

namespace speicherintern {

// A row of ours found on a page, and the page.
struct Seitenzeile {
  QVariantList werte;
  int seite = 0;
  bool imBaum = false;  // on a page its table's own b-tree reaches from the schema
};

// The rows of the store's tables that its pages hold, each page read on its own (Seitenleser):
// what SQLite no longer reaches behind a damaged page, root page, first page or schema. A row
// is known by its shape, the number of its values and their types, and a question also by its
// record (entpackeFrage), so that junk and another program's rows are not taken for ours; a page
// that the b-tree of another table reaches gives nothing. A row found on two pages keeps the
// copy on a page of its table's b-tree, else the one on the first page.
struct Seitenfund {
  QMap<qint64, Seitenzeile> schueler;  // id → id, name
  QMap<qint64, Seitenzeile> namen;     // from the index of names: id → id, name
  // id → id, schueler, beginn, versatz, sekunden, nummer, arten, art
  QMap<qint64, Seitenzeile> tests;
  QMap<qint64, qint64> testSchueler;  // from the index of tests: test → pupil
  // (test, nummer) → test, nummer, bewertung, daten, fehlerart, schritte
  QMap<std::pair<qint64, qint64>, Seitenzeile> fragen;
  std::optional<Seitenzeile> aktueller;  // the pupil chosen: its id alone
  bool gelesen = false;                  // whether the file could be read at all
};

Seitenfund durchsucheSeiten(const QString& pfad);

// Whether values are a row of ours in the shape SQL reads it, as the pages are checked: a pupil
// (id, name), a test (id and seven whole numbers). A damaged page can make SQLite read a cell
// where there is none.
bool istSchuelerZeile(const QVariantList& zeile);
bool istTestZeile(const QVariantList& zeile);
// A question's row, test, nummer, bewertung, daten, then fehlerart and schritte (empty where a
// store before the tutor has none) and its checksum where the store keeps one (pruefsumme.h);
// the first six, or nothing if it is none, its record does not decode or its checksum does not
// match.
std::optional<QVariantList> frageZeile(const QVariantList& werte);

// Whether the file at `pfad` holds a question of ours, the one row that shows whose a file is
// by more than its shape: for a store whose header or schema is too damaged for SQLite to tell.
bool enthaeltUnsereZeilen(const QString& pfad);

}  // namespace speicherintern
