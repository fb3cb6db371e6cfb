// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The texts of a class's exports, each kept once as UTF-8 and known by a small number: the same
// answers, results and question areas come back in thousands of rows, and a row that holds
// numbers stays small.
class Textvorrat {
 public:
  // Number 0 is the empty text.
  Textvorrat();

  // The number of `text`, kept now if it is new.
  quint32 nimm(QByteArrayView text);
  QByteArrayView bytes(quint32 nummer) const;
  QString text(quint32 nummer) const { return QString::fromUtf8(bytes(nummer)); }
  qsizetype anzahl() const { return anfaenge_.size() - 1; }
  // The bytes held, for the benchmark's memory figure.
  qsizetype belegt() const;

 private:
  void wachse();
  qsizetype platzVon(QByteArrayView text) const;

  QByteArray daten_;
  QList<quint32> anfaenge_;  // where text n begins; one more than there are texts
  QList<quint32> plaetze_;   // open addressing: number + 1, 0 for a free place
};
