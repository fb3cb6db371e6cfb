// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QStringList>

#include "fortschritt/frageformat.h"
#include "fortschritt/pruefsumme.h"
#include "fortschritt/rohabfrage.h"
#include "fortschritt/sicherung.h"
#include "fortschritt/speicher.h"
#include "fortschritt/speicherintern.h"

using namespace speicherintern;

namespace {

// A message names this many questions; a block of damaged ones is counted, not listed.
constexpr int genannteFragen = 3;

// Whether the question is (still) there and damaged, read the way antworten() reads it.
bool nochBeschaedigt(const QSqlDatabase& db, int test, int nummer, QSqlError& fehler) {
  // Columns 0 to 5 go into Fragezeile in the order listed and column 6 is the stored checksum, so
  // the SELECT list and the indices below must change together.
  Rohabfrage abfrage(db,
                     "SELECT test, nummer, bewertung, daten, fehlerart, schritte, pruefsumme FROM "
                     "frage WHERE test = ? AND nummer = ?");
  if (!abfrage.binde(1, test) || !abfrage.binde(2, nummer)) {
    fehler = abfrage.fehler();
    return false;
  }
  // No row and a failed read both end here with false; only `fehler` tells the caller which, and
  // it must check that before taking the question as sound or gone.
  if (!abfrage.naechste()) {
    fehler = abfrage.fehler();
    return false;
  }
  // The byte parts are views into the current row, so both checks have to finish before the query
  // moves on or is destroyed.
  const Fragezeile zeile{abfrage.zahl(0),  abfrage.zahl(1),  abfrage.zahl(2),
                         abfrage.bytes(3), abfrage.bytes(4), abfrage.bytes(5)};
  Antwort probe;
  // Either sign is enough: a checksum that differs, or bytes that fit their checksum but do not
  // unpack as a question. The default Lesart reads the texts and the value too, not just the
  // numbers.
  return pruefsumme(zeile) != abfrage.zahl(6) || !entpackeFrage(zeile.daten, probe);
}

}  // namespace

// Gives the number of questions moved to `beiseite`; 0 if the store is read-only, the list is
// empty or any step fails, since every error path leaves before schliesseAb.
int Speicher::legeFragenBeiseite(const QList<Fragestelle>& stellen) {
  if (nurLesend_ || stellen.isEmpty()) {
    return 0;
  }
  // All in one transaction, each row copied and then deleted: it is in one table or the other.
  Transaktion transaktion(db());
  QSqlError sqlFehler;
  if (!transaktion.beginne(sqlFehler)) {
    sqlGrund(sqlFehler);
    return 0;
  }
  QSqlQuery abfrage(db());
  // Taken once, so that all questions moved in this call carry the same `gefunden`.
  const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
  int gelegt = 0;
  // The newest sound copy, read only if a question is found damaged: what it holds of the
  // question takes its place, so that a damaged byte costs nothing the copy kept.
  std::optional<Sicherungsstand> kopie;
  // Kept apart from `kopie`, which is also empty after a read that gave nothing; without the flag
  // such a read would be repeated for each damaged question.
  bool kopieGelesen = false;
  const auto ausDerKopie = [&](int test, int nummer) -> std::optional<QVariantList> {
    if (!kopieGelesen) {
      // The suffix gives the copy a connection name different from the one this store uses.
      kopie = liesSicherung(pfad_, verbindung_ + QStringLiteral("-kopie"));
      kopieGelesen = true;
    }
    if (kopie) {
      for (const QVariantList& zeile : std::as_const(kopie->fragen)) {
        if (zeile[0].toLongLong() == test && zeile[1].toLongLong() == nummer) {
          // The copy's row gets a freshly computed checksum as its seventh value, matching the
          // seven placeholders of the INSERT INTO frage below.
          return mitPruefsumme({zeile}).first();
        }
      }
    }
    return std::nullopt;
  };
  for (const Fragestelle& stelle : stellen) {
    // Another program instance may have written the question anew since it was read.
    if (!nochBeschaedigt(db(), stelle.test, stelle.nummer, sqlFehler)) {
      // A sound row leaves sqlFehler untouched, so a valid error here comes from this read;
      // earlier ones have already ended the function.
      if (sqlFehler.isValid()) {
        sqlGrund(sqlFehler);
        return 0;
      }
      continue;
    }
    // The row is copied inside SQLite, so its damaged bytes and old checksum arrive unchanged.
    // `gefunden` is bound first because its placeholder stands in the SELECT list, before those of
    // the WHERE. The DELETE runs only if the INSERT succeeded.
    if (!fuehreAus(abfrage,
                   QStringLiteral("INSERT INTO beiseite (test, nummer, bewertung, daten, "
                                  "fehlerart, schritte, pruefsumme, gefunden) SELECT test, "
                                  "nummer, bewertung, daten, fehlerart, schritte, pruefsumme, ? "
                                  "FROM frage WHERE test = ? AND nummer = ?"),
                   {jetzt, stelle.test, stelle.nummer}) ||
        !fuehreAus(abfrage, QStringLiteral("DELETE FROM frage WHERE test = ? AND nummer = ?"),
                   {stelle.test, stelle.nummer})) {
      sqlGrund(abfrage.lastError());
      return 0;
    }
    // Counts the move itself, whether or not the copy can replace the question.
    ++gelegt;
    // This must follow the DELETE: the replacement takes the same test and number as the damaged
    // row.
    if (const std::optional<QVariantList> zeile = ausDerKopie(stelle.test, stelle.nummer)) {
      if (!fuehreAus(abfrage,
                     QStringLiteral("INSERT INTO frage (test, nummer, bewertung, daten, fehlerart, "
                                    "schritte, pruefsumme) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     *zeile)) {
        sqlGrund(abfrage.lastError());
        return 0;
      }
      ++wiederhergestellt_;
      kopieVom_ = kopie->angelegt;
    }
  }
  if (!transaktion.schliesseAb(sqlFehler)) {
    sqlGrund(sqlFehler);
    return 0;
  }
  return gelegt;
}

void Speicher::meldeBeschaedigte(const QList<Fragestelle>& stellen) {
  if (stellen.isEmpty()) {
    return;
  }
  // legeFragenBeiseite only adds to this member, so a count from an earlier report has to be
  // cleared first.
  wiederhergestellt_ = 0;
  // True only if every question was moved; a read-only store gives 0 and so the wording for
  // missing answers.
  const bool beiseite = legeFragenBeiseite(stellen) == stellen.size();
  // Starts with a blank because it is appended to a finished sentence. One of one restored gives
  // "Sie ist", three of three "Sie sind", two of five "2 davon sind".
  const QString kopieText =
      wiederhergestellt_ == 0
          ? QString()
          : QStringLiteral(" %1 aus der Sicherungskopie vom %2 wiederhergestellt.")
                .arg(wiederhergestellt_ == stellen.size()
                         ? (stellen.size() == 1 ? QStringLiteral("Sie ist")
                                                : QStringLiteral("Sie sind"))
                         : QStringLiteral("%1 davon sind").arg(wiederhergestellt_),
                     kopieVom_.toString(QStringLiteral("dd.MM.yyyy 'um' H:mm 'Uhr'")));
  // The pupil knows a test by its day and time, not by its number in the file.
  QStringList genannt;
  QSqlQuery abfrage(db());
  for (const Fragestelle& stelle :
       stellen.first(std::min<qsizetype>(stellen.size(), genannteFragen))) {
    // The number stands in if the test's row cannot be read or is not there.
    QString test = QStringLiteral("im Test %1").arg(stelle.test);
    if (fuehreAus(abfrage, QStringLiteral("SELECT beginn, versatz FROM test WHERE id = ?"),
                  {stelle.test}) &&
        abfrage.next()) {
      test = zeitAus(abfrage.value(0).toLongLong(), intWert(abfrage.value(1)))
                 .toString(QStringLiteral("'im Test vom' dd.MM.yyyy 'um' H:mm 'Uhr'"));
    }
    // Releases the result before the query is used for the next test.
    abfrage.finish();
    genannt.append(QStringLiteral("Frage %1 %2").arg(stelle.nummer).arg(test));
  }
  if (stellen.size() == 1) {
    fehler(QStringLiteral("Die Antwort auf %1 ließ sich nicht lesen und %2.")
               .arg(genannt.first(),
                    beiseite ? QStringLiteral("ist beiseitegelegt") : QStringLiteral("fehlt")),
           QStringLiteral("Die Datei ist an dieser Stelle beschädigt.") + kopieText);
    return;
  }
  // With five damaged questions three are named and "2 weitere" is added, which the list below
  // joins as "A, B, C und 2 weitere".
  if (stellen.size() > genannteFragen) {
    genannt.append(QStringLiteral("%1 weitere").arg(stellen.size() - genannteFragen));
  }
  const QString liste = genannt.size() > 1 ? genannt.first(genannt.size() - 1).join(u", ") +
                                                 QStringLiteral(" und ") + genannt.last()
                                           : genannt.first();
  // The count is made a string so that all three values go into one arg() call, which does not
  // search inserted text for further placeholders.
  fehler(
      QStringLiteral("%1 gespeicherte Antworten ließen sich nicht lesen und %2: %3.")
          .arg(QString::number(stellen.size()),
               beiseite ? QStringLiteral("sind beiseitegelegt") : QStringLiteral("fehlen"), liste),
      QStringLiteral("Die Datei ist an diesen Stellen beschädigt.") + kopieText);
}
