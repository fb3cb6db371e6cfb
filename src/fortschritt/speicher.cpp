// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/speicher.h"

#include <algorithm>

#include "fortschritt/frageformat.h"
#include "fortschritt/rohabfrage.h"
#include "fortschritt/speicherintern.h"

using namespace speicherintern;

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
  return {};
}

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
    if (abfrage.lastError().isValid()) {
      fehler(QStringLiteral("Die Schüler ließen sich nicht lesen."), sqlGrund(abfrage.lastError()));
      return {};
    }
    return liste;
  });
}

std::optional<int> Speicher::legeSchuelerAn(const QString& name) {
  if (!bereit()) {
    return std::nullopt;
  }
  const QString was = QStringLiteral("Der Schüler ließ sich nicht anlegen.");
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
  const int id = intWert(abfrage.lastInsertId());
  if (!transaktion.schliesseAb(sqlFehler)) {
    fehler(was, sqlGrund(sqlFehler));
    return std::nullopt;
  }
  return id;
}

int Speicher::aktuellerSchueler() {
  return mitRettung([&]() -> int {
    if (!bereit()) {
      return 0;
    }
    // The remembered one if it still exists, else the first: another instance may have
    // removed it.
    QSqlQuery abfrage(db());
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
  if (abfrage.numRowsAffected() != 1) {
    return fehler(was, QStringLiteral("Den Schüler %1 gibt es nicht.").arg(schuelerId));
  }
  return true;
}

bool Speicher::loescheSchueler(int schuelerId) {
  if (!bereit()) {
    return false;
  }
  const QString was = QStringLiteral("Der Schüler ließ sich nicht löschen.");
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
  if (abfrage.numRowsAffected() != 1) {
    return fehler(was, QStringLiteral("Den Schüler %1 gibt es nicht.").arg(schuelerId));
  }
  if (!fuehreAus(abfrage, QStringLiteral("INSERT INTO schueler (name) SELECT '' WHERE NOT "
                                         "EXISTS (SELECT 1 FROM schueler)")) ||
      !fuehreAus(abfrage,
                 QStringLiteral("INSERT OR REPLACE INTO einstellung SELECT "
                                "'schueler', (SELECT min(id) FROM schueler) WHERE NOT EXISTS "
                                "(SELECT 1 FROM schueler s, einstellung e WHERE "
                                "e.schluessel = 'schueler' AND s.id = e.wert)"))) {
    return fehler(was, sqlGrund(abfrage.lastError()));
  }
  if (!transaktion.schliesseAb(sqlFehler)) {
    return fehler(was, sqlGrund(sqlFehler));
  }
  return true;
}

int Speicher::beginneTest(const Testkopf& kopf) {
  const int schueler = aktuellerSchueler();
  if (schueler == 0) {
    return 0;
  }
  const QDateTime beginn = kopf.beginn.isValid() ? kopf.beginn : QDateTime::currentDateTime();
  QSqlQuery abfrage(db());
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

QString Speicher::sperrPfad(int schuelerId) const {
  return pfad_ + QStringLiteral(".laeuft-%1").arg(schuelerId);
}

bool Speicher::speichereFrage(int testId, const Eintrag& eintrag, const QDateTime& zeitpunkt) {
  if (!bereit()) {
    return false;
  }
  const QDateTime wann = zeitpunkt.isValid() ? zeitpunkt : QDateTime::currentDateTime();
  QSqlQuery abfrage(db());
  // A null QString is bound as NULL, which the NOT NULL columns refuse.
  const auto text = [](const QString& wert) { return wert.isNull() ? QStringLiteral("") : wert; };
  // One statement, so one transaction of its own.
  const bool geschrieben = fuehreAus(
      abfrage,
      QStringLiteral("INSERT INTO frage (test, nummer, bewertung, daten, fehlerart, schritte) "
                     "VALUES (?, ?, ?, ?, ?, ?) "
                     "ON CONFLICT (test, nummer) DO UPDATE SET bewertung = excluded.bewertung, "
                     "daten = excluded.daten, fehlerart = excluded.fehlerart, "
                     "schritte = excluded.schritte"),
      {testId, eintrag.nummer, bewertungsCode(eintrag.bewertung), packeFrage(eintrag, wann),
       text(eintrag.fehlerart), text(eintrag.schritte)});
  if (!geschrieben) {
    const QSqlError sqlFehler = abfrage.lastError();
    return fehler(QStringLiteral("Die Frage %1 ließ sich nicht speichern.").arg(eintrag.nummer),
                  (sqlFehler.nativeErrorCode().toInt() & 0xff) == sqliteConstraint
                      ? QStringLiteral("Den Test %1 gibt es nicht.").arg(testId)
                      : sqlGrund(sqlFehler));
  }
  return true;
}

bool Speicher::speichereSchritte(int testId, int nummer, const QString& schritte) {
  if (!bereit()) {
    return false;
  }
  const QString was =
      QStringLiteral("Die Schritte der Frage %1 ließen sich nicht speichern.").arg(nummer);
  QSqlQuery abfrage(db());
  if (!fuehreAus(abfrage,
                 QStringLiteral("UPDATE frage SET schritte = ? WHERE test = ? AND nummer = ?"),
                 {schritte.isNull() ? QStringLiteral("") : schritte, testId, nummer})) {
    return fehler(was, sqlGrund(abfrage.lastError()));
  }
  if (abfrage.numRowsAffected() != 1) {
    return fehler(was, QStringLiteral("Die Frage gibt es im Test %1 nicht.").arg(testId));
  }
  return true;
}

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
      test.beginn = zeitAus(abfrage.value(1).toLongLong(), intWert(abfrage.value(2)));
      test.sekunden = intWert(abfrage.value(3));
      test.testNummer = intWert(abfrage.value(4));
      test.arten = artenAus(intWert(abfrage.value(5)));
      test.art = testartAus(intWert(abfrage.value(6)));
      liste.append(test);
    }
    if (abfrage.lastError().isValid()) {
      fehler(QStringLiteral("Die Tests ließen sich nicht lesen."), sqlGrund(abfrage.lastError()));
      return {};
    }
    return liste;
  });
}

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
    if (!abfrage.next()) {
      fehler(was, QStringLiteral("Den Test %1 gibt es nicht.").arg(testId));
      return protokoll;
    }
    const int sekunden = intWert(abfrage.value(0));
    const int nummer = intWert(abfrage.value(1));
    abfrage.finish();
    if (!fuehreAus(
            abfrage,
            QStringLiteral(
                "SELECT nummer, bewertung, daten, fehlerart, schritte FROM frage WHERE test = ? "
                "ORDER BY nummer"),
            {testId})) {
      fehler(was, sqlGrund(abfrage.lastError()));
      return protokoll;
    }
    protokoll.testSekunden = sekunden;
    protokoll.testNummer = nummer;
    protokoll.vorbei = true;  // whatever ended it, a stored test runs no more
    int beschaedigt = 0;
    while (abfrage.next()) {
      Antwort gelesen;
      if (!entpackeFrage(abfrage.value(2).toByteArray(), gelesen)) {
        ++beschaedigt;
        continue;
      }
      Eintrag eintrag = gelesen.alsEintrag();
      eintrag.nummer = intWert(abfrage.value(0));
      eintrag.bewertung = bewertungAus(intWert(abfrage.value(1)));
      eintrag.antwort = gelesen.antwort;
      eintrag.millisekunden = gelesen.millisekunden;
      eintrag.fehlerart = abfrage.value(3).toString();
      eintrag.schritte = abfrage.value(4).toString();
      // Only a question on screen when the time ran out is kept open.
      protokoll.zeitAbgelaufen = protokoll.zeitAbgelaufen || !eintrag.gezaehlt();
      protokoll.eintraege.append(eintrag);
    }
    if (abfrage.lastError().isValid()) {
      fehler(was, sqlGrund(abfrage.lastError()));
      return {};
    }
    meldeBeschaedigte(beschaedigt);
    return protokoll;
  });
}

QList<Antwort> Speicher::antworten(int schuelerId, Lesart lesart) {
  return mitRettung([&]() -> QList<Antwort> {
    QList<Antwort> liste;
    if (!bereit()) {
      return liste;
    }
    // In the table's order, by test and number: the order the verdicts fell in, unless two
    // program instances ran tests at once or the clock was set back. Sorting the few that are
    // out of place here costs far less than sorting whole rows in SQL. The two texts are
    // mostly empty, and an empty text costs no allocation.
    Rohabfrage abfrage(db(), lesart == Lesart::ganz
                                 ? "SELECT f.test, f.nummer, f.bewertung, f.daten, f.fehlerart, "
                                   "f.schritte FROM test t JOIN frage f ON f.test = t.id WHERE "
                                   "t.schueler = ? ORDER BY t.id, f.nummer"
                                 : "SELECT f.test, f.nummer, f.bewertung, f.daten, f.fehlerart "
                                   "FROM test t JOIN frage f ON f.test = t.id WHERE t.schueler "
                                   "= ? ORDER BY t.id, f.nummer");
    if (!abfrage.binde(1, schuelerId)) {
      fehler(QStringLiteral("Die Antworten ließen sich nicht lesen."), sqlGrund(abfrage.fehler()));
      return liste;
    }
    int beschaedigt = 0;
    while (abfrage.naechste()) {
      Antwort antwort;
      if (!entpackeFrage(abfrage.bytes(3), antwort, lesart)) {
        ++beschaedigt;
        continue;
      }
      antwort.testId = static_cast<int>(abfrage.zahl(0));
      antwort.nummer = static_cast<int>(abfrage.zahl(1));
      antwort.bewertung = bewertungAus(static_cast<int>(abfrage.zahl(2)));
      antwort.fehlerart = abfrage.text(4);
      if (lesart == Lesart::ganz) {
        antwort.schritte = abfrage.text(5);
      }
      liste.append(std::move(antwort));
    }
    if (abfrage.fehler().isValid()) {
      fehler(QStringLiteral("Die Antworten ließen sich nicht lesen."), sqlGrund(abfrage.fehler()));
      return {};
    }
    const auto zeit = [](const Antwort& antwort) { return antwort.zeitpunkt.toMSecsSinceEpoch(); };
    if (!std::ranges::is_sorted(liste, {}, zeit)) {
      std::ranges::stable_sort(liste, {}, zeit);
    }
    meldeBeschaedigte(beschaedigt);
    return liste;
  });
}

void Speicher::meldeBeschaedigte(int anzahl) {
  if (anzahl == 1) {
    fehler(QStringLiteral("Eine gespeicherte Frage ließ sich nicht lesen und fehlt."),
           QStringLiteral("Die Datei ist an dieser Stelle beschädigt."));
  } else if (anzahl > 1) {
    fehler(QStringLiteral("%1 gespeicherte Fragen ließen sich nicht lesen und fehlen.").arg(anzahl),
           QStringLiteral("Die Datei ist an diesen Stellen beschädigt."));
  }
}
