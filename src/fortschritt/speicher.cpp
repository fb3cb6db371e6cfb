// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/speicher.h"

#include <algorithm>

#include "fortschritt/frageformat.h"
#include "fortschritt/pruefsumme.h"
#include "fortschritt/rohabfrage.h"
#include "fortschritt/sicherung.h"
#include "fortschritt/speicherintern.h"

using namespace speicherintern;

// Reads and writes the progress store over its SQLite connection: pupils, their tests and the
// questions answered in them. The larger reads run as lambdas inside mitRettung; failures go to
// fehler(), and the caller gets an empty list, 0, nothing or false. beginneTest yields the test id
// under which speichereFrage and speichereSchritte write, with a checksum over the whole question
// row. protokoll and antworten recompute that checksum, leave out rows that do not match and pass
// their places to meldeBeschaedigte. sichere copies the store, and loescheSchueler relies on it to
// replace older copies that still hold the pupil.
QString testartName(Testart art) {
  switch (art) {
    case Testart::neu:
      return QStringLiteral("neu");
    case Testart::fehler:
      return QStringLiteral("fehler");
    case Testart::fehlerheft:
      return QStringLiteral("fehlerheft");
    case Testart::gezielt:
      return QStringLiteral("gezielt");
  }
  // Reached only by a value that is none of the enumerators. With no default in the switch,
  // compilers can warn when a new Testart has no name here.
  return {};
}

// Ordered by id, so the first entry is the pupil aktuellerSchueler falls back on when no valid
// choice is stored. An empty list can also mean a failed read, which is then reported through
// fehler().
QList<Schueler> Speicher::schueler() {
  return mitRettung([&]() -> QList<Schueler> {
    QList<Schueler> liste;
    if (!bereit()) {
      return liste;
    }
    QSqlQuery abfrage(db());
    if (!fuehreAus(abfrage, QStringLiteral("SELECT id, name FROM schueler ORDER BY id"))) {
      fehler(QStringLiteral("Die Schüler ließen sich nicht lesen."), sqlGrund(abfrage.lastError()));
      return liste;
    }
    while (abfrage.next()) {
      liste.append({intWert(abfrage.value(0)), abfrage.value(1).toString()});
    }
    // next() returns false both at the end and on an error, so only lastError() tells them apart.
    // A list cut short is dropped rather than passed off as all pupils.
    if (abfrage.lastError().isValid()) {
      fehler(QStringLiteral("Die Schüler ließen sich nicht lesen."), sqlGrund(abfrage.lastError()));
      return {};
    }
    return liste;
  });
}

// Returns the new pupil's id, or nothing if the name is empty or taken or the store fails. The
// search for the name and the INSERT share one transaction, so that another instance cannot add
// the same name between them.
std::optional<int> Speicher::legeSchuelerAn(const QString& name) {
  if (!bereit()) {
    return std::nullopt;
  }
  const QString was = QStringLiteral("Der Schüler ließ sich nicht anlegen.");
  // Trims the ends and folds inner white space: "  Anna   Maria " becomes "Anna Maria", and a name
  // of blanks alone becomes empty and is refused. The nameless pupil that loescheSchueler may
  // create therefore cannot come from here.
  const QString bereinigt = name.simplified();
  if (bereinigt.isEmpty()) {
    fehler(was, QStringLiteral("Der Name ist leer."));
    return std::nullopt;
  }
  Transaktion transaktion(db());
  QSqlError sqlFehler;
  if (!transaktion.beginne(sqlFehler)) {
    fehler(was, sqlGrund(sqlFehler));
    return std::nullopt;
  }
  QSqlQuery abfrage(db());
  if (!fuehreAus(abfrage, QStringLiteral("SELECT name FROM schueler"))) {
    fehler(was, sqlGrund(abfrage.lastError()));
    return std::nullopt;
  }
  while (abfrage.next()) {
    // Compared in Qt and not in SQL, since SQLite's built-in NOCASE folds ASCII letters only:
    // "JÖRG" and "jörg" must count as the same name.
    if (abfrage.value(0).toString().compare(bereinigt, Qt::CaseInsensitive) == 0) {
      fehler(was, QStringLiteral("Es gibt schon einen Schüler namens „%1“.")
                      .arg(abfrage.value(0).toString()));
      return std::nullopt;
    }
  }
  if (abfrage.lastError().isValid()) {
    fehler(was, sqlGrund(abfrage.lastError()));
    return std::nullopt;
  }
  abfrage.finish();
  if (!fuehreAus(abfrage, QStringLiteral("INSERT INTO schueler (name) VALUES (?)"), {bereinigt})) {
    fehler(was, sqlGrund(abfrage.lastError()));
    return std::nullopt;
  }
  // Read while the INSERT is still the last statement of this query; the id is handed out only if
  // the commit below succeeds.
  const int id = intWert(abfrage.lastInsertId());
  if (!transaktion.schliesseAb(sqlFehler)) {
    fehler(was, sqlGrund(sqlFehler));
    return std::nullopt;
  }
  return id;
}

// Returns 0 if the read fails or there is no pupil at all; beginneTest takes 0 as a reason to
// stop.
int Speicher::aktuellerSchueler() {
  return mitRettung([&]() -> int {
    if (!bereit()) {
      return 0;
    }
    // The remembered one if it still exists, else the first: another instance may have
    // removed it.
    QSqlQuery abfrage(db());
    // COALESCE takes the first value that is not NULL. With 5 remembered but only pupils 2 and 3
    // left, the inner SELECT finds no row and min(id) gives 2; with an empty table min(id) is NULL
    // too and the result is 0.
    if (!fuehreAus(abfrage, QStringLiteral("SELECT COALESCE((SELECT s.id FROM schueler s, "
                                           "einstellung e WHERE e.schluessel = 'schueler' AND "
                                           "s.id = e.wert), (SELECT min(id) FROM schueler), 0)")) ||
        !abfrage.next()) {
      fehler(QStringLiteral("Der aktuelle Schüler ließ sich nicht lesen."),
             sqlGrund(abfrage.lastError()));
      return 0;
    }
    return intWert(abfrage.value(0));
  });
}

// Looks the pupil up and stores the choice in a single statement, so the pupil cannot vanish
// between check and write.
bool Speicher::waehleSchueler(int schuelerId) {
  if (!bereit()) {
    return false;
  }
  const QString was = QStringLiteral("Der Schüler ließ sich nicht wählen.");
  QSqlQuery abfrage(db());
  if (!fuehreAus(abfrage,
                 QStringLiteral("INSERT OR REPLACE INTO einstellung SELECT 'schueler', id "
                                "FROM schueler WHERE id = ?"),
                 {schuelerId})) {
    return fehler(was, sqlGrund(abfrage.lastError()));
  }
  // An unknown id makes the SELECT empty: nothing is inserted, the count is 0 and the previous
  // choice stays. A replaced setting still counts as 1, because SQLite does not count the row
  // REPLACE removes.
  if (abfrage.numRowsAffected() != 1) {
    return fehler(was, QStringLiteral("Den Schüler %1 gibt es nicht.").arg(schuelerId));
  }
  return true;
}

// Deletes the pupil, keeps the store usable without it, commits, and then renews the copies. True
// means the deletion was committed, whatever became of the new copy.
bool Speicher::loescheSchueler(int schuelerId) {
  if (!bereit()) {
    return false;
  }
  const QString was = QStringLiteral("Der Schüler ließ sich nicht löschen.");
  // beginneTest holds the mark at this same path while a test runs. It is looked at before the
  // transaction, so a refusal leaves the store untouched.
  if (Testsperre::vonAnderemGehalten(sperrPfad(schuelerId))) {
    return fehler(was, QStringLiteral("In einem anderen Fenster des Prozenttrainers läuft gerade "
                                      "ein Test dieses Schülers; seine Antworten gingen sonst "
                                      "verloren."));
  }
  Transaktion transaktion(db());
  QSqlError sqlFehler;
  if (!transaktion.beginne(sqlFehler)) {
    return fehler(was, sqlGrund(sqlFehler));
  }
  QSqlQuery abfrage(db());
  // The tests and their questions go with the pupil (ON DELETE CASCADE).
  if (!fuehreAus(abfrage, QStringLiteral("DELETE FROM schueler WHERE id = ?"), {schuelerId})) {
    return fehler(was, sqlGrund(abfrage.lastError()));
  }
  // SQLite leaves rows removed by a cascade out of this count, so it is 1 for an existing pupil
  // however many tests and questions went along.
  if (abfrage.numRowsAffected() != 1) {
    return fehler(was, QStringLiteral("Den Schüler %1 gibt es nicht.").arg(schuelerId));
  }
  // Keeps two rules: there is at least one pupil, and the stored choice names an existing one. If
  // the chosen pupil 3 goes and 1 and 4 remain, the choice becomes 1; if the last pupil goes, a
  // nameless one is inserted first so that the second statement has an id to choose. A choice that
  // is still valid is not touched.
  if (!fuehreAus(abfrage, QStringLiteral("INSERT INTO schueler (name) SELECT '' WHERE NOT "
                                         "EXISTS (SELECT 1 FROM schueler)")) ||
      !fuehreAus(abfrage,
                 QStringLiteral("INSERT OR REPLACE INTO einstellung SELECT "
                                "'schueler', (SELECT min(id) FROM schueler) WHERE NOT EXISTS "
                                "(SELECT 1 FROM schueler s, einstellung e WHERE "
                                "e.schluessel = 'schueler' AND s.id = e.wert)"))) {
    return fehler(was, sqlGrund(abfrage.lastError()));
  }
  // Must come before sichere: a checkpoint cannot run while this connection has a write
  // transaction open, and the new copy has to show the store without the pupil.
  if (!transaktion.schliesseAb(sqlFehler)) {
    return fehler(was, sqlGrund(sqlFehler));
  }
  // The copies made before still hold the pupil, and a store rebuilt from them would bring it
  // back: one without it takes their place. The pupil is deleted even if that fails.
  if (!sichere(true)) {
    // sichere has reported its failure through fehler(). Left standing, that message would
    // accompany a deletion that succeeded.
    fehler_.clear();
    grund_.clear();
  }
  return true;
}

// Stores the test's header for the current pupil and returns its id, or 0 on failure. There is no
// bereit() here because aktuellerSchueler asks it first and answers 0 if the store is not ready.
// The single INSERT is its own transaction.
int Speicher::beginneTest(const Testkopf& kopf) {
  const int schueler = aktuellerSchueler();
  if (schueler == 0) {
    return 0;
  }
  const QDateTime beginn = kopf.beginn.isValid() ? kopf.beginn : QDateTime::currentDateTime();
  QSqlQuery abfrage(db());
  // The start is kept as an instant plus the offset from UTC in seconds, so that tests() can show
  // the clock time of that day: 10:00 at UTC+2 is stored as the milliseconds of 08:00 UTC and
  // 7200.
  if (!fuehreAus(abfrage,
                 QStringLiteral("INSERT INTO test (schueler, beginn, versatz, sekunden, nummer, "
                                "arten, art) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {schueler, beginn.toMSecsSinceEpoch(), beginn.offsetFromUtc(), kopf.sekunden,
                  kopf.testNummer, artenBits(kopf.arten), testartCode(kopf.art)})) {
    fehler(QStringLiteral("Der Test ließ sich nicht speichern."), sqlGrund(abfrage.lastError()));
    return 0;
  }
  // Without the mark the test still runs; only another instance could then delete the pupil.
  testSperre_.halte(sperrPfad(schueler));
  return intWert(abfrage.lastInsertId());
}

// One mark for each pupil, beside the store, such as "fortschritt.sqlite.laeuft-3": a running test
// blocks the deletion of its own pupil only. beginneTest and loescheSchueler must both take the
// path from here, or the mark would go unseen.
QString Speicher::sperrPfad(int schuelerId) const {
  return pfad_ + QStringLiteral(".laeuft-%1").arg(schuelerId);
}

// Writes a question whole. The first save inserts the row; a later one with the same test and
// number replaces its verdict, data, texts and checksum, so calling it again for a question is
// allowed.
bool Speicher::speichereFrage(int testId, const Eintrag& eintrag, const QDateTime& zeitpunkt) {
  if (!bereit()) {
    return false;
  }
  // The time has no column of its own: it goes into the packed data.
  const QDateTime wann = zeitpunkt.isValid() ? zeitpunkt : QDateTime::currentDateTime();
  QSqlQuery abfrage(db());
  // A null QString is bound as NULL, which the NOT NULL columns refuse.
  const auto text = [](const QString& wert) { return wert.isNull() ? QStringLiteral("") : wert; };
  // Packed once and used for both the checksum and the row; the two must be made from identical
  // bytes.
  const QByteArray daten = packeFrage(eintrag, wann);
  const int bewertung = bewertungsCode(eintrag.bewertung);
  // Covers all six other columns, so a change to any of them needs a new sum. A null text gives
  // empty UTF-8 here and is stored as '' by text() below, so the sum matches what is read back.
  const qint64 summe =
      pruefsumme(Fragezeile{testId, eintrag.nummer, bewertung, daten, eintrag.fehlerart.toUtf8(),
                            eintrag.schritte.toUtf8()});
  // One statement, so one transaction of its own.
  const bool geschrieben = fuehreAus(
      abfrage,
      QStringLiteral("INSERT INTO frage (test, nummer, bewertung, daten, fehlerart, schritte, "
                     "pruefsumme) VALUES (?, ?, ?, ?, ?, ?, ?) "
                     "ON CONFLICT (test, nummer) DO UPDATE SET bewertung = excluded.bewertung, "
                     "daten = excluded.daten, fehlerart = excluded.fehlerart, "
                     "schritte = excluded.schritte, pruefsumme = excluded.pruefsumme"),
      {testId, eintrag.nummer, bewertung, daten, text(eintrag.fehlerart), text(eintrag.schritte),
       summe});
  if (!geschrieben) {
    // The native code may be an extended one whose low byte is the basic result: 787, a broken
    // foreign key, & 0xff gives 19, the constraint error. A repeated number is absorbed by ON
    // CONFLICT and null texts by text(), which is why a constraint error is reported as a missing
    // test.
    const QSqlError sqlFehler = abfrage.lastError();
    return fehler(QStringLiteral("Die Frage %1 ließ sich nicht speichern.").arg(eintrag.nummer),
                  (sqlFehler.nativeErrorCode().toInt() & 0xff) == sqliteConstraint
                      ? QStringLiteral("Den Test %1 gibt es nicht.").arg(testId)
                      : sqlGrund(sqlFehler));
  }
  return true;
}

// Changes the steps of a question already stored. Unlike speichereFrage it creates no row: an
// unknown question is an error.
bool Speicher::speichereSchritte(int testId, int nummer, const QString& schritte) {
  if (!bereit()) {
    return false;
  }
  const QString was =
      QStringLiteral("Die Schritte der Frage %1 ließen sich nicht speichern.").arg(nummer);
  // Declared outside the block because the transaction must be over before legeFragenBeiseite is
  // called for a damaged row.
  bool beschaedigt = false;
  {
    // The checksum covers the steps: the rest of the row is read and checked under the write
    // lock, so that a damaged question is not made to look whole by its new checksum.
    Transaktion transaktion(db());
    QSqlError sqlFehler;
    if (!transaktion.beginne(sqlFehler)) {
      return fehler(was, sqlGrund(sqlFehler));
    }
    QSqlQuery abfrage(db());
    if (!fuehreAus(abfrage,
                   QStringLiteral("SELECT test, nummer, bewertung, daten, fehlerart, schritte, "
                                  "pruefsumme FROM frage WHERE test = ? AND nummer = ?"),
                   {testId, nummer})) {
      return fehler(was, sqlGrund(abfrage.lastError()));
    }
    // No row can mean a failed read or a question that does not exist; lastError() decides which
    // reason is given.
    if (!abfrage.next()) {
      return fehler(was, abfrage.lastError().isValid()
                             ? sqlGrund(abfrage.lastError())
                             : QStringLiteral("Die Frage gibt es im Test %1 nicht.").arg(testId));
    }
    // The positions matter to the checksum functions: test is 0, schritte 5 and the stored
    // checksum 6, in the order of the SELECT.
    QVariantList zeile;
    for (int spalte = 0; spalte < 7; ++spalte) {
      zeile.append(abfrage.value(spalte));
    }
    abfrage.finish();
    beschaedigt = !pruefsummeStimmt(zeile);
    if (!beschaedigt) {
      // The new text has to be in the row before pruefsumme(zeile) is taken below. Null becomes an
      // empty text, as in speichereFrage, because the column refuses NULL.
      zeile[5] = schritte.isNull() ? QStringLiteral("") : schritte;
      if (!fuehreAus(abfrage,
                     QStringLiteral("UPDATE frage SET schritte = ?, pruefsumme = ? WHERE test = ? "
                                    "AND nummer = ?"),
                     {zeile[5], pruefsumme(zeile), testId, nummer}) ||
          !transaktion.schliesseAb(sqlFehler)) {
        // If the UPDATE failed, the query holds the error; if only the commit failed, the query
        // has none and sqlFehler does.
        return fehler(was,
                      sqlGrund(abfrage.lastError().isValid() ? abfrage.lastError() : sqlFehler));
      }
    }
  }
  // False in both cases, as the new steps were not stored. The return value of legeFragenBeiseite
  // only chooses the wording: 1 means the one question was set aside.
  if (beschaedigt) {
    return fehler(was, legeFragenBeiseite({{testId, nummer}}) == 1
                           ? QStringLiteral("Die Frage war beschädigt und ist beiseitegelegt.")
                           : QStringLiteral("Die Frage ist beschädigt."));
  }
  return true;
}

// Newest first; of tests with the same start, the one with the higher id comes first. A pupil
// without tests gives an empty list and no error.
QList<Testuebersicht> Speicher::tests(int schuelerId) {
  return mitRettung([&]() -> QList<Testuebersicht> {
    QList<Testuebersicht> liste;
    if (!bereit()) {
      return liste;
    }
    QSqlQuery abfrage(db());
    if (!fuehreAus(abfrage,
                   QStringLiteral("SELECT id, beginn, versatz, sekunden, nummer, arten, art FROM "
                                  "test WHERE schueler = ? ORDER BY beginn DESC, id DESC"),
                   {schuelerId})) {
      fehler(QStringLiteral("Die Tests ließen sich nicht lesen."), sqlGrund(abfrage.lastError()));
      return liste;
    }
    while (abfrage.next()) {
      Testuebersicht test;
      test.id = intWert(abfrage.value(0));
      // Puts the start together again from the instant and the offset that beginneTest stored.
      test.beginn = zeitAus(abfrage.value(1).toLongLong(), intWert(abfrage.value(2)));
      test.sekunden = intWert(abfrage.value(3));
      test.testNummer = intWert(abfrage.value(4));
      test.arten = artenAus(intWert(abfrage.value(5)));
      test.art = testartAus(intWert(abfrage.value(6)));
      liste.append(test);
    }
    // An error midway discards the tests read so far, so that a shortened list is not taken for
    // the full one.
    if (abfrage.lastError().isValid()) {
      fehler(QStringLiteral("Die Tests ließen sich nicht lesen."), sqlGrund(abfrage.lastError()));
      return {};
    }
    return liste;
  });
}

// Rebuilds a stored test from two reads, its header and then its questions in order of number.
// Damaged questions are missing from the result, so the entries may have gaps in their numbers.
Testprotokoll Speicher::protokoll(int testId) {
  return mitRettung([&]() -> Testprotokoll {
    Testprotokoll protokoll;
    if (!bereit()) {
      return protokoll;
    }
    const QString was = QStringLiteral("Der Test ließ sich nicht lesen.");
    QSqlQuery abfrage(db());
    if (!fuehreAus(abfrage, QStringLiteral("SELECT sekunden, nummer FROM test WHERE id = ?"),
                   {testId})) {
      fehler(was, sqlGrund(abfrage.lastError()));
      return protokoll;
    }
    // An unknown test is an error, whereas a known test without questions passes and gives a
    // protocol without entries.
    if (!abfrage.next()) {
      fehler(was, QStringLiteral("Den Test %1 gibt es nicht.").arg(testId));
      return protokoll;
    }
    const int sekunden = intWert(abfrage.value(0));
    const int nummer = intWert(abfrage.value(1));
    abfrage.finish();
    if (!fuehreAus(abfrage,
                   QStringLiteral("SELECT test, nummer, bewertung, daten, fehlerart, schritte, "
                                  "pruefsumme FROM frage WHERE test = ? ORDER BY nummer"),
                   {testId})) {
      fehler(was, sqlGrund(abfrage.lastError()));
      return protokoll;
    }
    // Filled in only once both statements have run, so that a failure up to here returns a
    // protocol in its initial state.
    protokoll.testSekunden = sekunden;
    protokoll.testNummer = nummer;
    protokoll.vorbei = true;  // whatever ended it, a stored test runs no more
    QList<Fragestelle> beschaedigt;
    while (abfrage.next()) {
      const QVariantList zeile = {abfrage.value(0), abfrage.value(1), abfrage.value(2),
                                  abfrage.value(3), abfrage.value(4), abfrage.value(5),
                                  abfrage.value(6)};
      Antwort gelesen;
      // The checksum comes first, so that only bytes known to be unchanged are unpacked. Data that
      // match their sum but do not unpack count as damaged as well.
      if (!pruefsummeStimmt(zeile) || !entpackeFrage(zeile[3].toByteArray(), gelesen)) {
        beschaedigt.append({testId, intWert(zeile[1])});
        continue;
      }
      // The packed data supply the question itself; number, verdict and the two texts come from
      // their own columns and are set afterwards.
      Eintrag eintrag = gelesen.alsEintrag();
      eintrag.nummer = intWert(zeile[1]);
      eintrag.bewertung = bewertungAus(intWert(zeile[2]));
      eintrag.antwort = gelesen.antwort;
      eintrag.millisekunden = gelesen.millisekunden;
      eintrag.fehlerart = zeile[4].toString();
      eintrag.schritte = zeile[5].toString();
      // Only a question on screen when the time ran out is kept open.
      protokoll.zeitAbgelaufen = protokoll.zeitAbgelaufen || !eintrag.gezaehlt();
      protokoll.eintraege.append(eintrag);
    }
    if (abfrage.lastError().isValid()) {
      fehler(was, sqlGrund(abfrage.lastError()));
      return {};
    }
    // The SELECT is closed before the damaged questions are reported, so that no read of the table
    // is still open then.
    abfrage.finish();
    meldeBeschaedigte(beschaedigt);
    return protokoll;
  });
}

// Collects the answers of a pupil across all tests, in order of time. With Lesart::ganz they carry
// their steps as well; damaged rows are left out and reported at the end.
QList<Antwort> Speicher::antworten(int schuelerId, Lesart lesart) {
  return mitRettung([&]() -> QList<Antwort> {
    QList<Antwort> liste;
    if (!bereit()) {
      return liste;
    }
    // In the table's order, by test and number: the order the verdicts fell in, unless two
    // program instances ran tests at once or the clock was set back. Sorting the few that are
    // out of place here costs far less than sorting whole rows in SQL. The two texts are
    // mostly empty, and an empty text costs no allocation. The steps are read even to count,
    // for the checksum, but as bytes only.
    QList<Fragestelle> beschaedigt;
    {
      // The inner join yields nothing for tests without questions. The column order must match the
      // positions read below, with the checksum last, at 6.
      Rohabfrage abfrage(db(),
                         "SELECT f.test, f.nummer, f.bewertung, f.daten, f.fehlerart, f.schritte, "
                         "f.pruefsumme FROM test t JOIN frage f ON f.test = t.id WHERE "
                         "t.schueler = ? ORDER BY t.id, f.nummer");
      if (!abfrage.binde(1, schuelerId)) {
        fehler(QStringLiteral("Die Antworten ließen sich nicht lesen."),
               sqlGrund(abfrage.fehler()));
        return liste;
      }
      while (abfrage.naechste()) {
        const Fragezeile zeile{abfrage.zahl(0),  abfrage.zahl(1),  abfrage.zahl(2),
                               abfrage.bytes(3), abfrage.bytes(4), abfrage.bytes(5)};
        Antwort antwort;
        // Checked on the raw column values, before any text is converted. The order of the fields
        // in zeile is the one speichereFrage used for its sum.
        if (pruefsumme(zeile) != abfrage.zahl(6) || !entpackeFrage(zeile.daten, antwort, lesart)) {
          beschaedigt.append({static_cast<int>(zeile.test), static_cast<int>(zeile.nummer)});
          continue;
        }
        antwort.testId = static_cast<int>(zeile.test);
        antwort.nummer = static_cast<int>(zeile.nummer);
        antwort.bewertung = bewertungAus(static_cast<int>(zeile.bewertung));
        // From the bytes the checksum took: asking SQLite for a column again costs a call.
        antwort.fehlerart =
            zeile.fehlerart.isEmpty() ? QString() : QString::fromUtf8(zeile.fehlerart);
        if (lesart == Lesart::ganz && !zeile.schritte.isEmpty()) {
          antwort.schritte = QString::fromUtf8(zeile.schritte);
        }
        liste.append(std::move(antwort));
      }
      // naechste() ends the loop on an error too, so it is asked for here; answers read until then
      // are dropped. The block then closes the query before the reporting below.
      if (abfrage.fehler().isValid()) {
        fehler(QStringLiteral("Die Antworten ließen sich nicht lesen."),
               sqlGrund(abfrage.fehler()));
        return {};
      }
    }
    const auto zeit = [](const Antwort& antwort) { return antwort.zeitpunkt.toMSecsSinceEpoch(); };
    // The usual sorted list costs one pass and no sort. If test 4 has answers at 10:00 and 10:02
    // and test 5 one at 10:01, the sort moves the latter between them; being stable, it leaves
    // answers of the same millisecond in table order.
    if (!std::ranges::is_sorted(liste, {}, zeit)) {
      std::ranges::stable_sort(liste, {}, zeit);
    }
    meldeBeschaedigte(beschaedigt);
    return liste;
  });
}

// Makes a new copy of the store. With nurDiese it is the only one kept, otherwise the newest
// behalteneSicherungen stay: after copies 6 and 7, a new copy 8 leaves 8 and 7, or with nurDiese
// just 8.
bool Speicher::sichere(bool nurDiese) {
  if (!bereit()) {
    return false;
  }
  // Nothing can have been written through a store opened for reading, nor beside it.
  if (nurLesend_) {
    return true;
  }
  // What lives only in the log goes into the file, without waiting for a reader of another
  // program: a log lost or damaged then takes less with it.
  {
    // The result is ignored on purpose: the copy is read through this connection, which sees the
    // log as well, so it is complete even if the checkpoint moved nothing. The block ends the
    // query before the copying starts.
    QSqlQuery abfrage(db());
    fuehreAus(abfrage, QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
  }
  QString grund;
  if (!legeSicherungAn(db(), pfad_, nurDiese ? 1 : behalteneSicherungen, grund)) {
    return fehler(QStringLiteral("Die Sicherungskopie des Fortschritts ließ sich nicht anlegen."),
                  grund);
  }
  return true;
}
