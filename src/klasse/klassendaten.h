// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include "klasse/exportzeile.h"
#include "klasse/textvorrat.h"

// One pupil of the class, from one or more export files.
struct Schuelerdaten {
  QString name;     // as exported; empty for a pupil who never gave one
  QString anzeige;  // as the overview shows it: a name, "(ohne Namen)", or with its file
  QStringList dateien;
  QList<Exportzeile> zeilen;  // oldest first, each row once
};

// The most an export file may hold. A pupil who practised every school day for years exports a
// few MiB; a file many times that size is no export, and is not read into the memory.
inline constexpr qint64 groessterExport = 64 * 1024 * 1024;

// The pupils' exports of a class, read and merged. A pupil met in several files is one pupil
// when the names are the same and no row of one file contradicts a row of the other (the same
// moment, test and question number with other content); the same row in two files counts once.
// A pupil whose rows contradict is kept apart under the name with its file, and a note says so.
class Klassendaten {
 public:
  // Reads a regular file of at most groessterExport bytes; what cannot be read (a folder, a pipe,
  // a device, a larger file, a system error) is said in meldungen(), in German.
  void liesDatei(const QString& pfad);
  // The same for the text of a file, `name` standing for it in the notes.
  void liesDaten(QByteArrayView daten, const QString& name);

  const QList<Schuelerdaten>& schueler() const { return schueler_; }
  // Files that could not be read and rows that were left out, in German, in the order met.
  const QStringList& meldungen() const { return meldungen_; }
  const Textvorrat& texte() const { return texte_; }
  // The files read as exports, whole or in part.
  int dateien() const { return dateien_; }
  qsizetype zeilen() const;
  // The bytes the rows and texts take, for the benchmark.
  qsizetype belegt() const;

 private:
  void nimmAuf(QString name, QList<Exportzeile> zeilen, const QString& datei);

  Textvorrat texte_;
  QList<Schuelerdaten> schueler_;
  QStringList meldungen_;
  int dateien_ = 0;
};
