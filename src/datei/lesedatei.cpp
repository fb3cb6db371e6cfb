// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "datei/lesedatei.h"

#include "datei/systemfehler.h"

namespace {

// Puts the outcome of a read into German: each kind of failure has its sentence, the size limit is
// spelled out in units, and a system error is worded from its number.
constexpr qint64 kibibyte = 1024;
constexpr qint64 mebibyte = 1024 * kibibyte;

}  // namespace

QString Gelesen::grund() const {
  switch (fehler) {
    case Fehler::keiner:
      return {};
    case Fehler::ordner:
      return QStringLiteral("Das ist ein Ordner, keine Datei.");
    case Fehler::pipe:
      return QStringLiteral("Das ist eine Pipe, keine gewöhnliche Datei.");
    case Fehler::geraet:
      return QStringLiteral("Das ist ein Gerät, keine gewöhnliche Datei.");
    case Fehler::socket:
      return QStringLiteral("Das ist ein Socket, keine gewöhnliche Datei.");
    case Fehler::keineDatei:
      return QStringLiteral("Das ist keine gewöhnliche Datei.");
    case Fehler::zuGross:
      return QStringLiteral("Die Datei ist größer als %1; so viel wird nicht gelesen.")
          .arg(groessenText(grenze));
    case Fehler::system:
      return leseGrund(fehlernummer);
  }
  // Reached only by a value outside the enumeration; without a default, compilers can warn when a
  // new kind has no case.
  return {};
}

QString groessenText(qint64 bytes) {
  // The larger unit is tried first, since whole MiB are whole KiB too: 1048576 gives "1 MiB",
  // 12288 "12 KiB", and 1536, whole in neither, "1536 Bytes".
  if (bytes >= mebibyte && bytes % mebibyte == 0) {
    return QStringLiteral("%1 MiB").arg(bytes / mebibyte);
  }
  if (bytes >= kibibyte && bytes % kibibyte == 0) {
    return QStringLiteral("%1 KiB").arg(bytes / kibibyte);
  }
  return bytes == 1 ? QStringLiteral("1 Byte") : QStringLiteral("%1 Bytes").arg(bytes);
}
