// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QSet>
#include <algorithm>

#include "fortschritt/pruefsumme.h"
#include "fortschritt/speicherintern.h"

using namespace speicherintern;

namespace {

// Past a page that cannot be read, reading starts again one key further on, this many times at
// most before the rest of the table (or of the test) is given up. A page holds a few dozen rows.
constexpr int sprungweite = 1000;

// The rows of `sql` as far as the file allows. `sql` selects the key first, orders by it and
// takes the smallest key as its last value, after `vorn`. Where a read fails, it begins again
// at the next key, so that the pages behind a damaged one are still read.
QList<QVariantList> lies(const QSqlDatabase& alt, const QString& sql, const QVariantList& vorn,
                         int spalten, bool& luecke) {
  QList<QVariantList> zeilen;
  qint64 ab = 0;
  for (int versuche = 0; versuche <= sprungweite; ++versuche) {
    QSqlQuery abfrage(alt);
    QVariantList werte = vorn;
    werte.append(ab);
    if (fuehreAus(abfrage, sql, werte)) {
      while (abfrage.next()) {
        QVariantList zeile;
        for (int i = 0; i < spalten; ++i) {
          zeile.append(abfrage.value(i));
        }
        ab = std::max(ab, zeile.first().toLongLong() + 1);
        versuche = 0;
        zeilen.append(std::move(zeile));
      }
      if (!abfrage.lastError().isValid()) {
        return zeilen;
      }
    }
    luecke = true;
    ++ab;
  }
  return zeilen;
}

// What could be read of a damaged store.
struct Fund {
  QList<QVariantList> schueler;  // id, name
  QList<QVariantList> tests;     // id, schueler, beginn, versatz, sekunden, nummer, arten, art
  QList<QVariantList> fragen;    // test, nummer, bewertung, daten, fehlerart, schritte
  QVariant aktueller;            // the pupil chosen, if it could be read
  int verloreneTests = 0;        // as far as the index of tests still tells
  int verloreneFragen = 0;       // gaps in the numbers of the tests saved
};

Fund durchsuche(const QSqlDatabase& alt) {
  Fund fund;
  bool luecke = false;
  fund.schueler =
      lies(alt, QStringLiteral("SELECT id, name FROM schueler WHERE id >= ? ORDER BY id"), {}, 2,
           luecke);
  fund.tests = lies(alt,
                    QStringLiteral("SELECT id, schueler, beginn, versatz, sekunden, nummer, arten, "
                                   "art FROM test WHERE id >= ? ORDER BY id"),
                    {}, 8, luecke);
  // A store of a version before the tutor has no mistakes and steps; the rest is read the same.
  const QString tutor =
      QSqlQuery(alt).prepare(QStringLiteral("SELECT fehlerart, schritte FROM frage"))
          ? QStringLiteral("fehlerart, schritte")
          : QStringLiteral("'', ''");
  QSet<qint64> gefunden;
  for (const QVariantList& test : std::as_const(fund.tests)) {
    gefunden.insert(test.first().toLongLong());
    bool frageLuecke = false;
    const QList<QVariantList> fragen =
        lies(alt,
             QStringLiteral("SELECT nummer, bewertung, daten, %1 FROM frage WHERE test = ? AND "
                            "nummer >= ? ORDER BY nummer")
                 .arg(tutor),
             {test.first()}, 5, frageLuecke);
    qint64 hoechste = 0;
    for (const QVariantList& frage : fragen) {
      hoechste = std::max(hoechste, frage.first().toLongLong());
      fund.fragen.append({test.first(), frage[0], frage[1], frage[2], frage[3], frage[4]});
    }
    // Questions are numbered from 1 without gaps; those after the last one read are unknown.
    fund.verloreneFragen += static_cast<int>(std::max<qint64>(0, hoechste - fragen.size()));
  }
  // The index of tests lies on pages of its own and usually survives a damaged table page.
  QSqlQuery abfrage(alt);
  if (fuehreAus(abfrage, QStringLiteral("SELECT id FROM test INDEXED BY test_schueler"))) {
    int verloren = 0;
    while (abfrage.next()) {
      verloren += gefunden.contains(abfrage.value(0).toLongLong()) ? 0 : 1;
    }
    if (!abfrage.lastError().isValid()) {
      fund.verloreneTests = verloren;
    }
  }
  if (fuehreAus(abfrage,
                QStringLiteral("SELECT wert FROM einstellung WHERE schluessel = 'schueler'")) &&
      abfrage.next()) {
    fund.aktueller = abfrage.value(0);
  }
  return fund;
}

QString anzahl(int n, const QString& eins, const QString& mehrere) {
  return n == 1 ? QStringLiteral("1 %1").arg(eins) : QStringLiteral("%1 %2").arg(n).arg(mehrere);
}

}  // namespace

Rettung speicherintern::rette(const QString& alterPfad, const QString& verbindungsName,
                              const QSqlDatabase& neu) {
  Rettung rettung;
  Fund fund;
  {
    {
      QSqlDatabase alt = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindungsName);
      alt.setDatabaseName(alterPfad);
      alt.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
      if (alt.open()) {
        fund = durchsuche(alt);
      }
      alt.close();
    }
    QSqlDatabase::removeDatabase(verbindungsName);
  }

  Transaktion transaktion(neu);
  if (!transaktion.beginne(rettung.fehler)) {
    return rettung;
  }
  QSqlQuery abfrage(neu);
  if (!fuehreAlleAus(abfrage, {QStringLiteral("DELETE FROM einstellung"),
                               QStringLiteral("DELETE FROM schueler")})) {
    rettung.fehler = abfrage.lastError();
    return rettung;
  }
  // Each row on its own: one that does not fit (a test of a pupil lost) is left out, not the
  // rest with it.
  const auto schreibe = [&abfrage](const QString& sql, const QList<QVariantList>& zeilen) {
    int geschrieben = 0;
    abfrage.prepare(sql);
    for (const QVariantList& zeile : zeilen) {
      for (const QVariant& wert : zeile) {
        abfrage.addBindValue(wert);
      }
      geschrieben += abfrage.exec() ? 1 : 0;
    }
    return geschrieben;
  };
  QList<QVariantList> schueler = fund.schueler;
  QSet<qint64> bekannt;
  for (const QVariantList& s : std::as_const(schueler)) {
    bekannt.insert(s.first().toLongLong());
  }
  // A pupil lost with the tests kept gets a name of its number, so that the tests stay.
  for (const QVariantList& test : std::as_const(fund.tests)) {
    const qint64 id = test[1].toLongLong();
    if (!bekannt.contains(id)) {
      bekannt.insert(id);
      schueler.append({id, QStringLiteral("Schüler %1").arg(id)});
    }
  }
  schreibe(QStringLiteral("INSERT OR IGNORE INTO schueler (id, name) VALUES (?, ?)"), schueler);
  const int tests =
      schreibe(QStringLiteral("INSERT INTO test VALUES (?, ?, ?, ?, ?, ?, ?, ?)"), fund.tests);
  const int fragen =
      schreibe(QStringLiteral("INSERT INTO frage (test, nummer, bewertung, daten, fehlerart, "
                              "schritte, pruefsumme) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               mitPruefsumme(fund.fragen));
  // A store from before mistakes were kept gives its wrong answers theirs, as an update would.
  QSqlError ohneFehlerarten;
  trageFehlerartenNach(neu, ohneFehlerarten);
  const int verloreneTests = fund.verloreneTests + static_cast<int>(fund.tests.size()) - tests;
  const int verloreneFragen = fund.verloreneFragen + static_cast<int>(fund.fragen.size()) - fragen;
  QString hinweis = QStringLiteral(
                        "Die Datei mit deinem Fortschritt war beschädigt. Sie liegt unverändert "
                        "unter „%1“. ")
                        .arg(alterPfad);
  if (tests == 0 && fragen == 0) {
    hinweis +=
        QStringLiteral("Aus ihr ließ sich nichts retten; dein Fortschritt beginnt von vorn.");
  } else if (verloreneTests == 0 && verloreneFragen == 0) {
    hinweis += QStringLiteral(
                   "Gerettet sind %1 mit %2; verloren ist, was an der beschädigten "
                   "Stelle stand.")
                   .arg(anzahl(tests, QStringLiteral("Test"), QStringLiteral("Tests")),
                        anzahl(fragen, QStringLiteral("Frage"), QStringLiteral("Fragen")));
  } else {
    hinweis += QStringLiteral("Gerettet sind %1 mit %2; verloren sind %3 und mindestens %4.")
                   .arg(anzahl(tests, QStringLiteral("Test"), QStringLiteral("Tests")),
                        anzahl(fragen, QStringLiteral("Frage"), QStringLiteral("Fragen")),
                        anzahl(verloreneTests, QStringLiteral("Test"), QStringLiteral("Tests")),
                        anzahl(verloreneFragen, QStringLiteral("Frage"), QStringLiteral("Fragen")));
  }
  if (!fuehreAlleAus(abfrage, {QStringLiteral("INSERT INTO schueler (name) SELECT '' WHERE NOT "
                                              "EXISTS (SELECT 1 FROM schueler)")}) ||
      !fuehreAus(abfrage,
                 QStringLiteral("INSERT INTO einstellung SELECT 'schueler', COALESCE((SELECT id "
                                "FROM schueler WHERE id = ?), (SELECT min(id) FROM schueler))"),
                 {fund.aktueller}) ||
      !fuehreAus(abfrage, QStringLiteral("INSERT INTO einstellung VALUES ('hinweis', ?)"),
                 {hinweis}) ||
      !transaktion.schliesseAb(rettung.fehler)) {
    if (!rettung.fehler.isValid()) {
      rettung.fehler = abfrage.lastError();
    }
    return rettung;
  }
  rettung.tests = tests;
  rettung.fragen = fragen;
  return rettung;
}
