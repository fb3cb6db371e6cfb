// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/pruefsumme.h"

#include <QtEndian>
#include <array>

namespace speicherintern {

namespace {

constexpr quint32 polynom = 0xedb88320;  // reflected, as zlib computes it
// Also the number of bytes per step in crc32, whose main loop spells out eight lookups; changing
// it alone would break the checksum.
constexpr int tafelAnzahl = 8;

// Eight tables, so that eight bytes go in per step ("slicing by 8"): the bytes of a pupil's
// whole history pass through here each time the progress window opens.
using Tafeln = std::array<std::array<quint32, 256>, tafelAnzahl>;

// Entry [t][b] is what byte b contributes once t more bytes have followed it. For b = 128, seven
// shifts leave 1 and the eighth gives the polynomial itself, so [0][128] is 0xedb88320.
constexpr Tafeln baueTafeln() {
  Tafeln tafeln{};
  for (quint32 i = 0; i < 256; ++i) {
    quint32 rest = i;
    for (int bit = 0; bit < 8; ++bit) {
      rest = (rest & 1) != 0 ? (rest >> 1) ^ polynom : rest >> 1;
    }
    tafeln[0][i] = rest;
  }
  for (std::size_t tafel = 1; tafel < tafelAnzahl; ++tafel) {
    for (std::size_t i = 0; i < 256; ++i) {
      const quint32 vorige = tafeln[tafel - 1][i];
      // Pushes the previous table's entry through one more zero byte, so the tables must be built
      // in rising order.
      tafeln[tafel][i] = (vorige >> 8) ^ tafeln[0][vorige & 0xff];
    }
  }
  return tafeln;
}

constexpr Tafeln tafeln = baueTafeln();

// Text columns may arrive as a byte array or as a string; both must give the same UTF-8 bytes, or
// the checksum would depend on how the row was read.
QByteArray textBytes(const QVariant& wert) {
  return wert.typeId() == QMetaType::QByteArray ? wert.toByteArray() : wert.toString().toUtf8();
}

}  // namespace

quint32 crc32(QByteArrayView bytes, quint32 bisher) {
  // Undoes the inversion at the end of the previous call, so that crc32(b, crc32(a)) equals the
  // checksum of a and b joined. No bytes at all give back `bisher`.
  quint32 crc = ~bisher;
  const auto* stelle = reinterpret_cast<const uchar*>(bytes.data());
  qsizetype uebrig = bytes.size();
  for (; uebrig >= tafelAnzahl; uebrig -= tafelAnzahl, stelle += tafelAnzahl) {
    // Read as little endian on every machine, so the first byte is always the lowest. It has seven
    // bytes after it in this step and so uses table 7, the last one table 0.
    const quint32 vorn = qFromLittleEndian<quint32>(stelle) ^ crc;
    const quint32 hinten = qFromLittleEndian<quint32>(stelle + 4);
    crc = tafeln[7][vorn & 0xff] ^ tafeln[6][(vorn >> 8) & 0xff] ^ tafeln[5][(vorn >> 16) & 0xff] ^
          tafeln[4][vorn >> 24] ^ tafeln[3][hinten & 0xff] ^ tafeln[2][(hinten >> 8) & 0xff] ^
          tafeln[1][(hinten >> 16) & 0xff] ^ tafeln[0][hinten >> 24];
  }
  // Fewer than eight bytes are left, so this runs at most once: 15 bytes go in as 8, 4 and three
  // single ones.
  if (uebrig >= 4) {
    const quint32 vorn = qFromLittleEndian<quint32>(stelle) ^ crc;
    crc = tafeln[3][vorn & 0xff] ^ tafeln[2][(vorn >> 8) & 0xff] ^ tafeln[1][(vorn >> 16) & 0xff] ^
          tafeln[0][vorn >> 24];
    uebrig -= 4;
    stelle += 4;
  }
  for (; uebrig > 0; --uebrig, ++stelle) {
    crc = tafeln[0][(crc ^ *stelle) & 0xff] ^ (crc >> 8);
  }
  return ~crc;
}

qint64 pruefsumme(const Fragezeile& zeile) {
  // The key and the three lengths in one go, then the parts: a call per piece would cost as
  // much as the record's bytes.
  constexpr std::size_t zahl = sizeof(qint64);
  constexpr std::size_t laenge = sizeof(quint32);
  // 36 bytes: three numbers of 8 each, then the lengths at offsets 24, 28 and 32. Stored checksums
  // depend on this layout and byte order.
  std::array<uchar, 3 * zahl + 3 * laenge> kopf{};
  qToLittleEndian(zeile.test, kopf.data());
  qToLittleEndian(zeile.nummer, kopf.data() + zahl);
  qToLittleEndian(zeile.bewertung, kopf.data() + 2 * zahl);
  const std::array<QByteArrayView, 3> teile = {zeile.daten, zeile.fehlerart, zeile.schritte};
  for (std::size_t i = 0; i < teile.size(); ++i) {
    qToLittleEndian(static_cast<quint32>(teile[i].size()), kopf.data() + 3 * zahl + i * laenge);
  }
  quint32 crc = crc32(QByteArrayView(kopf.data(), static_cast<qsizetype>(kopf.size())));
  for (const QByteArrayView teil : teile) {
    if (!teil.isEmpty()) {
      crc = crc32(teil, crc);
    }
  }
  // Widened from 32 unsigned bits, so it is never negative and cannot equal the -1 used for
  // malformed rows.
  return crc;
}

qint64 pruefsumme(const QVariantList& zeile) {
  if (zeile.size() < 6) {
    return -1;  // matches no stored checksum
  }
  // These hold the bytes that Fragezeile only points to, so they must live until the checksum is
  // computed.
  const QByteArray daten = zeile[3].toByteArray();
  const QByteArray fehlerart = textBytes(zeile[4]);
  const QByteArray schritte = textBytes(zeile[5]);
  return pruefsumme(Fragezeile{zeile[0].toLongLong(), zeile[1].toLongLong(), zeile[2].toLongLong(),
                               daten, fehlerart, schritte});
}

bool pruefsummeStimmt(const QVariantList& zeile) {
  bool zahl = false;
  // Exactly seven values are required, and `zahl` rejects a checksum that is no number, which
  // would otherwise read as 0, a possible checksum.
  const qint64 gespeichert = zeile.size() == 7 ? zeile[6].toLongLong(&zahl) : -1;
  return zahl && gespeichert == pruefsumme(zeile);
}

QList<QVariantList> mitPruefsumme(const QList<QVariantList>& zeilen) {
  QList<QVariantList> ergebnis;
  ergebnis.reserve(zeilen.size());
  // Taken by value, since the caller's rows stay as they are. Each should hold just the six
  // values, or the checksum would not land in seventh place, where pruefsummeStimmt looks.
  for (QVariantList zeile : zeilen) {
    zeile.append(pruefsumme(zeile));
    ergebnis.append(std::move(zeile));
  }
  return ergebnis;
}

}  // namespace speicherintern
