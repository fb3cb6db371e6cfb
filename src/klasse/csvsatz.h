// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The records of a CSV text as the export writes it (RFC 4180 with ";" between fields): a field
// in double quotes may hold ";", doubled quotes and line breaks. A record ends at CRLF or at a
// bare LF, as an editor may have left it.
class Csvsatz {
 public:
  struct Feld {
    QByteArrayView text;  // without the quotes, doubled quotes made single
    bool gequotet = false;
  };

  // `daten` must outlive the reader; a byte order mark at its start is skipped.
  explicit Csvsatz(QByteArrayView daten);

  // The next record into `felder`, whose texts stay valid until the next call. False at the
  // end, or when the record is damaged: then `fehler` says how, and the reader has moved on to
  // the line after it.
  bool naechster(QList<Feld>& felder, QString& fehler);
  bool amEnde() const { return ort_ >= daten_.size(); }
  // The line the last record began on, counted from 1.
  qsizetype zeile() const { return zeile_; }

 private:
  bool gequoteterText(Feld& feld, QString& fehler);
  void ueberspringeZeile();

  QByteArrayView daten_;
  qsizetype ort_ = 0;
  qsizetype zeile_ = 0;
  qsizetype naechsteZeile_ = 1;
  QList<QByteArray> entquotet_;  // fields whose quotes had to be made single, one per column
};
