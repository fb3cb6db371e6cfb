// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <optional>

#include "fortschritt/sqlitedatei.h"

namespace speicherintern {

// The kinds of b-tree page in an SQLite file, by the first byte of their header.
enum class Seitenart : quint8 {
  keine = 0,
  indexInnen = 0x02,
  tabelleInnen = 0x05,
  indexBlatt = 0x0a,
  tabelleBlatt = 0x0d,
};

// One cell's record: its values (NULL as an invalid QVariant, whole numbers as qint64, texts as
// QString, blobs as QByteArray) and, in a table's b-tree, its rowid.
struct Datensatz {
  qint64 rowid = 0;
  QVariantList werte;
};

// What one page holds, read on its own.
struct Seiteninhalt {
  Seitenart art = Seitenart::keine;
  QList<Datensatz> saetze;  // the records of the cells that could be read
  QList<int> kinder;        // of an inner page: the pages it points to
};

// Reads an SQLite file page by page, without SQLite and without trusting its b-trees: where a
// page, the first page or the schema is damaged, SQLite gives up on the whole table, while every
// other page still holds its rows. Each page whose header and cell pointers are sane gives the
// records of the cells that decode; a cell that does not is skipped, and so is a page that is no
// b-tree page at all (junk, zeros, a freed page). Overflow chains are followed as far as they are
// sane. The page size is the header's; where the header is junk, the log's, or else the one of
// 512 to 65536 bytes at which the pages' cells end where pages end.
//
// The file is read through SQLite's own file layer (SqliteDatei), never through a descriptor of
// ours, which would drop the locks of the program's connections on closing. Pages in the log
// beside it (-wal) that a committed transaction wrote there replace those in the file, as they
// do for SQLite.
class Seitenleser {
 public:
  // False if the file cannot be opened or is shorter than a page.
  bool oeffne(const QString& pfad);

  int seitengroesse() const { return seitengroesse_; }
  int seitenzahl() const { return seitenzahl_; }
  // Whether the file's header could be read: otherwise the page size was guessed.
  bool kopfHeil() const { return kopfHeil_; }

  // Pages 1 to seitenzahl(); what a page that cannot be read holds is empty.
  Seiteninhalt lies(int seite);
  // The bytes of a page, from the log if a commit put it there; empty if it cannot be read.
  QByteArray roh(int seite);

  // The b-tree each page belongs to, by the names in the schema, as far as the schema and the
  // inner pages can be read; no entry for pages that none of them reaches, or more than one.
  const QHash<int, QString>& baeume() const { return baeume_; }
  // Pages on the list of free pages, which hold no rows.
  bool frei(int seite) const { return frei_.contains(seite); }

 private:
  struct Zelle;
  static std::optional<Zelle> zelleBei(const QByteArray& bytes, qsizetype stelle, Seitenart art,
                                       int nutzbar);

  int nutzbar() const { return seitengroesse_ - reserviert_; }
  // Whether a pointer on a page may lead to `seite`: any page of the file but the first.
  bool istSeite(quint32 seite) const {
    return seite >= 2 && seite <= static_cast<quint32>(seitenzahl_);
  }
  void leseLog(const QString& pfad);
  int rateSeitengroesse(qint64 dateigroesse);
  bool endeBelegt(int seite);
  std::optional<QByteArray> nutzlast(const QByteArray& seite, const Zelle& zelle);
  void leseFreiliste(const QByteArray& erste);
  QList<int> baum(int wurzel);
  void leseBaeume();

  SqliteDatei datei_;
  QFile log_;
  QHash<int, qint64> imLog_;  // page → where its newest committed copy starts in the log
  int logSeiten_ = 0;         // the file's length in pages after the last commit in the log
  int seitengroesse_ = 4096;
  int reserviert_ = 0;
  int seitenzahl_ = 0;
  bool kopfHeil_ = false;
  QHash<int, QString> baeume_;
  QSet<int> frei_;
};

}  // namespace speicherintern
