// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "fortschritt/frageformat.h"
#include "fortschritt/pruefsumme.h"
#include "fortschritt/seitenfund.h"
#include "fortschritt/sicherung.h"
#include "fortschritt/speicherintern.h"

using namespace speicherintern;

namespace {

// Past a page that cannot be read, reading starts again one key further on, this many times at
// most before the rest of the table is given up. A page holds a few dozen rows.
constexpr int sprungweite = 1000;
// The lengths of a test the drill offers, in seconds; a test rebuilt from its questions is
// given the shortest that holds them.
constexpr std::array<int, 3> testlaengen = {300, 600, 900};
constexpr int minute = 60;

using Schluessel = std::pair<qint64, qint64>;  // a question's test and number

// The rows of `abfrage`, prepared, as far as the file allows. It selects the key first, orders
// by it and takes the smallest key as its last value, after `vorn`. Where a read fails, it
// begins again at the key after the last one read and then one further on at a time, up to
// `versuche` times in a row, so that the pages behind a damaged one are still read.
QList<QVariantList> lies(QSqlQuery& abfrage, const QVariantList& vorn, qint64 ab, int spalten,
                         int versuche, bool& luecke) {
  QList<QVariantList> zeilen;
  for (int fehlschlaege = 0; fehlschlaege <= versuche;) {
    for (qsizetype i = 0; i < vorn.size(); ++i) {
      abfrage.bindValue(static_cast<int>(i), vorn[i]);
    }
    abfrage.bindValue(static_cast<int>(vorn.size()), ab);
    bool weiter = false;
    if (abfrage.exec()) {
      while (abfrage.next()) {
        QVariantList zeile;
        for (int i = 0; i < spalten; ++i) {
          zeile.append(abfrage.value(i));
        }
        ab = std::max(ab, zeile.first().toLongLong() + 1);
        weiter = true;
        zeilen.append(std::move(zeile));
      }
      if (!abfrage.lastError().isValid()) {
        return zeilen;
      }
    }
    luecke = true;
    // After rows the read failed on its way to the next page: the key after them is tried
    // before any is skipped, or a row right beside the damaged page would be lost.
    if (weiter) {
      fehlschlaege = 0;
    } else {
      ++ab;
      ++fehlschlaege;
    }
  }
  return zeilen;
}

// A table of rows with a whole number first, read past damaged pages into `zeilen` by that key.
// A row not of the table's shape is no row: on a damaged page, SQLite may read one where there
// is none.
void liesTabelle(const QSqlDatabase& alt, const QString& sql, int spalten,
                 bool (*unsere)(const QVariantList&), QMap<qint64, QVariantList>& zeilen,
                 bool& luecke) {
  QSqlQuery abfrage(alt);
  abfrage.setForwardOnly(true);
  if (!abfrage.prepare(sql)) {
    luecke = true;  // the schema cannot be read
    return;
  }
  for (QVariantList& zeile : lies(abfrage, {}, 0, spalten, sprungweite, luecke)) {
    if (unsere(zeile)) {
      const qint64 id = zeile.first().toLongLong();
      zeilen.insert(id, std::move(zeile));
    }
  }
}

// Adds the rows found on the pages that SQL did not give.
template <typename K>
void ergaenze(QMap<K, QVariantList>& zeilen, const QMap<K, Seitenzeile>& seiten) {
  for (auto zeile = seiten.cbegin(); zeile != seiten.cend(); ++zeile) {
    if (!zeilen.contains(zeile.key())) {
      zeilen.insert(zeile.key(), zeile->werte);
    }
  }
}

// The questions of the tests `tests`, by test and number. A test whose rows straddle a damaged
// page is read key by key up to the highest number known, there or on the pages.
QMap<Schluessel, QVariantList> liesFragen(const QSqlDatabase& alt, const QSet<qint64>& tests,
                                          const Seitenfund& seiten, bool& luecke) {
  QMap<Schluessel, QVariantList> fragen;
  // Beside the record, a store keeps the mistake and the steps from the tutor on, and later a
  // checksum over them too; before the tutor, both texts are read as empty.
  QString tutor = QStringLiteral("'', ''");
  int spalten = 5;
  if (QSqlQuery(alt).prepare(QStringLiteral("SELECT fehlerart, schritte FROM frage LIMIT 0"))) {
    const bool mitSumme =
        QSqlQuery(alt).prepare(QStringLiteral("SELECT pruefsumme FROM frage LIMIT 0"));
    tutor = mitSumme ? QStringLiteral("fehlerart, schritte, pruefsumme")
                     : QStringLiteral("fehlerart, schritte");
    spalten = mitSumme ? 6 : 5;
  }
  QSqlQuery bereich(alt);
  QSqlQuery einzeln(alt);
  bereich.setForwardOnly(true);
  einzeln.setForwardOnly(true);
  if (!bereich.prepare(QStringLiteral("SELECT nummer, bewertung, daten, %1 FROM frage WHERE "
                                      "test = ? AND nummer >= ? ORDER BY nummer")
                           .arg(tutor)) ||
      !einzeln.prepare(QStringLiteral("SELECT nummer, bewertung, daten, %1 FROM frage WHERE "
                                      "test = ? AND nummer = ?")
                           .arg(tutor))) {
    luecke = true;
    return fragen;
  }
  // A question whose record does not decode or does not match its checksum is no answer: its
  // bytes are damaged where SQLite cannot see it (an overflow page, a changed byte), and the
  // file put aside still holds them.
  const auto nimm = [&fragen](qint64 test, const QVariantList& zeile) {
    QVariantList werte{test};
    werte.append(zeile);
    if (std::optional<QVariantList> frage = frageZeile(werte)) {
      fragen.insert({test, zeile[0].toLongLong()}, std::move(*frage));
    }
  };
  for (const qint64 test : tests) {
    bool testLuecke = false;
    for (const QVariantList& zeile : lies(bereich, {test}, 0, spalten, 0, testLuecke)) {
      nimm(test, zeile);
    }
    if (!testLuecke) {
      continue;
    }
    luecke = true;
    const auto bis = seiten.fragen.lowerBound({test + 1, 0});
    qint64 hoechste = bis == seiten.fragen.cbegin() || std::prev(bis).key().first != test
                          ? 0
                          : std::prev(bis).key().second;
    const auto gelesen = fragen.lowerBound({test + 1, 0});
    if (gelesen != fragen.cbegin() && std::prev(gelesen).key().first == test) {
      hoechste = std::max(hoechste, std::prev(gelesen).key().second);
    }
    for (qint64 nummer = 1; nummer <= hoechste; ++nummer) {
      if (fragen.contains({test, nummer})) {
        continue;
      }
      einzeln.bindValue(0, test);
      einzeln.bindValue(1, nummer);
      if (einzeln.exec() && einzeln.next()) {
        QVariantList zeile;
        for (int i = 0; i < spalten; ++i) {
          zeile.append(einzeln.value(i));
        }
        nimm(test, zeile);
      }
    }
    // Behind the highest number known, what SQL can still reach.
    for (const QVariantList& zeile : lies(bereich, {test}, hoechste + 1, spalten, 0, testLuecke)) {
      nimm(test, zeile);
    }
  }
  return fragen;
}

// A test whose row was lost, rebuilt from its questions so that they are kept: its pupil as the
// index of tests tells, begun when its first question was put, as long as the shortest length
// that holds its questions, of the kinds they are of, drawn from the clock.
std::optional<QVariantList> ergaenzterTest(qint64 id, qint64 schueler,
                                           const QList<QVariantList>& fragen) {
  std::optional<QDateTime> beginn;
  qint64 ende = 0;
  Aufgabenarten arten{false, false, false, false, true};
  for (const QVariantList& frage : fragen) {
    Antwort antwort;
    if (!entpackeFrage(frage[3].toByteArray(), antwort, Lesart::zumZaehlen)) {
      continue;
    }
    const QDateTime gestellt =
        antwort.zeitpunkt.addMSecs(-std::max<qint64>(0, antwort.millisekunden));
    if (!beginn || gestellt < *beginn) {
      beginn = gestellt;
    }
    ende = std::max(ende, antwort.zeitpunkt.toMSecsSinceEpoch());
    arten.mitPW = arten.mitPW || (antwort.typ >= 1 && antwort.typ <= 3);
    arten.mitGW = arten.mitGW || antwort.typ == 4 || antwort.typ == 5;
    arten.mitPS = arten.mitPS || antwort.typ == 6 || antwort.typ == 7;
    arten.mitHT = arten.mitHT || antwort.typ == 2 || antwort.typ == 5 || antwort.typ == 7;
    arten.nurEinfach = arten.nurEinfach && antwort.typ != 3;
  }
  if (!beginn) {
    return std::nullopt;
  }
  const qint64 sekunden = (ende - beginn->toMSecsSinceEpoch() + 999) / 1000;
  const auto laenge =
      std::ranges::find_if(testlaengen, [sekunden](int l) { return l >= sekunden; });
  return QVariantList{
      id,
      schueler,
      beginn->toMSecsSinceEpoch(),
      beginn->offsetFromUtc(),
      laenge != testlaengen.end() ? *laenge : (sekunden + minute - 1) / minute * minute,
      0,
      artenBits(arten),
      testartCode(Testart::neu)};
}

// What could be read of a damaged store.
struct Fund {
  QList<QVariantList> schueler;  // id, name
  QList<QVariantList> tests;     // id, schueler, beginn, versatz, sekunden, nummer, arten, art
  QList<QVariantList> fragen;    // test, nummer, bewertung, daten, fehlerart, schritte
  QVariant aktueller;            // the pupil chosen, if it could be read
  int verloreneTests = 0;        // as far as the index of tests still tells
  int verloreneFragen = 0;       // gaps in the numbers of the tests saved
  int ergaenzteTests = 0;        // of those tests, rebuilt from their questions (ergaenzterTest)
};

// Reads through SQL what SQLite still reaches, and adds what the pages hold beyond that: the
// rows behind a damaged root page, first page or schema, and those beside a damaged page.
Fund durchsuche(const QSqlDatabase& alt) {
  Fund fund;
  bool luecke = false;
  const Seitenfund seiten = durchsucheSeiten(alt.databaseName());
  QMap<qint64, QVariantList> schueler;
  liesTabelle(alt, QStringLiteral("SELECT id, name FROM schueler WHERE id >= ? ORDER BY id"), 2,
              istSchuelerZeile, schueler, luecke);
  ergaenze(schueler, seiten.schueler);
  // The index of names lies on pages of its own and may keep a name its table lost.
  ergaenze(schueler, seiten.namen);
  QMap<qint64, QVariantList> tests;
  liesTabelle(alt,
              QStringLiteral("SELECT id, schueler, beginn, versatz, sekunden, nummer, arten, art "
                             "FROM test WHERE id >= ? ORDER BY id"),
              8, istTestZeile, tests, luecke);
  ergaenze(tests, seiten.tests);
  // So does the index of tests, which tells each test's pupil.
  QMap<qint64, qint64> testSchueler = seiten.testSchueler;
  QSqlQuery abfrage(alt);
  if (fuehreAus(abfrage,
                QStringLiteral("SELECT id, schueler FROM test INDEXED BY test_schueler"))) {
    while (abfrage.next()) {
      testSchueler.insert(abfrage.value(0).toLongLong(), abfrage.value(1).toLongLong());
    }
  }
  QSet<qint64> testIds(tests.keyBegin(), tests.keyEnd());
  for (auto test = testSchueler.keyBegin(); test != testSchueler.keyEnd(); ++test) {
    testIds.insert(*test);
  }
  for (auto frage = seiten.fragen.keyBegin(); frage != seiten.fragen.keyEnd(); ++frage) {
    testIds.insert(frage->first);
  }
  QMap<Schluessel, QVariantList> fragen = liesFragen(alt, testIds, seiten, luecke);
  ergaenze(fragen, seiten.fragen);

  // A test lost with questions kept is rebuilt; one whose pupil no index tells goes to the only
  // pupil there is, or else to a pupil of its own, so that no one's progress gets another's.
  QMap<qint64, QList<QVariantList>> jeTest;
  for (const QVariantList& frage : std::as_const(fragen)) {
    jeTest[frage[0].toLongLong()].append(frage);
  }
  qint64 unbekannt = schueler.isEmpty() ? 1 : schueler.lastKey() + 1;
  for (const QVariantList& test : std::as_const(tests)) {
    unbekannt = std::max(unbekannt, test[1].toLongLong() + 1);
  }
  for (const qint64 s : std::as_const(testSchueler)) {
    unbekannt = std::max(unbekannt, s + 1);
  }
  for (auto test = jeTest.cbegin(); test != jeTest.cend(); ++test) {
    if (tests.contains(test.key())) {
      continue;
    }
    const qint64 wessen =
        testSchueler.value(test.key(), schueler.size() == 1 ? schueler.firstKey() : unbekannt);
    if (std::optional<QVariantList> ergaenzt = ergaenzterTest(test.key(), wessen, *test)) {
      tests.insert(test.key(), std::move(*ergaenzt));
      ++fund.ergaenzteTests;
    }
  }

  for (auto test = testSchueler.keyBegin(); test != testSchueler.keyEnd(); ++test) {
    fund.verloreneTests += tests.contains(*test) ? 0 : 1;
  }
  // Questions are numbered from 1 without gaps; those after the last one read are unknown.
  for (auto test = jeTest.cbegin(); test != jeTest.cend(); ++test) {
    fund.verloreneFragen += static_cast<int>(test->last()[1].toLongLong() - test->size());
  }
  if (fuehreAus(abfrage,
                QStringLiteral("SELECT wert FROM einstellung WHERE schluessel = 'schueler'")) &&
      abfrage.next()) {
    fund.aktueller = abfrage.value(0);
  } else if (seiten.aktueller) {
    fund.aktueller = seiten.aktueller->werte.first();
  }
  fund.schueler = schueler.values();
  fund.tests = tests.values();
  fund.fragen = fragen.values();
  return fund;
}

QString anzahl(int n, const QString& eins, const QString& mehrere) {
  return n == 1 ? QStringLiteral("1 %1").arg(eins) : QStringLiteral("%1 %2").arg(n).arg(mehrere);
}

// What goes into the fresh store: the rows found, and those of a copy if there is one.
struct Bestand {
  QList<QVariantList> schueler;  // id, name
  QList<QVariantList> tests;     // id, schueler, beginn, versatz, sekunden, nummer, arten, art
  QList<QVariantList> fragen;    // test, nummer, bewertung, daten, fehlerart, schritte
  QVariant aktueller;
  int verloreneTests = 0;   // known to be missing before any row is written
  int verloreneFragen = 0;  // the same
};

// The six columns a question is written with; a row read with its checksum is checked by it.
constexpr qsizetype fragenSpalten = 6;

bool frageLesbar(const QVariantList& zeile) {
  Antwort probe;
  return (zeile.size() <= fragenSpalten || pruefsummeStimmt(zeile)) &&
         entpackeFrage(zeile[3].toByteArray(), probe, Lesart::zumZaehlen);
}

Bestand ausFund(const Fund& fund) {
  Bestand bestand{fund.schueler,  fund.tests,          {},
                  fund.aktueller, fund.verloreneTests, fund.verloreneFragen};
  for (const QVariantList& frage : fund.fragen) {
    bestand.fragen.append(frage.mid(0, fragenSpalten));
  }
  return bestand;
}

// The copy's rows first, and over them every row of the damaged store: it is the newer one. A
// question judged later replaces its open version, and a verdict once given stays, so a
// question the damaged store still has whole wins. What the copy holds and the damaged store
// shows gone stays gone: a pupil deleted since (its number now someone else's, or missing from
// a list of pupils that could be read, with no test of it found) and its tests, and a test
// whose number another pupil's test took.
Bestand vereinige(const Fund& fund, const Sicherungsstand& kopie) {
  Bestand bestand;
  bestand.schueler = fund.schueler;
  bestand.aktueller = fund.aktueller.isValid() ? fund.aktueller : kopie.aktueller;
  QHash<qint64, QString> namen;
  for (const QVariantList& s : fund.schueler) {
    namen.insert(s[0].toLongLong(), s[1].toString());
  }
  QSet<qint64> mitTests;
  for (const QVariantList& test : fund.tests) {
    mitTests.insert(test[1].toLongLong());
  }
  QSet<qint64> geloescht;
  for (const QVariantList& s : kopie.schueler) {
    const qint64 id = s[0].toLongLong();
    if (namen.contains(id)) {
      if (namen.value(id) != s[1].toString()) {
        geloescht.insert(id);
      }
    } else if (!fund.schueler.isEmpty() && !mitTests.contains(id)) {
      geloescht.insert(id);
    } else {
      bestand.schueler.append(s);
    }
  }

  bestand.tests = fund.tests;
  QHash<qint64, qsizetype> stelle;
  for (qsizetype i = 0; i < bestand.tests.size(); ++i) {
    stelle.insert(bestand.tests[i][0].toLongLong(), i);
  }
  QSet<qint64> ausKopie;  // the tests whose questions the copy adds to
  int nurInKopie = 0;
  for (const QVariantList& test : kopie.tests) {
    const qint64 id = test[0].toLongLong();
    const qint64 wessen = test[1].toLongLong();
    if (geloescht.contains(wessen)) {
      continue;
    }
    const auto gefunden = stelle.constFind(id);
    if (gefunden == stelle.cend()) {
      bestand.tests.append(test);
      ausKopie.insert(id);
      ++nurInKopie;
    } else if (const qint64 dort = bestand.tests[*gefunden][1].toLongLong();
               dort == wessen || !namen.contains(dort)) {
      // A test's row never changes once written, and the damaged store's may have been pieced
      // together from its questions, with a pupil guessed. A pupil it names, though, took the
      // number after the copy's test went with its own pupil.
      bestand.tests[*gefunden] = test;
      ausKopie.insert(id);
    }
  }

  QMap<std::pair<qint64, qint64>, QVariantList> fragen;
  for (const QVariantList& frage : kopie.fragen) {
    if (ausKopie.contains(frage[0].toLongLong())) {
      fragen.insert({frage[0].toLongLong(), frage[1].toLongLong()}, frage);
    }
  }
  for (const QVariantList& frage : fund.fragen) {
    const std::pair<qint64, qint64> schluessel{frage[0].toLongLong(), frage[1].toLongLong()};
    if (!fragen.contains(schluessel) || frageLesbar(frage)) {
      fragen.insert(schluessel, frage.mid(0, fragenSpalten));
    }
  }
  bestand.fragen = fragen.values();
  // Questions are numbered from 1 without gaps: a gap neither file fills is a question lost.
  for (qsizetype i = 0; i < bestand.fragen.size();) {
    const qint64 test = bestand.fragen[i][0].toLongLong();
    qsizetype j = i;
    while (j < bestand.fragen.size() && bestand.fragen[j][0].toLongLong() == test) {
      ++j;
    }
    bestand.verloreneFragen += static_cast<int>(bestand.fragen[j - 1][1].toLongLong() - (j - i));
    i = j;
  }
  // The index of the damaged store knows tests it lost; the copy may have them.
  bestand.verloreneTests = std::max(0, fund.verloreneTests - nurInKopie);
  return bestand;
}

// The pupil's note once the rows are in.
QString hinweisNachRettung(const QString& alterPfad, const std::optional<Sicherungsstand>& kopie,
                           bool gelesen, int tests, int fragen, int verloreneTests,
                           int verloreneFragen) {
  QString hinweis = QStringLiteral(
                        "Die Datei mit deinem Fortschritt war beschädigt. Sie liegt unverändert "
                        "unter „%1“. ")
                        .arg(alterPfad);
  const QString gerettet = anzahl(tests, QStringLiteral("Test"), QStringLiteral("Tests"));
  if (kopie) {
    const QString stand = kopie->angelegt.toString(QStringLiteral("dd.MM.yyyy 'um' HH:mm 'Uhr'"));
    const QString mit = anzahl(fragen, QStringLiteral("Frage"), QStringLiteral("Fragen"));
    if (!gelesen) {
      return hinweis + QStringLiteral(
                           "Aus ihr ließ sich nichts lesen; wiederhergestellt sind %1 mit %2 aus "
                           "der Sicherungskopie vom %3. Was danach beantwortet wurde, ließ sich "
                           "nicht retten.")
                           .arg(gerettet, mit, stand);
    }
    hinweis += QStringLiteral(
                   "Wiederhergestellt sind %1 mit %2 aus der Sicherungskopie vom %3 und aus "
                   "dem, was sich in der beschädigten Datei noch lesen ließ. ")
                   .arg(gerettet, mit, stand);
    // A test lost with its row takes answers no one can count.
    const QString weitere = verloreneFragen == 0 ? QString()
                            : verloreneFragen == 1
                                ? QStringLiteral(" und eine weitere Antwort")
                                : QStringLiteral(" und %1 weitere Antworten").arg(verloreneFragen);
    if (verloreneTests > 0) {
      return hinweis +
             (verloreneTests == 1 ? QStringLiteral("Verloren ist ein Test mit seinen Antworten")
                                  : QStringLiteral("Verloren sind %1 Tests mit ihren Antworten")
                                        .arg(verloreneTests)) +
             weitere + QLatin1Char('.');
    }
    if (verloreneFragen > 0) {
      return hinweis +
             (verloreneFragen == 1
                  ? QStringLiteral("Eine Antwort ließ sich nicht retten.")
                  : QStringLiteral("%1 Antworten ließen sich nicht retten.").arg(verloreneFragen));
    }
    return hinweis + QStringLiteral("Keine Antwort ging verloren.");
  }
  if (tests == 0 && fragen == 0) {
    return hinweis +
           QStringLiteral("Aus ihr ließ sich nichts retten; dein Fortschritt beginnt von vorn.");
  }
  if (verloreneTests == 0 && verloreneFragen == 0) {
    return hinweis +
           QStringLiteral(
               "Gerettet sind %1 mit %2; verloren ist, was an der beschädigten "
               "Stelle stand.")
               .arg(gerettet, anzahl(fragen, QStringLiteral("Frage"), QStringLiteral("Fragen")));
  }
  return hinweis +
         QStringLiteral("Gerettet sind %1 mit %2; verloren sind %3 und mindestens %4.")
             .arg(gerettet, anzahl(fragen, QStringLiteral("Frage"), QStringLiteral("Fragen")),
                  anzahl(verloreneTests, QStringLiteral("Test"), QStringLiteral("Tests")),
                  anzahl(verloreneFragen, QStringLiteral("Frage"), QStringLiteral("Fragen")));
}

}  // namespace

Rettung speicherintern::rette(const QString& alterPfad, const QString& verbindungsName,
                              const QSqlDatabase& neu, const QString& speicherPfad) {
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

  const std::optional<Sicherungsstand> kopie =
      speicherPfad.isEmpty()
          ? std::nullopt
          : liesSicherung(speicherPfad, verbindungsName + QStringLiteral("-kopie"));
  const Bestand bestand = kopie ? vereinige(fund, *kopie) : ausFund(fund);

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
  QList<QVariantList> schueler = bestand.schueler;
  QSet<qint64> bekannt;
  for (const QVariantList& s : std::as_const(schueler)) {
    bekannt.insert(s.first().toLongLong());
  }
  // A pupil lost with the tests kept gets a name of its number, so that the tests stay.
  for (const QVariantList& test : bestand.tests) {
    const qint64 id = test[1].toLongLong();
    if (!bekannt.contains(id)) {
      bekannt.insert(id);
      schueler.append({id, QStringLiteral("Schüler %1").arg(id)});
    }
  }
  schreibe(QStringLiteral("INSERT OR IGNORE INTO schueler (id, name) VALUES (?, ?)"), schueler);
  const int tests =
      schreibe(QStringLiteral("INSERT INTO test VALUES (?, ?, ?, ?, ?, ?, ?, ?)"), bestand.tests);
  const int fragen =
      schreibe(QStringLiteral("INSERT INTO frage (test, nummer, bewertung, daten, fehlerart, "
                              "schritte, pruefsumme) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               mitPruefsumme(bestand.fragen));
  // A store from before mistakes were kept gives its wrong answers theirs, as an update would.
  QSqlError ohneFehlerarten;
  trageFehlerartenNach(neu, ohneFehlerarten);
  const QString hinweis = hinweisNachRettung(
      alterPfad, kopie, !fund.schueler.isEmpty() || !fund.tests.isEmpty() || !fund.fragen.isEmpty(),
      tests, fragen, bestand.verloreneTests + static_cast<int>(bestand.tests.size()) - tests,
      bestand.verloreneFragen + static_cast<int>(bestand.fragen.size()) - fragen);
  if (!fuehreAlleAus(abfrage, {QStringLiteral("INSERT INTO schueler (name) SELECT '' WHERE NOT "
                                              "EXISTS (SELECT 1 FROM schueler)")}) ||
      !fuehreAus(abfrage,
                 QStringLiteral("INSERT INTO einstellung SELECT 'schueler', COALESCE((SELECT id "
                                "FROM schueler WHERE id = ?), (SELECT min(id) FROM schueler))"),
                 {bestand.aktueller}) ||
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
