// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "dateihilfe.h"
#include "fortschritt/frageformat.h"
#include "fortschritt/speicher.h"
#include "fortschritt/verlauf.h"
#include "generation/fragetypen.h"
#include "generation/uhrzufall.h"
#include "protokoll/mitschrift.h"
#include "protokoll/nachspielen.h"
#include "sheet/protokollflaeche.h"
#include "testsystem.h"

namespace {

// Builds a ready-made question whose fields all follow from nummer, so a test can tell entries
// apart and still predict them. For nummer 10, typ is 1 + 10 % 7 = 4, the first draw is {7, 3} and
// millisekunden is 1010. Tests that need something else change the returned copy.
Eintrag eintrag(int nummer, Bewertung bewertung = Bewertung::richtig) {
  Eintrag e;
  e.nummer = nummer;
  e.typ = 1 + nummer % 7;
  e.frage = QStringLiteral("Frage %1").arg(nummer);
  e.zuege = {{7, nummer % 7}, {9, 3}, {4, 1}};
  // 21.5 has an exact binary form, so its eight bytes can be searched for in a packed record, as
  // beschaedigterDatensatz does.
  e.sollWert = 21.5;
  e.antwort = QStringLiteral("21,5");
  e.bewertung = bewertung;
  e.millisekunden = 1000 + nummer;
  return e;
}

// Counts minutes from 9:00 on one fixed day at UTC+1, so um(180) is noon. QTime::addSecs wraps at
// midnight without moving the date, so minute has to stay below 900 for later numbers to mean
// later moments.
QDateTime um(int minute) {
  return QDateTime(QDate(2026, 3, 2), QTime(9, 0).addSecs(60 * minute), Qt::OffsetFromUTC, 3600);
}

// Runs statements on a file of our own making, past the store, as another program or an older
// version would have left it.
bool handgemacht(const QString& pfad, const QStringList& sql, bool offenLassen = false) {
  // Gives each call its own connection name. addDatabase with a name already in use replaces the
  // old connection, which would close one that an earlier call left open on purpose.
  static int zaehler = 0;
  const QString name = QStringLiteral("handgemacht-%1").arg(++zaehler);
  bool gut = true;
  {
    // The block ends the lives of db and abfrage before removeDatabase runs; Qt warns about a
    // connection that is removed while a handle or query still uses it.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(pfad);
    gut = db.open();
    QSqlQuery abfrage(db);
    for (const QString& zeile : sql) {
      // After the first failure, or if the file did not open, gut is false and the remaining
      // statements are skipped. The failing statement is logged with its error, which
      // journalDerFremdenDateiGehtMit relies on to expect a certain warning.
      if (gut && !abfrage.exec(zeile)) {
        qWarning() << zeile << abfrage.lastError().text();
        gut = false;
      }
    }
    // Returning here skips removeDatabase, so Qt keeps the named connection open. Closing the last
    // connection would make SQLite merge the write-ahead log into the database and delete it.
    if (offenLassen) {
      return gut;  // the connection stays, and with it an unmerged journal
    }
  }
  QSqlDatabase::removeDatabase(name);
  return gut;
}

}  // namespace

// The store on disk: where it lives, pupils, tests and questions as they went in, and what it
// does with files that are not its own.
class TestSpeicher : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and again before each data row, so no row finds a
  // file left by the one before.
  void init();
  void oeffnetErstBeimErstenGebrauch();
  void standardPfadImDatenordner();
  void zuegeKompakt_data();
  void zuegeKompakt();
  void beschaedigterDatensatz();
  void beschaedigteFrageFehlt();
  void schuelerAnlegen_data();
  void schuelerAnlegen();
  void schuelerWaehlenUndLoeschen();
  void frageKommtUnveraendertZurueck_data();
  void frageKommtUnveraendertZurueck();
  void gleicheNummerErsetzt();
  void fehlerartUndSchritte();
  void vergangenerTestWieDerLaufende();
  void testsNeuesteZuerst();
  void fehlerAlsMeldung();
  void fremdeDateiBeiseite_data();
  void fremdeDateiBeiseite();
  void journalDerFremdenDateiGehtMit();
  void version1Datei();
  void aeltereFragenBekommenIhrenFehler();
  void zweiSpeicherAbwechselnd();

 private:
  // The subfolder daten does not exist in a new temporary folder. The store has to make it; a test
  // that puts a file there before the store opens must call mkpath first.
  QString pfad() const { return ordner_->path() + QStringLiteral("/daten/fortschritt.sqlite"); }

  // An optional because the folder is replaced for each run: emplace destroys the old
  // QTemporaryDir, which deletes its folder and contents, and then makes a new one.
  std::optional<QTemporaryDir> ordner_;
};

void TestSpeicher::init() {
  ordner_.emplace();
  QVERIFY(ordner_->isValid());
}

void TestSpeicher::oeffnetErstBeimErstenGebrauch() {
  Speicher speicher(pfad());
  // Checks the parent folder, not just the file: constructing a Speicher must leave the disk
  // untouched.
  QVERIFY(!QFileInfo::exists(QFileInfo(pfad()).path()));
  // The first call that needs data. It has to make the folder, the file and a first pupil without
  // a name, who is also the current one, so callers have somebody to file tests under from the
  // start.
  const QList<Schueler> schueler = speicher.schueler();
  QVERIFY2(speicher.letzterFehler().isEmpty(), qPrintable(speicher.letzterFehler()));
  QCOMPARE(schueler.size(), 1);
  QCOMPARE(schueler.first().name, QString());
  QCOMPARE(speicher.aktuellerSchueler(), schueler.first().id);
  // The helper hands back a text that is empty when the rights are as wanted, so on failure the
  // text itself explains what was found.
  const QString dateiRechte = nurFuerDenBesitzer(pfad());
  QVERIFY2(dateiRechte.isEmpty(), qPrintable(dateiRechte));
  // The folders made for it too: what a pupil answered is no one else's business.
  const QString ordnerRechte = nurFuerDenBesitzer(QFileInfo(pfad()).path());
  QVERIFY2(ordnerRechte.isEmpty(), qPrintable(ordnerRechte));
  // This has to be asked while speicher is still alive: SQLite removes the -wal file when the last
  // connection closes in good order.
  QVERIFY(QFileInfo::exists(pfad() + QStringLiteral("-wal")));  // write-ahead log on
}

// Where XDG_DATA_HOME names a folder, there; else in the system's folder for the user's data.
void TestSpeicher::standardPfadImDatenordner() {
  const QByteArray vorher = qgetenv("XDG_DATA_HOME");
  // A failing QCOMPARE returns from the function at once, so putting the variable back is tied to
  // leaving the scope. Otherwise the tests after this one would run with a changed environment.
  const auto zurueck = qScopeGuard([&] { qputenv("XDG_DATA_HOME", vorher); });
  qputenv("XDG_DATA_HOME", ordner_->path().toUtf8());
  QCOMPARE(Speicher::standardPfad(),
           ordner_->path() + QStringLiteral("/prozenttrainer/fortschritt.sqlite"));
  // With the variable gone, the second branch is taken and the path has to start at
  // standardDatenordner() instead.
  qunsetenv("XDG_DATA_HOME");
  QCOMPARE(Speicher::standardPfad(),
           standardDatenordner() + QStringLiteral("/prozenttrainer/fortschritt.sqlite"));
}

// Pins the exact bytes, not just the round trip: files already on disk hold draws in this form, so
// a changed encoding would make them unreadable even if packing and unpacking still agreed.
void TestSpeicher::zuegeKompakt_data() {
  QTest::addColumn<Zuege>("zuege");
  QTest::addColumn<QByteArray>("bytes");
  // No draws pack to no bytes, and no bytes unpack to an empty list. That is a valid result,
  // different from the missing value that damaged bytes give.
  QTest::newRow("keine") << Zuege{} << QByteArray();
  // Numbers from 0 up are doubled before they are written: 7 becomes 0x0e and 3 becomes 0x06. The
  // length is passed along because the data ends in a zero byte, where a plain C string would
  // stop.
  QTest::newRow("klein: ein Byte je Zahl")
      << Zuege{{7, 3}, {2, 0}} << QByteArray("\x0e\x06\x04\x00", 4);
  // The border between one byte and two. 63 doubled is 126 and fits in seven bits; 64 doubled is
  // 128 and needs a second byte, with the top bit of the first saying that more follows.
  QTest::newRow("63 und 64") << Zuege{{63, 64}} << QByteArray("\x7e\x80\x01", 3);
  // Negative numbers take the odd codes, so -1 becomes 1 and stays as short as a small positive
  // number.
  QTest::newRow("negativ") << Zuege{{1, -1}} << QByteArray("\x02\x01", 2);
  // The ends of int use all 32 bits after doubling: INT_MAX becomes 0xfffffffe and INT_MIN
  // 0xffffffff. At seven bits a byte, each takes five bytes.
  QTest::newRow("Grenzen von int")
      << Zuege{{INT_MAX, INT_MIN}} << QByteArray("\xfe\xff\xff\xff\x0f\xff\xff\xff\xff\x0f", 10);
}

void TestSpeicher::zuegeKompakt() {
  QFETCH(Zuege, zuege);
  QFETCH(QByteArray, bytes);
  QCOMPARE(packeZuege(zuege), bytes);
  QCOMPARE(entpackeZuege(bytes), std::optional<Zuege>(zuege));
  // Damaged bytes give nothing rather than wrong draws.
  for (const QByteArray& kaputt :
       {QByteArray("\x80", 1), QByteArray("\x0e", 1), QByteArray("\xff\xff\xff\xff\x10\x00", 6),
        QByteArray("\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x01\x00", 12)}) {
    // Each bad tail is hung on valid bytes and must spoil the whole. In order: a byte that
    // promises more with nothing after it, a first number without its partner, a number that needs
    // bit 32, and one of eleven bytes that would shift by 70 bits. The last two end in a valid
    // partner, so the size of the number is their one flaw.
    QVERIFY2(!entpackeZuege(bytes + kaputt), kaputt.toHex().constData());
  }
}

void TestSpeicher::beschaedigterDatensatz() {
  Eintrag e = eintrag(3, Bewertung::falsch);
  e.frage = QStringLiteral("Prozent: 5 % von 3 200 €");
  const QByteArray ganz = packeFrage(e, um(0));
  Antwort gelesen;
  QVERIFY(entpackeFrage(ganz, gelesen));
  QCOMPARE(gelesen.frage, e.frage);
  // Cut off anywhere, or with something after it, it is no record.
  for (qsizetype laenge = 0; laenge < ganz.size(); ++laenge) {
    // Tries every proper prefix, from zero bytes to one short of the whole. A reader that trusts a
    // length field without checking what is left would fail at some of them.
    QVERIFY2(!entpackeFrage(ganz.first(laenge), gelesen), qPrintable(QString::number(laenge)));
  }
  QVERIFY(!entpackeFrage(ganz + '\0', gelesen));
  QByteArray andereFassung = ganz;
  // Changes nothing but the first byte. The rest is still a complete record, and it must be
  // refused all the same.
  andereFassung[0] = 2;
  QVERIFY(!entpackeFrage(andereFassung, gelesen));
  // A value no Real6 can hold is not taken: it would throw later.
  Antwort unendlich;
  QByteArray zuGross = ganz;
  // indexOf gives -1 when the pattern is missing, so the check below also notices if the value is
  // ever stored in another form. Without it, the replacement would not hit the value and the test
  // would prove nothing.
  const qsizetype wertStelle = ganz.indexOf(QByteArray::fromHex("0000000000803540"));
  QVERIFY(wertStelle > 0);  // 21.5 as the 8 bytes of a double
  // The pattern is positive infinity as a double. It is eight bytes like the one it replaces, so
  // every other field stays in place and the value alone is the reason to refuse.
  zuGross.replace(wertStelle, 8, QByteArray::fromHex("000000000000f07f"));
  QVERIFY(!entpackeFrage(zuGross, unendlich));
}

void TestSpeicher::beschaedigteFrageFehlt() {
  int test = 0;
  {
    // The block closes this store before the file is changed by hand, and the one opened
    // afterwards has to work from the file alone.
    Speicher speicher(pfad());
    // The fields are the start, the length in seconds, the test number, the kinds of task and the
    // kind of test. Empty braces leave the kinds of task at their defaults.
    test = speicher.beginneTest({um(0), 300, 0, {}, Testart::neu});
    for (int nummer = 1; nummer <= 3; ++nummer) {
      QVERIFY(speicher.speichereFrage(test, eintrag(nummer), um(nummer)));
    }
  }
  // Shortens the packed record of question 2 to two bytes. The row itself stays, with its number,
  // so the store can still say which question was lost.
  QVERIFY(handgemacht(pfad(), {"UPDATE frage SET daten = x'0102' WHERE nummer = 2"}));
  Speicher speicher(pfad());
  const QList<Antwort> antworten = speicher.antworten(speicher.aktuellerSchueler());
  QCOMPARE(antworten.size(), 2);
  QCOMPARE(antworten[1].nummer, 3);
  // The message names the test by its start, um(0) or 9:00, not by um(2), when the question was
  // saved.
  QCOMPARE(speicher.letzterFehler(),
           QStringLiteral("Die Antwort auf Frage 2 im Test vom 02.03.2026 um 9:00 Uhr ließ sich "
                          "nicht lesen und ist beiseitegelegt. Die Datei ist an dieser Stelle "
                          "beschädigt."));
  // The order of the calls matters: antworten() met the damaged row first and moved it aside, so
  // protokoll() finds two good entries and has nothing to report.
  QCOMPARE(speicher.protokoll(test).eintraege.size(), 2);
  QVERIFY(speicher.letzterFehler().isEmpty());  // aside, it is not met again
  // Losing one answer must not cost the test it belongs to.
  QCOMPARE(speicher.tests(speicher.aktuellerSchueler()).size(), 1);
  QVERIFY(speicher.letzterFehler().isEmpty());
}

void TestSpeicher::schuelerAnlegen_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("gespeichert");  // empty: refused
  QTest::addColumn<QString>("grund");
  QTest::newRow("neu") << "Ben"
                       << "Ben"
                       << "";
  // Space at both ends goes, and a run of spaces and tabs inside shrinks to one space.
  QTest::newRow("Leerraum weg") << "  Ben \t Lutz  "
                                << "Ben Lutz"
                                << "";
  QTest::newRow("leer") << ""
                        << ""
                        << "leer";
  QTest::newRow("nur Leerraum") << " \t "
                                << ""
                                << "leer";
  QTest::newRow("gibt es schon") << "Anna"
                                 << ""
                                 << "schon";
  // The comparison ignores case and outer space. The message has to quote the name as it is
  // already stored, „Anna“, not as it was typed.
  QTest::newRow("gibt es schon, anders geschrieben") << " ANNA"
                                                     << ""
                                                     << "„Anna“";
}

void TestSpeicher::schuelerAnlegen() {
  QFETCH(QString, name);
  QFETCH(QString, gespeichert);
  QFETCH(QString, grund);
  Speicher speicher(pfad());
  // Anna is entered before each row's own name, so the rows about an existing name have something
  // to collide with.
  QVERIFY(speicher.legeSchuelerAn(QStringLiteral("Anna")));
  const std::optional<int> id = speicher.legeSchuelerAn(name);
  QCOMPARE(id.has_value(), !gespeichert.isEmpty());
  QVERIFY2(speicher.letzterFehler().contains(grund), qPrintable(speicher.letzterFehler()));
  // A refused name leaves two pupils, the unnamed one of a new store and Anna; an accepted one
  // makes three. A refusal must not leave a half-made pupil behind.
  QCOMPARE(speicher.schueler().size(), gespeichert.isEmpty() ? 2 : 3);
  if (id) {
    QCOMPARE(speicher.schueler().last().id, *id);
    QCOMPARE(speicher.schueler().last().name, gespeichert);
  }
}

void TestSpeicher::schuelerWaehlenUndLoeschen() {
  int anna = 0;
  int ben = 0;
  int bensTest = 0;
  {
    Speicher speicher(pfad());
    // value_or(0) turns a failure into 0, which the check below catches because real ids are
    // expected to be above zero.
    anna = speicher.legeSchuelerAn(QStringLiteral("Anna")).value_or(0);
    ben = speicher.legeSchuelerAn(QStringLiteral("Ben")).value_or(0);
    QVERIFY(anna > 0 && ben > 0);
    QVERIFY(speicher.waehleSchueler(ben));
    // No pupil has this id. The refused choice must leave Ben chosen, which shows once the file is
    // opened again.
    QVERIFY(!speicher.waehleSchueler(4711));
    QVERIFY(speicher.letzterFehler().contains(QStringLiteral("gibt es nicht")));
  }
  Speicher speicher(pfad());
  QCOMPARE(speicher.aktuellerSchueler(), ben);  // remembered in the file
  bensTest = speicher.beginneTest({um(0), 300, 0, {}, Testart::neu});
  QVERIFY(speicher.speichereFrage(bensTest, eintrag(1), um(1)));
  QCOMPARE(speicher.tests(ben).size(), 1);
  QVERIFY(speicher.tests(anna).isEmpty());

  // Deleting a pupil takes the tests and answers along. The next checks ask for both by their old
  // ids, and the message checked after them comes from protokoll(), whose test is gone.
  QVERIFY(speicher.loescheSchueler(ben));
  QVERIFY(speicher.antworten(ben).isEmpty());
  QVERIFY(speicher.protokoll(bensTest).eintraege.isEmpty());
  QVERIFY(speicher.letzterFehler().contains(QStringLiteral("gibt es nicht")));
  // Ben was the current pupil, so the choice has to move to someone who exists, the first in the
  // list.
  QCOMPARE(speicher.aktuellerSchueler(), speicher.schueler().first().id);
  QVERIFY(!speicher.loescheSchueler(ben));
  QVERIFY(!speicher.letzterFehler().isEmpty());

  // Without any pupil, a new unnamed one takes over.
  for (const Schueler& schueler : speicher.schueler()) {
    QVERIFY(speicher.loescheSchueler(schueler.id));
  }
  const QList<Schueler> uebrig = speicher.schueler();
  QCOMPARE(uebrig.size(), 1);
  QCOMPARE(uebrig.first().name, QString());
  QCOMPARE(speicher.aktuellerSchueler(), uebrig.first().id);
  // The replacement must be a real pupil in the file, not just an entry in the list: a test can be
  // started for them.
  QVERIFY(speicher.beginneTest({um(5), 300, 0, {}, Testart::neu}) > 0);
}

void TestSpeicher::frageKommtUnveraendertZurueck_data() {
  QTest::addColumn<Eintrag>("gespeichert");
  QTest::addColumn<QDateTime>("zeitpunkt");
  const QDateTime mittag = um(180);
  QTest::newRow("richtig") << eintrag(1) << mittag;
  Eintrag e = eintrag(2, Bewertung::falsch);
  e.sollWert = 1.0L / 3;  // the nearest Real6, not the nearest double
  // Separator, quotation mark and line break would upset a text format or SQL put together by
  // hand; the answer has to come back with all of them.
  e.antwort = QStringLiteral("0,3333 ;\"\n");
  QTest::newRow("Drittel") << e << mittag;
  e = eintrag(3, Bewertung::uebersprungen);
  e.sollWert = Real6::groesster();
  e.antwort.clear();
  e.frage = QStringLiteral("Wie viel € sind 5 % von 3 200 ?\nZweite Zeile");
  QTest::newRow("größter Wert, leere Antwort") << e << mittag;
  e = eintrag(4, Bewertung::offen);
  e.sollWert = -Real6::kleinster();
  e.antwort.clear();
  e.zuege.clear();
  QTest::newRow("kleinster Wert, keine Züge, Zeit abgelaufen") << e << mittag;
  e = eintrag(5, Bewertung::offen);
  // -1 marks a question that was never judged, as opposed to one answered in no time, so the sign
  // must survive storage.
  e.millisekunden = -1;
  e.zuege = {{INT_MAX, INT_MIN}, {1, 0}};
  QTest::newRow("nie beurteilt") << e << mittag;
  // The same instant as noon at UTC+1, but written as 5:30 at five and a half hours behind UTC.
  // The half hour shows up an offset that is kept in whole hours, the minus sign one that is kept
  // without its sign.
  QTest::newRow("westlich von UTC") << eintrag(6) << mittag.toOffsetFromUtc(-5 * 3600 - 1800);
}

void TestSpeicher::frageKommtUnveraendertZurueck() {
  QFETCH(Eintrag, gespeichert);
  QFETCH(QDateTime, zeitpunkt);
  int test = 0;
  {
    Speicher speicher(pfad());
    test = speicher.beginneTest({um(0), 600, 0, {}, Testart::neu});
    QVERIFY(test > 0);
    QVERIFY2(speicher.speichereFrage(test, gespeichert, zeitpunkt),
             qPrintable(speicher.letzterFehler()));
  }
  Speicher speicher(pfad());
  // The same question is read in two ways, as an entry of its test and as an answer of its pupil.
  // Both must give what went in, so nearly every field is compared twice.
  const QList<Eintrag> eintraege = speicher.protokoll(test).eintraege;
  const QList<Antwort> antworten = speicher.antworten(speicher.aktuellerSchueler());
  QCOMPARE(eintraege.size(), 1);
  QCOMPARE(antworten.size(), 1);
  const Eintrag& e = eintraege.first();
  const Antwort& a = antworten.first();
  QCOMPARE(e.nummer, gespeichert.nummer);
  QCOMPARE(e.typ, gespeichert.typ);
  QCOMPARE(e.frage, gespeichert.frage);
  QCOMPARE(e.zuege, gespeichert.zuege);
  QCOMPARE(static_cast<long double>(e.sollWert), static_cast<long double>(gespeichert.sollWert));
  QCOMPARE(e.antwort, gespeichert.antwort);
  QCOMPARE(e.bewertung, gespeichert.bewertung);
  QCOMPARE(e.millisekunden, gespeichert.millisekunden);
  QCOMPARE(a.alsEintrag().frage, gespeichert.frage);
  QCOMPARE(a.zuege, gespeichert.zuege);
  QCOMPARE(static_cast<long double>(a.sollWert), static_cast<long double>(gespeichert.sollWert));
  QCOMPARE(a.antwort, gespeichert.antwort);
  QCOMPARE(a.bewertung, gespeichert.bewertung);
  QCOMPARE(a.millisekunden, gespeichert.millisekunden);
  QCOMPARE(a.testId, test);
  QCOMPARE(a.nummer, gespeichert.nummer);
  QCOMPARE(a.zeitpunkt, zeitpunkt);
  // QDateTime calls two values equal when they mean the same instant, whatever their offsets. The
  // offset is therefore compared on its own, since it decides which day an answer belongs to for
  // the pupil.
  QCOMPARE(a.zeitpunkt.offsetFromUtc(), zeitpunkt.offsetFromUtc());
  QCOMPARE(a.zeitpunkt.date(), zeitpunkt.date());
}

void TestSpeicher::gleicheNummerErsetzt() {
  Speicher speicher(pfad());
  const int test = speicher.beginneTest({um(0), 300, 0, {}, Testart::neu});
  // Question 1 is first written open, at um(1), and again when it is judged, at um(3). The pair of
  // test and number identifies it, so the second write takes the place of the first.
  Eintrag offen = eintrag(1, Bewertung::offen);
  offen.millisekunden = -1;
  offen.antwort.clear();
  QVERIFY(speicher.speichereFrage(test, offen, um(1)));
  QVERIFY(speicher.speichereFrage(test, eintrag(2, Bewertung::falsch), um(2)));
  QVERIFY(speicher.speichereFrage(test, eintrag(1), um(3)));
  const Testprotokoll protokoll = speicher.protokoll(test);
  // Two entries, not three, and in order of their numbers, although question 1 was written last.
  QCOMPARE(protokoll.eintraege.size(), 2);
  QCOMPARE(protokoll.eintraege[0].nummer, 1);
  QCOMPARE(protokoll.eintraege[0].bewertung, Bewertung::richtig);
  QCOMPARE(protokoll.eintraege[0].antwort, QStringLiteral("21,5"));
  // speichereFrage is told nothing about time running out, so the flag has to come from the
  // entries kept. The open one was replaced, so nothing suggests an unfinished test any more.
  QVERIFY(!protokoll.zeitAbgelaufen);
  // The judging moment decides the order of the answers.
  const QList<Antwort> antworten = speicher.antworten(speicher.aktuellerSchueler());
  QCOMPARE(antworten.size(), 2);
  // Question 2 was judged at um(2) and question 1 finally at um(3), so here 2 comes first, the
  // reverse of the order in the protocol.
  QCOMPARE(antworten[0].nummer, 2);
  QCOMPARE(antworten[1].zeitpunkt, um(3));
}

void TestSpeicher::fehlerartUndSchritte() {
  // The tutor's mistake and the steps worked through come back with the question; worked
  // through later, the question is written again with its steps and its verdict unchanged.
  Speicher speicher(pfad());
  const int test = speicher.beginneTest({um(0), 300, 0, {}, Testart::neu});
  Eintrag falsch = eintrag(1, Bewertung::falsch);
  falsch.fehlerart = QStringLiteral("ohne-hundert");
  QVERIFY(speicher.speichereFrage(test, falsch, um(1)));
  QVERIFY(speicher.speichereFrage(test, eintrag(2), um(2)));
  QCOMPARE(speicher.protokoll(test).eintraege[0].fehlerart, QStringLiteral("ohne-hundert"));
  QVERIFY(speicher.protokoll(test).eintraege[0].schritte.isEmpty());
  falsch.schritte = QStringLiteral("2/3");
  // Written again with the original moment um(1). A later one would move the answer to another
  // place in the pupil's history.
  QVERIFY(speicher.speichereFrage(test, falsch, um(1)));
  const Testprotokoll protokoll = speicher.protokoll(test);
  QCOMPARE(protokoll.eintraege[0].schritte, QStringLiteral("2/3"));
  QCOMPARE(protokoll.eintraege[0].bewertung, Bewertung::falsch);
  QVERIFY(protokoll.eintraege[1].fehlerart.isEmpty());
  const QList<Antwort> antworten = speicher.antworten(speicher.aktuellerSchueler());
  QCOMPARE(antworten[0].fehlerart, QStringLiteral("ohne-hundert"));
  QCOMPARE(antworten[0].schritte, QStringLiteral("2/3"));
  QCOMPARE(antworten[0].zeitpunkt, um(1));

  // Steps from a past test's review touch nothing else; a question not kept is said.
  QVERIFY(speicher.speichereSchritte(test, 2, QStringLiteral("1/4")));
  const Testprotokoll spaeter = speicher.protokoll(test);
  QCOMPARE(spaeter.eintraege[1].schritte, QStringLiteral("1/4"));
  QCOMPARE(spaeter.eintraege[1].bewertung, Bewertung::richtig);
  QCOMPARE(spaeter.eintraege[0].schritte, QStringLiteral("2/3"));
  // Question 3 was never written, and in the next line it is the test that does not exist. In both
  // cases the call must fail rather than make a row, since steps alone are no question. The
  // message checked after them belongs to the second call.
  QVERIFY(!speicher.speichereSchritte(test, 3, QStringLiteral("1/4")));
  QVERIFY(!speicher.speichereSchritte(test + 1, 1, QStringLiteral("1/4")));
  QVERIFY2(speicher.letzterFehler().contains(QStringLiteral("Die Schritte der Frage 1")),
           qPrintable(speicher.letzterFehler()));
}

void TestSpeicher::vergangenerTestWieDerLaufende() {
  // A test as the drill runs it, each verdict written the moment it falls.
  Speicher speicher(pfad());
  Mitschrift mitschrift;
  qint64 jetzt = 0;
  int test = 0;
  int geschrieben = 0;
  // The clock reads the local variable, so time moves just when the loop adds to it and the
  // milliseconds come out the same in each run.
  mitschrift.setzeUhr([&jetzt] { return jetzt; });
  // Hands on the number from the protocol. It is set after neuerTest(), and 4711 is read back
  // below, so this has to be called after both, and before the first verdict, which needs the id
  // stored in test.
  mitschrift.setzeTestbeginn([&](const Testprotokoll& protokoll) {
    test = speicher.beginneTest({um(0),
                                 protokoll.testSekunden,
                                 protokoll.testNummer,
                                 {true, true, true, true, false},
                                 Testart::gezielt});
  });
  mitschrift.setzeBeobachter([&](const Testprotokoll&, const Eintrag& eintrag) {
    // Counts successful writes. The comparison with fragen after the loop then shows that each
    // question was written exactly once, skipped and open ones included.
    geschrieben += speicher.speichereFrage(test, eintrag, um(1)) ? 1 : 0;
  });
  mitschrift.neuerTest(900);
  mitschrift.setzeTestnummer(4711);
  Uhrzufall zufall(20260302);
  Protokollflaeche flaeche;
  Blatt blatt(flaeche);
  constexpr int fragen = 40;
  for (int nummer = 1; nummer <= fragen; ++nummer) {
    // Type and question both draw from the source returned here, not from zufall directly.
    // spieleNach further down must be able to rebuild the question from the kept entry, for which
    // the draws have to be complete.
    Zufallsquelle& quelle = mitschrift.frageBeginnt(zufall);
    const int typ = mitschrift.typ(1 + quelle.random(letzterTyp));
    const Frage frage = generatorFuer(typ)(quelle, blatt);
    mitschrift.gezeigt(nummer, frage.frageText, frage.sollWert);
    // Each question takes a different time, 3017 ms for the first and 3680 ms for the last, so
    // times swapped between entries would be noticed.
    jetzt += 3000 + nummer * 17;
    if (nummer % 5 != 0) {  // every fifth is skipped
      // Every third number is judged wrong. Of 40 questions, 32 are judged, 11 of them wrong and
      // 21 right; seven are skipped and the fortieth is left for the clock to end.
      mitschrift.beurteilt(QString::number(nummer), nummer % 3 != 0);
    }
  }
  mitschrift.zeitAbgelaufen();  // the last one stays open
  const Testprotokoll& live = mitschrift.protokoll();
  QCOMPARE(geschrieben, fragen);

  // A second store on the same file while the first is still open: what it returns was read from
  // disk and cannot come from the first one's memory.
  const Testprotokoll gelesen = Speicher(pfad()).protokoll(test);
  QCOMPARE(gelesen.testNummer, 4711);
  QCOMPARE(gelesen.testSekunden, 900);
  QVERIFY(gelesen.zeitAbgelaufen);
  QCOMPARE(gelesen.eintraege.size(), live.eintraege.size());
  for (qsizetype i = 0; i < live.eintraege.size(); ++i) {
    const Eintrag& a = live.eintraege[i];
    const Eintrag& b = gelesen.eintraege[i];
    QCOMPARE(b.nummer, a.nummer);
    QCOMPARE(b.typ, a.typ);
    QCOMPARE(b.frage, a.frage);
    QCOMPARE(b.zuege, a.zuege);
    QCOMPARE(static_cast<long double>(b.sollWert), static_cast<long double>(a.sollWert));
    QCOMPARE(b.antwort, a.antwort);
    QCOMPARE(b.bewertung, a.bewertung);
    QCOMPARE(b.millisekunden, a.millisekunden);
    // Comparing fields shows that nothing changed; replaying shows that what was kept is enough to
    // pose the question again.
    QVERIFY2(spieleNach(b, blatt).has_value(), qPrintable(b.frage));
  }
  const QList<Testuebersicht> liste = speicher.tests(speicher.aktuellerSchueler());
  QCOMPARE(liste.size(), 1);
  // The store's answers and the running protocol are counted by separate code and must agree: 21
  // right out of 39, as the open question does not count.
  const Testergebnis ergebnis =
      ergebnisJeTest(speicher.antworten(speicher.aktuellerSchueler())).value(test);
  QCOMPARE(ergebnis.richtig, live.richtige());
  QCOMPARE(ergebnis.gezaehlt, live.gezaehlte());
  QCOMPARE(liste.first().art, Testart::gezielt);
  QCOMPARE(liste.first().arten, (Aufgabenarten{true, true, true, true, false}));
}

void TestSpeicher::testsNeuesteZuerst() {
  Speicher speicher(pfad());
  // The tests are begun in the order 9:10, 10:00, 9:00, so neither ascending nor descending ids
  // give the expected order; it has to come from the start times.
  const int erster = speicher.beginneTest({um(10), 300, 0, {}, Testart::neu});
  // The same instant as um(60), written as 11:00 at UTC+2. The start has to come back with the
  // offset it was given, not with that of the other tests.
  const int spaeter = speicher.beginneTest({um(60).toOffsetFromUtc(7200),
                                            600,
                                            12345,
                                            {false, true, false, false, true},
                                            Testart::fehler});
  const int frueher = speicher.beginneTest({um(0), 900, 0, {}, Testart::fehlerheft});
  QVERIFY(speicher.speichereFrage(erster, eintrag(1), um(11)));
  QVERIFY(speicher.speichereFrage(erster, eintrag(2, Bewertung::falsch), um(12)));
  QVERIFY(speicher.speichereFrage(erster, eintrag(3, Bewertung::uebersprungen), um(13)));
  QVERIFY(speicher.speichereFrage(erster, eintrag(4, Bewertung::offen), um(14)));
  const QList<Testuebersicht> tests = speicher.tests(speicher.aktuellerSchueler());
  QCOMPARE(tests.size(), 3);
  QCOMPARE(tests[0].id, spaeter);
  QCOMPARE(tests[0].beginn, um(60));
  QCOMPARE(tests[0].beginn.offsetFromUtc(), 7200);
  QCOMPARE(tests[0].sekunden, 600);
  QCOMPARE(tests[0].testNummer, 12345);
  QCOMPARE(tests[0].arten, (Aufgabenarten{false, true, false, false, true}));
  QCOMPARE(testartName(tests[0].art), QStringLiteral("fehler"));
  QCOMPARE(tests[1].id, erster);
  QCOMPARE(tests[2].id, frueher);
  QCOMPARE(testartName(tests[2].art), QStringLiteral("fehlerheft"));
  // How each went: the open question does not count, the skipped one does.
  const QHash<int, Testergebnis> ergebnisse =
      ergebnisJeTest(speicher.antworten(speicher.aktuellerSchueler()));
  // One question of each verdict was saved: right, wrong, skipped and open. That makes one right
  // out of three counted.
  QCOMPARE(ergebnisse.value(erster).richtig, 1);
  QCOMPARE(ergebnisse.value(erster).gezaehlt, 3);
  // No question was saved for this test. QHash::value gives a default result for a key it does not
  // hold, so callers get zero counted without a check of their own.
  QCOMPARE(ergebnisse.value(spaeter).gezaehlt, 0);
}

void TestSpeicher::fehlerAlsMeldung() {
  Speicher speicher(pfad());
  QVERIFY(!speicher.speichereFrage(99, eintrag(1), um(0)));
  QCOMPARE(speicher.letzterFehler(),
           QStringLiteral("Die Frage 1 ließ sich nicht speichern. Den Test 99 gibt es nicht."));
  QVERIFY(speicher.protokoll(99).eintraege.isEmpty());
  QCOMPARE(speicher.letzterFehler(),
           QStringLiteral("Der Test ließ sich nicht lesen. Den Test 99 gibt es nicht."));
  // Unlike an unknown test, an unknown pupil just has no answers: the list is empty and no message
  // is set. The message from the call before must be gone.
  QVERIFY(speicher.antworten(99).isEmpty());
  QVERIFY(speicher.letzterFehler().isEmpty());  // each call starts clean
}

void TestSpeicher::fremdeDateiBeiseite_data() {
  QTest::addColumn<QStringList>("sql");  // empty: random bytes
  QTest::addColumn<QString>("grund");
  QTest::newRow("zufällige Bytes") << QStringList{} << "beschädigt";
  QTest::newRow("andere Datenbank")
      << QStringList{"CREATE TABLE kunden (name TEXT)", "INSERT INTO kunden VALUES ('x')"}
      << "gehört nicht";
  // Table names and version number look like our own, but the application id does not. The id has
  // to decide, or the store would write into another program's file.
  QTest::newRow("fremde Kennung, unsere Tabellen")
      << QStringList{"PRAGMA application_id = 7",  "PRAGMA user_version = 1",
                     "CREATE TABLE schueler (id)", "CREATE TABLE einstellung (id)",
                     "CREATE TABLE test (id)",     "CREATE TABLE frage (id)"}
      << "gehört nicht";
  // The id is the one a real store carries, as in version1Datei, but the version is above any this
  // store knows. Such a file must be kept as it is, not changed to an older layout.
  QTest::newRow("neuere Version") << QStringList{"PRAGMA application_id = 1349797491",
                                                 "PRAGMA user_version = 99",
                                                 "CREATE TABLE neu (id)"}
                                  << "neueren Version";
  // Id and version fit, yet no table exists. The header alone must not be enough for the file to
  // be taken as a store.
  QTest::newRow("ohne Tabellen") << QStringList{"PRAGMA application_id = 1349797491",
                                                "PRAGMA user_version = 1"}
                                 << "unvollständig";
}

void TestSpeicher::fremdeDateiBeiseite() {
  QFETCH(QStringList, sql);
  QFETCH(QString, grund);
  QVERIFY(QDir().mkpath(QFileInfo(pfad()).path()));
  if (sql.isEmpty()) {
    QFile datei(pfad());
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QByteArray bytes;
    for (int i = 0; i < 8192; ++i) {
      // Fixed arithmetic instead of real chance, so a failure can be repeated. It gives values
      // from 0 to 250, starting with 13 and 151, which already differs from the text that opens an
      // SQLite file.
      bytes.append(static_cast<char>((i * 7919 + 13) % 251));
    }
    datei.write(bytes);
  } else {
    QVERIFY(handgemacht(pfad(), sql));
  }
  // Taken before the store sees the file, to show later that it was moved aside byte for byte,
  // with nothing repaired or added.
  const QByteArray vorher = inhalt(pfad());

  {
    Speicher speicher(pfad());
    QCOMPARE(speicher.schueler().size(), 1);
    QVERIFY2(speicher.letzterFehler().isEmpty(), qPrintable(speicher.letzterFehler()));
    const QStringList beiseite =
        QDir(QFileInfo(pfad()).path())
            .entryList({QStringLiteral("fortschritt.sqlite.unlesbar-*")}, QDir::Files);
    QCOMPARE(beiseite.size(), 1);
    const QString ziel = QFileInfo(pfad()).path() + u'/' + beiseite.first();
    // The name ends in a date and time written with hyphens throughout, such as
    // 2026-03-02T09-00-00. The pattern is tied to the end so that nothing may follow it.
    QVERIFY(QRegularExpression(QStringLiteral(R"(\.unlesbar-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d$)"))
                .match(ziel)
                .hasMatch());
    QCOMPARE(inhalt(ziel), vorher);
    const QString hinweis = speicher.hinweis();
    // The note has to say where the old file went and why, because the pupil otherwise just sees
    // an empty store.
    QVERIFY2(hinweis.contains(ziel) && hinweis.contains(grund), qPrintable(hinweis));
    // Asking hands the note over and clears it, so a caller who needs the text more than once has
    // to keep it.
    QCOMPARE(speicher.hinweis(), QString());
    // beginneTest is an argument and so runs first; its id goes straight into the save. This shows
    // that the fresh store can really be written to.
    QVERIFY(speicher.speichereFrage(speicher.beginneTest({um(0), 300, 0, {}, Testart::neu}),
                                    eintrag(1), um(1)));
  }
  // Once given, the note is gone for good; the fresh store is used from now on.
  Speicher wieder(pfad());
  QCOMPARE(wieder.hinweis(), QString());
  QCOMPARE(wieder.antworten(wieder.aktuellerSchueler()).size(), 1);
}

void TestSpeicher::journalDerFremdenDateiGehtMit() {
  // Another program's database with changes still in its write-ahead log: next to a fresh
  // store, SQLite would replay that log into it.
  const QString fremd = ordner_->path() + QStringLiteral("/fremd.sqlite");
  // The last argument leaves the connection open, so the table and its row stay in the -wal file
  // instead of being merged into the database.
  QVERIFY(handgemacht(fremd,
                      {"PRAGMA journal_mode = WAL", "CREATE TABLE kunden (name TEXT)",
                       "INSERT INTO kunden VALUES ('im Journal')"},
                      true));
  QVERIFY(QDir().mkpath(QFileInfo(pfad()).path()));
  // Copied together with its log while the other connection still holds the original, which gives
  // the state a program leaves behind when it is cut off.
  QVERIFY(QFile::copy(fremd, pfad()));
  QVERIFY(QFile::copy(fremd + QStringLiteral("-wal"), pfad() + QStringLiteral("-wal")));
  const QByteArray journal = inhalt(pfad() + QStringLiteral("-wal"));
  QVERIFY(!journal.isEmpty());

  Speicher speicher(pfad());
  // hinweis() is the first call on this store, so it has to open the file itself; otherwise there
  // would be nothing to report yet.
  QVERIFY(!speicher.hinweis().isEmpty());
  const QStringList beiseite =
      QDir(QFileInfo(pfad()).path())
          .entryList({QStringLiteral("fortschritt.sqlite.unlesbar-*-wal")}, QDir::Files);
  QCOMPARE(beiseite.size(), 1);
  // The log must be moved with its database and unchanged, or the rows that exist nowhere but in
  // it would be lost to their owner.
  QCOMPARE(inhalt(QFileInfo(pfad()).path() + u'/' + beiseite.first()), journal);
  QVERIFY(speicher.speichereFrage(speicher.beginneTest({um(0), 300, 0, {}, Testart::neu}),
                                  eintrag(1), um(1)));
  // Looks at the new file past the store: our table is there, and the other program's table must
  // not have come in through the log.
  QVERIFY(handgemacht(pfad(), {"SELECT count(*) FROM frage"}));
  // The failing query is meant to fail, and handgemacht logs it. Qt Test also fails the function
  // if this announced warning does not appear.
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no such table: kunden")));
  QVERIFY(!handgemacht(pfad(), {"SELECT count(*) FROM kunden"}));
}

void TestSpeicher::version1Datei() {
  // A store as the first version wrote it, made by hand: brought up to date, it keeps all it
  // held and takes new questions.
  QVERIFY(QDir().mkpath(QFileInfo(pfad()).path()));
  QVERIFY(handgemacht(
      pfad(),
      {"PRAGMA journal_mode = WAL",
       "CREATE TABLE schueler (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)",
       "CREATE TABLE einstellung (schluessel TEXT PRIMARY KEY, wert NOT NULL) WITHOUT ROWID",
       "CREATE TABLE test (id INTEGER PRIMARY KEY, schueler INTEGER NOT NULL REFERENCES "
       "schueler (id) ON DELETE CASCADE, beginn INTEGER NOT NULL, versatz INTEGER NOT NULL, "
       "sekunden INTEGER NOT NULL, nummer INTEGER NOT NULL, arten INTEGER NOT NULL, art "
       "INTEGER NOT NULL)",
       "CREATE INDEX test_schueler ON test (schueler)",
       "CREATE TABLE frage (id INTEGER PRIMARY KEY, test INTEGER NOT NULL REFERENCES test (id) "
       "ON DELETE CASCADE, nummer INTEGER NOT NULL, typ INTEGER NOT NULL, text TEXT NOT NULL, "
       "zuege BLOB NOT NULL, soll REAL NOT NULL, antwort TEXT NOT NULL, bewertung INTEGER NOT "
       "NULL, ms INTEGER NOT NULL, zeitpunkt INTEGER NOT NULL, versatz INTEGER NOT NULL, "
       "UNIQUE (test, nummer))",
       "INSERT INTO schueler VALUES (1, ''), (2, 'Anna')",
       "INSERT INTO einstellung VALUES ('schueler', 2)",
       // 2 March 2026, 10:00 CET; types PW and HT, nurEinfach; a new test.
       "INSERT INTO test VALUES (1, 2, 1772442000000, 3600, 300, 4711, 25, 0)",
       "INSERT INTO frage VALUES (1, 1, 1, 2, 'Wie viel sind 3 % von 200 ?', x'0e020400', 6.0, "
       "'6', 1, 4200, 1772442060000, 3600)",
       "PRAGMA application_id = 1349797491", "PRAGMA user_version = 1"}));

  Speicher speicher(pfad());
  // The chosen pupil comes from the einstellung row, which names 2. Anna must stay chosen although
  // the unnamed pupil has the lower id.
  QCOMPARE(speicher.aktuellerSchueler(), 2);
  QCOMPARE(speicher.schueler().last().name, QStringLiteral("Anna"));
  const QList<Testuebersicht> tests = speicher.tests(2);
  QCOMPARE(tests.size(), 1);
  // 1772442000000 is in milliseconds since 1970 and means 9:00 UTC; the offset of 3600 seconds
  // makes it 10:00.
  QCOMPARE(tests.first().beginn,
           QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::OffsetFromUTC, 3600));
  QCOMPARE(tests.first().testNummer, 4711);
  // The stored 25 is 1 + 8 + 16, so bits 0, 3 and 4 are set, which are the first, fourth and fifth
  // fields. Reordering the fields of Aufgabenarten would give old files a new meaning.
  QCOMPARE(tests.first().arten, (Aufgabenarten{true, false, false, true, true}));
  const QList<Antwort> antworten = speicher.antworten(2);
  QCOMPARE(ergebnisJeTest(antworten).value(1).richtig, 1);
  QCOMPARE(antworten.size(), 1);
  // The old column holds the draws in the same packed form that zuegeKompakt pins, so they have to
  // come through the change of layout as two pairs.
  QCOMPARE(antworten.first().zuege, (Zuege{{7, 1}, {2, 0}}));
  QCOMPARE(antworten.first().typ, 2);
  QCOMPARE(static_cast<double>(antworten.first().sollWert), 6.0);
  // The answer's moment is 60000 ms after the start of the test, so one minute past ten.
  QCOMPARE(antworten.first().zeitpunkt.time(), QTime(10, 1));
  QCOMPARE(antworten.first().frage, QStringLiteral("Wie viel sind 3 % von 200 ?"));
  QCOMPARE(antworten.first().antwort, QStringLiteral("6"));
  QCOMPARE(antworten.first().millisekunden, 4200);
  // The old table has no columns for these two, so they must come back empty and not as an error.
  QVERIFY(antworten.first().fehlerart.isEmpty() && antworten.first().schritte.isEmpty());
  QCOMPARE(speicher.protokoll(1).eintraege.first().bewertung, Bewertung::richtig);
  Eintrag neu = eintrag(2, Bewertung::falsch);
  neu.fehlerart = QStringLiteral("stelle");
  // Writes into the test that came with the old file, and with a mistake, which the old layout had
  // no place for. This shows that the layout was really changed and not just read.
  QVERIFY(speicher.speichereFrage(1, neu, um(2)));
  QCOMPARE(speicher.protokoll(1).eintraege.last().fehlerart, QStringLiteral("stelle"));
  // An older store is brought up to date in place. A note here would mean it had been moved aside
  // as if it were foreign.
  QVERIFY(speicher.hinweis().isEmpty());
}

void TestSpeicher::aeltereFragenBekommenIhrenFehler() {
  // Questions kept before mistakes were: brought up to date, a wrong answer that gives a mistake
  // away gets its code from its draws and the answer as typed; none is guessed.
  const auto frage2100 = [](int nummer, const QString& antwort, Bewertung bewertung) {
    Eintrag e = eintrag(nummer, bewertung);
    e.typ = 1;
    e.frage = QStringLiteral("Wie viel sind 70 % von 3 000 ?");
    e.zuege = {{7, 0}, {9, 2}, {9, 4}, {9, 6}, {2, 1}};
    e.sollWert = 2100;
    e.antwort = antwort;
    return e;
  };
  {
    Speicher speicher(pfad());
    const int test = speicher.beginneTest({um(0), 300, 0, {}, Testart::neu});
    QVERIFY(speicher.speichereFrage(test, frage2100(1, "900", Bewertung::falsch), um(1)));
    QVERIFY(speicher.speichereFrage(test, frage2100(2, "1234", Bewertung::falsch), um(2)));
    QVERIFY(speicher.speichereFrage(test, frage2100(3, "2100", Bewertung::richtig), um(3)));
    QVERIFY(speicher.speichereFrage(test, eintrag(4, Bewertung::falsch), um(4)));
  }
  // Takes the closed file back to the state numbered 3: no mistakes, no checksum column, no table
  // for damaged rows. The lower number makes the next opening run the steps that follow it.
  QVERIFY(handgemacht(
      pfad(), {"UPDATE frage SET fehlerart = ''", "ALTER TABLE frage DROP COLUMN pruefsumme",
               "DROP TABLE beiseite", "PRAGMA user_version = 3"}));

  Speicher speicher(pfad());
  QStringList codes;
  for (const Antwort& antwort : speicher.antworten(speicher.aktuellerSchueler())) {
    codes.append(antwort.fehlerart);
  }
  // 900 is 3000 - 2100, the part left over, so the first answer gets "rest". 1234 fits no known
  // mistake, 2100 was right, and the fourth entry's made-up draws give nothing away, so these
  // three stay without a code.
  QCOMPARE(codes, (QStringList{"rest", "", "", ""}));
  QVERIFY(speicher.hinweis().isEmpty());
}

void TestSpeicher::zweiSpeicherAbwechselnd() {
  // Two stores on one file, as when the program runs twice. Both start a test at the same moment,
  // so the ids have to come from the file and not from the time or a counter in memory.
  Speicher a(pfad());
  Speicher b(pfad());
  const int testA = a.beginneTest({um(0), 300, 0, {}, Testart::neu});
  const int testB = b.beginneTest({um(0), 300, 0, {}, Testart::neu});
  QVERIFY(testA > 0 && testB > 0 && testA != testB);
  for (int nummer = 1; nummer <= 50; ++nummer) {
    // The writes alternate without a pause. A store that kept a transaction or a lock open after
    // returning would make the other one's next write fail.
    QVERIFY2(a.speichereFrage(testA, eintrag(nummer), um(nummer)), qPrintable(a.letzterFehler()));
    QVERIFY2(b.speichereFrage(testB, eintrag(nummer), um(nummer)), qPrintable(b.letzterFehler()));
    // Each sees what the other has just written.
    QCOMPARE(b.protokoll(testA).eintraege.size(), nummer);
  }
  // Both stores work for the same first pupil, so 50 questions from each make 100 in one list,
  // read here by a third store.
  QCOMPARE(Speicher(pfad()).antworten(a.aktuellerSchueler()).size(), 100);
}

// Runs the tests with a QCoreApplication and no display. The class is declared in a .cpp file with
// Q_OBJECT, so its moc output has to be included after it for the slots to be found.
QTEST_GUILESS_MAIN(TestSpeicher)
#include "test_speicher.moc"
