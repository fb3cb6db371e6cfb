// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/speicherintern.h"

#include <algorithm>

namespace speicherintern {

// The list is built once on the first call and lives until the program ends, so callers may keep
// the reference.
const QStringList& tabellen() {
  static const QStringList liste = {QStringLiteral("schueler"), QStringLiteral("einstellung"),
                                    QStringLiteral("test"), QStringLiteral("frage")};
  return liste;
}

QString grundVon(const QSqlError& fehler) {
  // SQLite puts the primary code in the low byte of an extended one, so the mask makes both match:
  // 266, a failed read, is 256 + 10 and becomes sqliteIoerr.
  switch (fehler.nativeErrorCode().toInt() & 0xff) {
    case sqliteBusy:
    case sqliteLocked:
      return QStringLiteral("Ein anderes Programm hält die Datei zu lange gesperrt.");
    case sqliteReadonly:
      return QStringLiteral("Die Datei oder ihr Ordner ist schreibgeschützt.");
    case sqliteIoerr:
      return QStringLiteral("Beim Lesen oder Schreiben der Datei trat ein Fehler auf.");
    case sqliteCorrupt:
    case sqliteNotadb:
      return QStringLiteral("Die Datei ist beschädigt.");
    case sqliteFull:
      return QStringLiteral("Auf dem Datenträger ist kein Platz mehr.");
    case sqliteCantopen:
      return QStringLiteral("Die Datei oder ihr Ordner ist nicht zugänglich.");
    default:
      return QStringLiteral("Datenbankfehler (%1).").arg(fehler.text());
  }
}

// Only these two codes count as damage. A lock, a full disk or an I/O error gives false, since the
// file itself may be sound.
bool unlesbar(const QSqlError& fehler) {
  const int code = fehler.nativeErrorCode().toInt() & 0xff;
  return code == sqliteCorrupt || code == sqliteNotadb;
}

// The codes in the file; they must never change meaning.
int bewertungsCode(Bewertung bewertung) {
  switch (bewertung) {
    case Bewertung::offen:
      return 0;
    case Bewertung::richtig:
      return 1;
    case Bewertung::falsch:
      return 2;
    case Bewertung::uebersprungen:
      return 3;
  }
  return 0;
}

// The inverse of bewertungsCode(). Code 0 and any number not listed become offen, so a strange
// value in the file still yields a valid enumerator.
Bewertung bewertungAus(int code) {
  switch (code) {
    case 1:
      return Bewertung::richtig;
    case 2:
      return Bewertung::falsch;
    case 3:
      return Bewertung::uebersprungen;
    default:
      return Bewertung::offen;
  }
}

int testartCode(Testart art) {
  switch (art) {
    case Testart::neu:
      return 0;
    case Testart::fehler:
      return 1;
    case Testart::fehlerheft:
      return 2;
    case Testart::gezielt:
      return 3;
  }
  return 0;
}

// An unknown code reads as neu, just as 0 does.
Testart testartAus(int code) {
  switch (code) {
    case 1:
      return Testart::fehler;
    case 2:
      return Testart::fehlerheft;
    case 3:
      return Testart::gezielt;
    default:
      return Testart::neu;
  }
}

// One bit per flag: mitPW, mitPS and nurEinfach together give 1 + 4 + 16 = 21, which artenAus()
// takes apart again.
int artenBits(const Aufgabenarten& arten) {
  return (arten.mitPW ? 1 : 0) | (arten.mitGW ? 2 : 0) | (arten.mitPS ? 4 : 0) |
         (arten.mitHT ? 8 : 0) | (arten.nurEinfach ? 16 : 0);
}

Aufgabenarten artenAus(int bits) {
  // The values go in by position, so their order has to follow that of the fields in
  // Aufgabenarten. Bits above 16 are ignored.
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0};
}

// A value written by hand into the file could be too large for a Real6; it must not throw.
Real6 real6Aus(double wert) {
  try {
    return Real6(wert);
  } catch (const Real6Ueberlauf&) {
    return Real6();
  }
}

// Runs one statement with its values; the reason of a failure is in the query's lastError().
bool fuehreAus(QSqlQuery& abfrage, const QString& sql, const QVariantList& werte) {
  // Qt wants this set before the query is prepared. The rows can then be walked only once, from
  // first to last, and need not be cached.
  abfrage.setForwardOnly(true);
  if (!abfrage.prepare(sql)) {
    return false;
  }
  // Values are bound by position, so werte must follow the order of the placeholders in sql.
  for (const QVariant& wert : werte) {
    abfrage.addBindValue(wert);
  }
  return abfrage.exec();
}

bool fuehreAlleAus(QSqlQuery& abfrage, const QStringList& sql) {
  // Stops at the first failure, leaving that statement's error in abfrage. Statements already run
  // stay in effect unless the caller wraps them in a Transaktion.
  return std::ranges::all_of(
      sql, [&abfrage](const QString& zeile) { return fuehreAus(abfrage, zeile); });
}

}  // namespace speicherintern

QStringList speicherintern::namenMitAnfang(const QDir& ordner, const QString& anfang,
                                           QDir::Filters filter, Qt::CaseSensitivity gross) {
  QStringList namen = ordner.entryList(filter);
  // The prefix is compared literally, so a * or [ in it has no special meaning.
  namen.removeIf([&](const QString& name) { return !name.startsWith(anfang, gross); });
  return namen;
}
