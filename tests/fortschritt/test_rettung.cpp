// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <optional>

#include "dateihilfe.h"
#include "fortschritt/speicher.h"
#include "testsystem.h"

namespace {

constexpr int testAnzahl = 20;
constexpr int fragenJeTest = 15;

Eintrag eintrag(int nummer) {
  Eintrag e;
  e.nummer = nummer;
  e.typ = 1 + nummer % 7;
  e.frage =
      QStringLiteral("Wie viel sind %1 % von 3 200 ? Eine Frage in üblicher Länge.").arg(nummer);
  e.zuege = {{7, nummer % 7}, {9, 3}, {4, 1}};
  e.sollWert = 21.5;
  e.antwort = QStringLiteral("21,5");
  e.bewertung = Bewertung::richtig;
  e.millisekunden = 1000 + nummer;
  e.fehlerart = nummer % 3 == 0 ? QStringLiteral("stelle") : QString();
  e.schritte = nummer % 5 == 0 ? QStringLiteral("2/4") : QString();
  return e;
}

QDateTime um(int minute) {
  return QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::OffsetFromUTC, 3600).addSecs(60 * minute);
}

// A number read from an SQLite page, big-endian as the file keeps it.
template <typename T>
T zahlAus(const QByteArray& bytes, qsizetype stelle) {
  return qFromBigEndian<T>(bytes.constData() + stelle);
}

// The number of a leaf page in the middle of the table of questions, found from its root page
// as the file format describes it: an interior page lists its children in its cells.
int blattDerFragen(const QString& pfad) {
  int wurzel = 0;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("blatt"));
    db.setDatabaseName(pfad);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      QSqlQuery abfrage(db);
      if (abfrage.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'frage'")) &&
          abfrage.next()) {
        wurzel = abfrage.value(0).toInt();
      }
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("blatt"));
  const QByteArray datei = inhalt(pfad);
  const int seite = zahlAus<quint16>(datei, 16);
  const QByteArray wurzelSeite = datei.mid(static_cast<qsizetype>(wurzel - 1) * seite, seite);
  const qsizetype kopf = wurzel == 1 ? 100 : 0;
  if (wurzel == 0 || wurzelSeite.size() != seite || wurzelSeite[kopf] != 0x02) {
    return 0;  // not an interior page of an index b-tree (WITHOUT ROWID)
  }
  const int zellen = zahlAus<quint16>(wurzelSeite, kopf + 3);
  const int zelle = zahlAus<quint16>(wurzelSeite, kopf + 12 + 2 * (zellen / 2));
  const int kind = static_cast<int>(zahlAus<quint32>(wurzelSeite, zelle));
  return datei.at(static_cast<qsizetype>(kind - 1) * seite) == 0x0a ? kind : 0;
}

bool ueberschreibe(const QString& pfad, int seitenNummer) {
  const QByteArray datei = inhalt(pfad);
  const int seite = zahlAus<quint16>(datei, 16);
  QFile f(pfad);
  return f.open(QIODevice::ReadWrite) && f.seek(static_cast<qint64>(seitenNummer - 1) * seite) &&
         f.write(QByteArray(seite, '\xa5')) == seite;
}

// A store of two pupils beside the unnamed one, their tests taking turns, and one question long
// enough to go on in an overflow page.
constexpr int vorlageTests = 20;
constexpr int vorlageFragen = 15;
constexpr int langerText = 2500;

Eintrag vorlageEintrag(int test, int nummer) {
  Eintrag e = eintrag(nummer);
  if (test == 7 && nummer == 5) {
    e.frage = QString(langerText, u'ö');
  }
  return e;
}

// Where each row of a store lies, from SQLite's own account of its pages (dbstat): a b-tree's
// keys in order, laid over its pages in the order of the tree.
struct Lage {
  QMap<QPair<int, int>, QList<int>> fragen;    // (test, nummer) → its page, then overflow pages
  QMap<int, int> tests;                        // id → page
  QMap<int, QList<QPair<int, int>>> aufSeite;  // page → the questions on it, in key order
  QMap<int, QString> art;                      // page → "leaf", "internal" or "overflow"
  QMap<int, QString> baum;                     // page → the name of its b-tree
  QMap<int, int> zellen;                       // page → its cells
  int seiten = 0;
};

Lage lageIn(const QString& pfad) {
  Lage lage;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lage"));
    db.setDatabaseName(pfad);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    QSqlQuery abfrage(db);
    if (!db.open() ||
        !abfrage.exec(QStringLiteral("SELECT name, path, pageno, pagetype, ncell FROM dbstat"))) {
      qWarning() << abfrage.lastError().text();
    }
    struct Knoten {
      int seite = 0;
      QString art;
      int zellen = 0;
    };
    QHash<QString, QHash<QString, Knoten>> baeume;  // tree → path → page
    while (abfrage.next()) {
      const int seite = abfrage.value(2).toInt();
      lage.art.insert(seite, abfrage.value(3).toString());
      lage.baum.insert(seite, abfrage.value(0).toString());
      lage.zellen.insert(seite, abfrage.value(4).toInt());
      lage.seiten = std::max(lage.seiten, seite);
      baeume[abfrage.value(0).toString()].insert(
          abfrage.value(1).toString(),
          {seite, abfrage.value(3).toString(), abfrage.value(4).toInt()});
    }
    // In order: each child, then the key after it, which an index keeps in the inner page.
    const auto folge = [&baeume](const QString& baum, bool mitInneren) {
      QList<int> seiten;
      const auto gehe = [&](const auto& selbst, const QString& pfad) -> void {
        const Knoten knoten = baeume[baum].value(pfad);
        if (knoten.art == QStringLiteral("leaf")) {
          seiten.append(QList<int>(knoten.zellen, knoten.seite));
          return;
        }
        for (int i = 0; i <= knoten.zellen; ++i) {
          selbst(selbst, pfad + QStringLiteral("%1/").arg(i, 3, 16, QLatin1Char('0')));
          if (mitInneren && i < knoten.zellen) {
            seiten.append(knoten.seite);
          }
        }
      };
      gehe(gehe, QStringLiteral("/"));
      return seiten;
    };
    const QList<int> fragenSeiten = folge(QStringLiteral("frage"), true);
    QList<QPair<int, int>> schluessel;
    abfrage.exec(QStringLiteral("SELECT test, nummer FROM frage ORDER BY test, nummer"));
    while (abfrage.next()) {
      schluessel.append({abfrage.value(0).toInt(), abfrage.value(1).toInt()});
    }
    for (qsizetype i = 0; i < schluessel.size() && i < fragenSeiten.size(); ++i) {
      lage.fragen[schluessel[i]].append(fragenSeiten[i]);
      lage.aufSeite[fragenSeiten[i]].append(schluessel[i]);
    }
    // An overflow page is named after the cell it continues: "/001/" cell 5 is "/001/005+000000".
    const QHash<QString, Knoten>& frage = baeume[QStringLiteral("frage")];
    for (auto k = frage.cbegin(); k != frage.cend(); ++k) {
      const qsizetype plus = k.key().indexOf(u'+');
      if (plus < 0) {
        continue;
      }
      const QString seitenPfad = k.key().left(plus - 3);
      const int zelle = k.key().mid(plus - 3, 3).toInt(nullptr, 16);
      const QPair<int, int> zeile = lage.aufSeite.value(frage.value(seitenPfad).seite).value(zelle);
      lage.fragen[zeile].append(k->seite);
    }
    const QList<int> testSeiten = folge(QStringLiteral("test"), false);
    abfrage.exec(QStringLiteral("SELECT id FROM test ORDER BY id"));
    for (qsizetype i = 0; abfrage.next() && i < testSeiten.size(); ++i) {
      lage.tests.insert(abfrage.value(0).toInt(), testSeiten[i]);
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("lage"));
  return lage;
}

// How a page is damaged: all of it, or the high byte of its first cell pointer (on the first
// page behind the file header), so that that cell points outside the page.
enum class Schaden { ff, zufall, zeiger };

bool beschaedige(const QString& pfad, int seite, Schaden schaden, bool innen) {
  QFile datei(pfad);
  constexpr qint64 seitengroesse = 4096;
  if (!datei.open(QIODevice::ReadWrite)) {
    return false;
  }
  const qint64 beginn = (seite - 1) * seitengroesse;
  if (schaden == Schaden::zeiger) {
    const qint64 zeiger = beginn + (seite == 1 ? 100 : 0) + (innen ? 12 : 8);
    char byte = 0;
    return datei.seek(zeiger) && datei.getChar(&byte) && datei.seek(zeiger) &&
           datei.putChar(static_cast<char>(byte ^ 0xff));
  }
  QByteArray bytes(seitengroesse, '\xff');
  if (schaden == Schaden::zufall) {
    QRandomGenerator zufall(static_cast<quint32>(seite));
    zufall.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
  }
  return datei.seek(beginn) && datei.write(bytes) == bytes.size();
}

QString anzahlText(qsizetype n, const char* eins, const char* mehrere) {
  return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? eins : mehrere));
}

}  // namespace

// What the store does with a file damaged in part, with what is no file at its place, and
// with a store it may read but not write.
class TestRettung : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void beschaedigteSeite_data();
  void beschaedigteSeite();
  void seiteFuerSeite_data();
  void seiteFuerSeite();
  void geaenderteFrageBleibtDraussen();
  void keineDateiAmPfad_data();
  void keineDateiAmPfad();
  void uebersehenesBeiseiteWirdGenannt();

 private:
  QString pfad() const { return ordner_->path() + QStringLiteral("/daten/fortschritt.sqlite"); }
  QString vorlagePfad() const { return vorlage_->filePath(QStringLiteral("vorlage.sqlite")); }

  std::optional<QTemporaryDir> ordner_;
  std::optional<QTemporaryDir> vorlage_;  // the store seiteFuerSeite damages, a copy each time
  Lage lage_;
  int ada_ = 0;
  int bea_ = 0;
};

void TestRettung::initTestCase() {
  vorlage_.emplace();
  QVERIFY(vorlage_->isValid());
  {
    Speicher speicher(vorlagePfad());
    ada_ = *speicher.legeSchuelerAn(QStringLiteral("Ada"));
    bea_ = *speicher.legeSchuelerAn(QStringLiteral("Bea"));
    for (int t = 0; t < vorlageTests; ++t) {
      QVERIFY(speicher.waehleSchueler(t % 3 == 2 ? bea_ : ada_));
      const int test = speicher.beginneTest({um(t * 30), 300, 0, {}, Testart::neu});
      QCOMPARE(test, t + 1);
      for (int n = 1; n <= vorlageFragen; ++n) {
        QVERIFY(speicher.speichereFrage(test, vorlageEintrag(test, n), um(t * 30 + n)));
      }
    }
    QVERIFY(speicher.waehleSchueler(ada_));
  }
  lage_ = lageIn(vorlagePfad());
  QCOMPARE(lage_.fragen.size(), vorlageTests * vorlageFragen);
  QCOMPARE(lage_.tests.size(), vorlageTests);
  QVERIFY(lage_.art.values().contains(QStringLiteral("overflow")));
}

void TestRettung::init() {
  ordner_.emplace();
  QVERIFY(ordner_->isValid());
}

void TestRettung::beschaedigteSeite_data() {
  QTest::addColumn<bool>("schonOffen");   // damaged under a store already in use
  QTest::addColumn<bool>("vorDemTutor");  // of the version before mistakes and steps were kept
  QTest::newRow("beim Öffnen") << false << false;
  QTest::newRow("beim Lesen") << true << false;
  QTest::newRow("beim Öffnen, Version vor dem Tutor") << false << true;
}

void TestRettung::beschaedigteSeite() {
  QFETCH(bool, schonOffen);
  QFETCH(bool, vorDemTutor);
  int schueler = 0;
  {
    Speicher speicher(pfad());
    schueler = *speicher.legeSchuelerAn(QStringLiteral("Ada"));
    QVERIFY(speicher.waehleSchueler(schueler));
    for (int t = 0; t < testAnzahl; ++t) {
      const int test = speicher.beginneTest({um(t * 30), 300, 0, {}, Testart::neu});
      for (int n = 1; n <= fragenJeTest; ++n) {
        QVERIFY(speicher.speichereFrage(test, eintrag(n), um(t * 30 + n)));
      }
    }
  }
  if (vorDemTutor) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alt"));
    db.setDatabaseName(pfad());
    QVERIFY(db.open());
    QSqlQuery abfrage(db);
    for (const char* sql :
         {"ALTER TABLE frage DROP COLUMN fehlerart", "ALTER TABLE frage DROP COLUMN schritte",
          "PRAGMA user_version = 2", "PRAGMA wal_checkpoint(TRUNCATE)"}) {
      QVERIFY2(abfrage.exec(QLatin1String(sql)), qPrintable(abfrage.lastError().text()));
    }
    abfrage.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("alt"));
  const int blatt = blattDerFragen(pfad());
  QVERIFY2(blatt > 0, "keine Blattseite der Fragen gefunden");

  std::optional<Speicher> speicher;
  if (schonOffen) {
    speicher.emplace(pfad());
    QCOMPARE(speicher->schueler().size(), 2);
  }
  QVERIFY(ueberschreibe(pfad(), blatt));
  const QByteArray beschaedigt = inhalt(pfad());
  if (!schonOffen) {
    speicher.emplace(pfad());
  }

  // What survived is all there, the rest of the file too.
  const QList<Testuebersicht> tests = speicher->tests(schueler);
  QCOMPARE(tests.size(), testAnzahl);
  const QList<Antwort> antworten = speicher->antworten(schueler);
  QVERIFY2(antworten.size() < testAnzahl * fragenJeTest &&
               antworten.size() > testAnzahl * fragenJeTest / 2,
           qPrintable(QString::number(antworten.size())));
  // Each saved question whole, the tutor's mistake and steps with it.
  for (const Antwort& antwort : antworten) {
    const Eintrag erwartet = eintrag(antwort.nummer);
    QCOMPARE(antwort.frage, erwartet.frage);
    QCOMPARE(antwort.fehlerart, vorDemTutor ? QString() : erwartet.fehlerart);
    QCOMPARE(antwort.schritte, vorDemTutor ? QString() : erwartet.schritte);
  }
  QCOMPARE(speicher->aktuellerSchueler(), schueler);
  QVERIFY(speicher->beiseitegelegt());
  QCOMPARE(speicher->beiseitegelegt()->tests, testAnzahl);
  QCOMPARE(speicher->beiseitegelegt()->fragen, antworten.size());
  const QString ziel = speicher->beiseitegelegt()->ziel;
  QCOMPARE(inhalt(ziel), beschaedigt);
  const QString hinweis = speicher->hinweis();
  QVERIFY(antworten.size() < testAnzahl * fragenJeTest);
  // Gaps inside a test are counted; a test's last questions may be lost unseen.
  QMap<int, QPair<int, int>> jeTest;  // test → highest number, questions
  for (const Antwort& antwort : antworten) {
    QPair<int, int>& test = jeTest[antwort.testId];
    test = {std::max(test.first, antwort.nummer), test.second + 1};
  }
  int luecken = 0;
  for (const QPair<int, int>& test : std::as_const(jeTest)) {
    luecken += test.first - test.second;
  }
  QVERIFY2(
      hinweis.contains(ziel) &&
          hinweis.contains(
              QStringLiteral("Gerettet sind %1 Tests mit %2 Fragen; %3")
                  .arg(testAnzahl)
                  .arg(antworten.size())
                  .arg(luecken == 0 ? QStringLiteral("verloren ist, was an der beschädigten Stelle")
                                    : QStringLiteral("verloren sind 0 Tests und mindestens %1")
                                          .arg(anzahlText(luecken, "Frage", "Fragen")))),
      qPrintable(hinweis));

  // New answers go to the fresh store and are seen there.
  const int neuerTest = speicher->beginneTest({um(2000), 300, 0, {}, Testart::neu});
  QVERIFY2(speicher->speichereFrage(neuerTest, eintrag(1), um(2001)),
           qPrintable(speicher->letzterFehler()));
  speicher.reset();
  Speicher wieder(pfad());
  QCOMPARE(wieder.antworten(schueler).size(), antworten.size() + 1);
  QCOMPARE(wieder.hinweis(), QString());
  QVERIFY(!wieder.beiseitegelegt());
}

void TestRettung::seiteFuerSeite_data() {
  QTest::addColumn<int>("seite");
  QTest::addColumn<int>("schaden");
  for (int seite = 1; seite <= lage_.seiten; ++seite) {
    const QByteArray wo = QStringLiteral("%1, %2 %3")
                              .arg(seite)
                              .arg(lage_.baum.value(seite), lage_.art.value(seite))
                              .toUtf8();
    QTest::addRow("Seite %s: 0xFF", wo.constData()) << seite << static_cast<int>(Schaden::ff);
    QTest::addRow("Seite %s: Zufall", wo.constData()) << seite << static_cast<int>(Schaden::zufall);
    if (lage_.zellen.value(seite) > 0) {
      QTest::addRow("Seite %s: erster Zellzeiger", wo.constData())
          << seite << static_cast<int>(Schaden::zeiger);
    }
  }
}

// Every row on a page left whole comes back, whichever page is damaged: the root page of the
// questions, the first page with the schema, the page of the tests, a page beside the rows of a
// test; and the note counts what is missing.
void TestRettung::seiteFuerSeite() {
  QFETCH(int, seite);
  QFETCH(int, schaden);
  QVERIFY(QDir().mkpath(QFileInfo(pfad()).path()));
  QVERIFY(QFile::copy(vorlagePfad(), pfad()));
  QVERIFY(beschaedige(pfad(), seite, static_cast<Schaden>(schaden),
                      lage_.art.value(seite) == QStringLiteral("internal")));
  // Lost are the questions on the page (their overflow pages with it), or the one its first
  // cell pointer led to.
  QSet<QPair<int, int>> erwartet;
  for (auto frage = lage_.fragen.cbegin(); frage != lage_.fragen.cend(); ++frage) {
    erwartet.insert(frage.key());
  }
  if (static_cast<Schaden>(schaden) == Schaden::zeiger) {
    if (lage_.baum.value(seite) == QStringLiteral("frage")) {
      erwartet.remove(lage_.aufSeite.value(seite).first());
    }
  } else {
    for (auto frage = lage_.fragen.cbegin(); frage != lage_.fragen.cend(); ++frage) {
      if (frage->contains(seite)) {
        erwartet.remove(frage.key());
      }
    }
  }

  Speicher speicher(pfad());
  QStringList namen;
  for (const Schueler& schueler : speicher.schueler()) {
    namen.append(schueler.name);
  }
  QCOMPARE(namen, QStringList({QString(), QStringLiteral("Ada"), QStringLiteral("Bea")}));
  QVERIFY(speicher.beiseitegelegt());
  // Each test with its pupil, rebuilt from its questions where its row was lost.
  QCOMPARE(speicher.tests(ada_).size() + speicher.tests(bea_).size(), vorlageTests);
  QCOMPARE(speicher.tests(bea_).size(), vorlageTests / 3);
  QSet<QPair<int, int>> gerettet;
  QMap<int, QPair<int, int>> jeTest;  // test → highest number, questions
  for (const int schueler : {ada_, bea_}) {
    for (const Antwort& antwort : speicher.antworten(schueler)) {
      QVERIFY2(speicher.letzterFehler().isEmpty(), qPrintable(speicher.letzterFehler()));
      const Eintrag original = vorlageEintrag(antwort.testId, antwort.nummer);
      QCOMPARE(antwort.frage, original.frage);
      QCOMPARE(antwort.zeitpunkt, um((antwort.testId - 1) * 30 + antwort.nummer));
      QCOMPARE(antwort.millisekunden, original.millisekunden);
      QCOMPARE(antwort.schritte, original.schritte);
      QCOMPARE((antwort.testId - 1) % 3 == 2, schueler == bea_);
      gerettet.insert({antwort.testId, antwort.nummer});
      QPair<int, int>& test = jeTest[antwort.testId];
      test = {std::max(test.first, antwort.nummer), test.second + 1};
    }
  }
  QCOMPARE(gerettet, erwartet);
  // The pupil chosen is known unless it was on the page.
  QCOMPARE(speicher.aktuellerSchueler(),
           lage_.baum.value(seite) == QStringLiteral("einstellung") ? 1 : ada_);

  QCOMPARE(speicher.beiseitegelegt()->tests, vorlageTests);
  QCOMPARE(speicher.beiseitegelegt()->fragen, gerettet.size());
  int luecken = 0;
  for (const QPair<int, int>& test : std::as_const(jeTest)) {
    luecken += test.first - test.second;
  }
  const QString hinweis = speicher.hinweis();
  const QString gesagt =
      QStringLiteral("Gerettet sind %1 Tests mit %2; %3")
          .arg(vorlageTests)
          .arg(anzahlText(gerettet.size(), "Frage", "Fragen"),
               luecken == 0 ? QStringLiteral("verloren ist, was an der beschädigten Stelle stand.")
                            : QStringLiteral("verloren sind 0 Tests und mindestens %1.")
                                  .arg(anzahlText(luecken, "Frage", "Fragen")));
  QVERIFY2(hinweis.endsWith(gesagt), qPrintable(hinweis + QStringLiteral("\n") + gesagt));
}

// A question changed behind its checksum's back is damaged, though it decodes: the rescue does
// not write it into the fresh store with a checksum of its own.
void TestRettung::geaenderteFrageBleibtDraussen() {
  QVERIFY(QDir().mkpath(QFileInfo(pfad()).path()));
  QVERIFY(QFile::copy(vorlagePfad(), pfad()));
  {
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("aendern"));
    db.setDatabaseName(pfad());
    QVERIFY(db.open());
    QSqlQuery abfrage(db);
    QVERIFY2(abfrage.exec(
                 QStringLiteral("UPDATE frage SET bewertung = 2 WHERE test = 4 AND nummer = 6")),
             qPrintable(abfrage.lastError().text()));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("aendern"));
  QVERIFY(beschaedige(pfad(), lage_.tests.value(1), Schaden::ff, false));

  Speicher speicher(pfad());
  const QList<Antwort> antworten = speicher.antworten(ada_);
  QVERIFY2(speicher.letzterFehler().isEmpty(), qPrintable(speicher.letzterFehler()));
  QVERIFY(speicher.beiseitegelegt());
  QCOMPARE(antworten.size(), (vorlageTests - vorlageTests / 3) * vorlageFragen - 1);
  QVERIFY(std::ranges::none_of(antworten, [](const Antwort& antwort) {
    return antwort.testId == 4 && antwort.nummer == 6;
  }));
}

void TestRettung::keineDateiAmPfad_data() {
  QTest::addColumn<QString>("art");
  QTest::addColumn<QString>("grund");
  QTest::newRow("Pipe") << "pipe"
                        << "Pipe";
  QTest::newRow("Ordner") << "ordner"
                          << "Ordner";
  QTest::newRow("Verknüpfung") << "link"
                               << "Verknüpfung";
}

void TestRettung::keineDateiAmPfad() {
  QFETCH(QString, art);
  QFETCH(QString, grund);
  QVERIFY(QDir().mkpath(QFileInfo(pfad()).path()));
  // A link to a good store elsewhere: it could as well lead to a device.
  const QString anderswo = ordner_->filePath(QStringLiteral("anderswo.sqlite"));
  QString ohne;
  Eintragsart erwartet = Eintragsart::ordner;
  if (art == QStringLiteral("pipe")) {
    ohne = machePipe(pfad());
    erwartet = Eintragsart::pipe;
  } else if (art == QStringLiteral("ordner")) {
    QVERIFY(QDir().mkpath(pfad()));
  } else {
    QVERIFY(Speicher(anderswo).legeSchuelerAn(QStringLiteral("Ada")));
    ohne = macheVerweis(anderswo, pfad());
    erwartet = Eintragsart::verweis;
  }
  if (!ohne.isEmpty()) {
    QSKIP(qPrintable(ohne));
  }

  Speicher speicher(pfad());
  QVERIFY(speicher.speichereFrage(speicher.beginneTest({um(0), 300, 0, {}, Testart::neu}),
                                  eintrag(1), um(1)));
  QCOMPARE(speicher.schueler().size(), 1);
  QVERIFY(speicher.beiseitegelegt());
  QCOMPARE(eintragsArt(speicher.beiseitegelegt()->ziel), erwartet);
  QCOMPARE(eintragsArt(pfad()), Eintragsart::datei);
  const QString hinweis = speicher.hinweis();
  QVERIFY2(hinweis.contains(grund) && hinweis.contains(speicher.beiseitegelegt()->ziel),
           qPrintable(hinweis));
  if (art == QStringLiteral("link")) {
    QCOMPARE(Speicher(anderswo).schueler().size(), 2);  // the file it led to is untouched
  }
}

void TestRettung::uebersehenesBeiseiteWirdGenannt() {
  // A store put aside while the disk was full: the fresh store could not be set up then, and
  // its note was lost with the program.
  QVERIFY(QDir().mkpath(QFileInfo(pfad()).path()));
  const QString alt = pfad() + QStringLiteral(".unlesbar-2026-03-02T09-00-00");
  QVERIFY(schreibe(alt, QByteArray(4096, 'x')));
  QVERIFY(schreibe(alt + QStringLiteral("-wal"), QByteArray(100, 'x')));
  QVERIFY(schreibe(pfad(), {}));  // left empty when the disk was full

  Speicher speicher(pfad());
  const QString hinweis = speicher.hinweis();
  QVERIFY2(hinweis.contains(QStringLiteral("„%1“").arg(alt)), qPrintable(hinweis));
  QCOMPARE(speicher.hinweis(), QString());
  QCOMPARE(Speicher(pfad()).hinweis(), QString());
}

QTEST_GUILESS_MAIN(TestRettung)
#include "test_rettung.moc"
