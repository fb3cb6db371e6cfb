// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QVariant>

// A checksum written with every question, so that a byte changed in the file (by the disk, a
// crash of the machine, another program) is found when the question is read, where it would
// otherwise pass for what the pupil answered: the quick check on opening only sees pages that
// no longer fit together, not a changed value in a page that does.

namespace speicherintern {

// CRC-32 with zlib's and PNG's polynomial; `bisher` continues a checksum over bytes before.
quint32 crc32(QByteArrayView bytes, quint32 bisher = 0);

// A row of the table of questions as SQLite holds it: the two texts as their UTF-8 bytes.
struct Fragezeile {
  qint64 test = 0;
  qint64 nummer = 0;
  qint64 bewertung = 0;
  QByteArrayView daten;
  QByteArrayView fehlerart;
  QByteArrayView schritte;
};

// The row's checksum (0 to 2^32 - 1). Each part goes in with its length, so that a byte moved
// from one text into the next changes it too.
qint64 pruefsumme(const Fragezeile& zeile);
// The same of a row read through Qt Sql: test, nummer, bewertung, daten, fehlerart, schritte.
qint64 pruefsumme(const QVariantList& zeile);
// Whether a row read through Qt Sql, those six values and then its checksum, is as written.
bool pruefsummeStimmt(const QVariantList& zeile);
// Rows of those six values with their checksum appended, for writing them into a store.
QList<QVariantList> mitPruefsumme(const QList<QVariantList>& zeilen);

}  // namespace speicherintern
