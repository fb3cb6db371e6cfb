// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "fortschritt/frageformat.h"
#include "fortschritt/sicherung.h"
#include "fortschritt/speicher.h"

// One byte changed at a random place of a store's file or of its log, many times over: whatever
// the place, no answer comes back changed, every answer of the last copy comes back, every answer
// on a page the damage did not touch comes back, and an answer that does not is told of.
namespace {

constexpr int schuelerAnzahl = 3;
constexpr int testsJeSchueler = 6;
constexpr int fragenJeTest = 12;
constexpr int nachDerKopie = 2;  // tests of each pupil answered after the copy
constexpr int faelle = 40;       // places per file

QDateTime um(int minute) {
  return QDateTime(QDate(2026, 5, 4), QTime(8, 0), Qt::OffsetFromUTC, 7200).addSecs(60 * minute);
}

Eintrag frage(int schueler, int test, int nummer) {
  Eintrag e;
  e.nummer = nummer;
  e.typ = 1 + (test + nummer) % 7;
  e.frage =
      QStringLiteral("S%1 T%2: Wie viel sind %3 % von 4 800 ?").arg(schueler).arg(test).arg(nummer);
  e.zuege = {{7, nummer % 7}, {9, test % 9}, {4, 1}};
  e.sollWert = nummer * 48;
  e.antwort = QString::number(nummer * 48 + (nummer % 3 == 0 ? 1 : 0));
  e.bewertung = nummer % 3 == 0 ? Bewertung::falsch : Bewertung::richtig;
  e.millisekunden = 2000 + nummer;
  return e;
}

// What an answer must come back as.
QString inhalt(const Antwort& antwort) {
  return QStringLiteral("%1|%2|%3|%4|%5")
      .arg(antwort.frage, antwort.antwort)
      .arg(static_cast<int>(antwort.bewertung))
      .arg(antwort.zeitpunkt.toMSecsSinceEpoch())
      .arg(antwort.typ);
}

using Schluessel = QPair<int, int>;  // test, nummer

QByteArray lies(const QString& pfad) {
  QFile datei(pfad);
  return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

bool schreibe(const QString& pfad, const QByteArray& bytes) {
  QFile datei(pfad);
  return datei.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         datei.write(bytes) == bytes.size();
}

}  // namespace

class TestZufallsschaden : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void einByteIrgendwo_data();
  void einByteIrgendwo();

 private:
  QTemporaryDir ordner_;
  QString vorlage_;                      // the store, its log and its copy, as a crash left them
  QHash<Schluessel, QString> alle_;      // every answer given
  QHash<Schluessel, QString> inKopie_;   // those the copy holds
  QHash<Schluessel, QByteArray> daten_;  // each answer's record, to find its page in the file
  int seitenGroesse_ = 4096;
};

void TestZufallsschaden::initTestCase() {
  QVERIFY(ordner_.isValid());
  vorlage_ = ordner_.filePath(QStringLiteral("vorlage/fortschritt.sqlite"));
  QVERIFY(QDir().mkpath(QFileInfo(vorlage_).path()));
  Speicher speicher(vorlage_);
  QList<int> schueler;
  for (int s = 1; s <= schuelerAnzahl; ++s) {
    const std::optional<int> id = speicher.legeSchuelerAn(QStringLiteral("Kind %1").arg(s));
    QVERIFY(id);
    schueler << *id;
  }
  int minute = 0;
  const auto schreibeTests = [&](int von, int bis) {
    for (int t = von; t <= bis; ++t) {
      for (int s = 0; s < schuelerAnzahl; ++s) {
        QVERIFY(speicher.waehleSchueler(schueler[s]));
        const int test = speicher.beginneTest({um(minute), 300, 0, {}, Testart::neu});
        QVERIFY(test > 0);
        for (int n = 1; n <= fragenJeTest; ++n) {
          const Eintrag eintrag = frage(s, t, n);
          QVERIFY(speicher.speichereFrage(test, eintrag, um(++minute)));
          Antwort antwort;
          QVERIFY(entpackeFrage(packeFrage(eintrag, um(minute)), antwort));
          antwort.bewertung = eintrag.bewertung;  // a column beside the record
          alle_.insert({test, n}, inhalt(antwort));
          daten_.insert({test, n}, packeFrage(eintrag, um(minute)));
        }
      }
    }
  };
  schreibeTests(1, testsJeSchueler - nachDerKopie);
  QVERIFY2(speicher.sichere(), qPrintable(speicher.letzterFehler()));
  inKopie_ = alle_;
  schreibeTests(testsJeSchueler - nachDerKopie + 1, testsJeSchueler);
  // What a crash leaves: the file, its log with the answers since the copy, the copy beside.
  QVERIFY(QFileInfo::exists(vorlage_ + QStringLiteral("-wal")));
  const QString stand = ordner_.filePath(QStringLiteral("stand"));
  QVERIFY(QDir().mkpath(stand));
  for (const QString& anhang : {QString(), QStringLiteral("-wal")}) {
    QVERIFY(QFile::copy(vorlage_ + anhang, stand + QStringLiteral("/fortschritt.sqlite") + anhang));
  }
  const QStringList kopien = speicherintern::sicherungen(vorlage_);
  QCOMPARE(kopien.size(), 1);
  QVERIFY(QFile::copy(kopien.first(),
                      stand + QStringLiteral("/") + QFileInfo(kopien.first()).fileName()));
  vorlage_ = stand + QStringLiteral("/fortschritt.sqlite");
}

void TestZufallsschaden::einByteIrgendwo_data() {
  QTest::addColumn<bool>("imLog");
  QTest::addColumn<qint64>("stelle");
  QTest::addColumn<int>("maske");
  QRandomGenerator zufall(20270104);
  for (const bool imLog : {false, true}) {
    const qint64 laenge = QFileInfo(vorlage_ + (imLog ? QStringLiteral("-wal") : QString())).size();
    for (int fall = 0; fall < faelle; ++fall) {
      const qint64 stelle = static_cast<qint64>(zufall.bounded(static_cast<quint64>(laenge)));
      const int maske = 1 + static_cast<int>(zufall.bounded(255U));
      QTest::addRow("%s, Byte %lld ^ 0x%02x", imLog ? "Log" : "Datei", stelle, maske)
          << imLog << stelle << maske;
    }
  }
}

void TestZufallsschaden::einByteIrgendwo() {
  QFETCH(bool, imLog);
  QFETCH(qint64, stelle);
  QFETCH(int, maske);
  QTemporaryDir fall;
  const QString pfad = fall.filePath(QStringLiteral("fortschritt.sqlite"));
  for (const QFileInfo& datei : QDir(QFileInfo(vorlage_).path()).entryInfoList(QDir::Files)) {
    QVERIFY(QFile::copy(datei.filePath(), fall.filePath(datei.fileName())));
  }
  const QString ziel = pfad + (imLog ? QStringLiteral("-wal") : QString());
  QByteArray bytes = lies(ziel);
  QVERIFY(stelle < bytes.size());
  bytes[stelle] = static_cast<char>(bytes[stelle] ^ maske);
  QVERIFY(schreibe(ziel, bytes));
  // The page of the file the byte lies on; in the log, where frames hold whole pages, none is
  // known without reading the frames, so only the copy's answers must come back there.
  const QByteArray datei = lies(pfad);
  const qint64 seite = imLog ? -1 : stelle / seitenGroesse_;

  Speicher speicher(pfad);
  QHash<Schluessel, QString> gelesen;
  QStringList meldungen;
  const QList<Schueler> schueler = speicher.schueler();
  meldungen << speicher.letzterFehler();
  for (const Schueler& s : schueler) {
    for (const Antwort& antwort : speicher.antworten(s.id)) {
      gelesen.insert({antwort.testId, antwort.nummer}, inhalt(antwort));
    }
    meldungen << speicher.letzterFehler();
  }
  meldungen << speicher.hinweis();
  meldungen.removeAll(QString());

  int fehlend = 0;
  for (auto antwort = alle_.cbegin(); antwort != alle_.cend(); ++antwort) {
    const Schluessel& schluessel = antwort.key();
    const QString wo =
        QStringLiteral("Test %1, Frage %2").arg(schluessel.first).arg(schluessel.second);
    if (gelesen.contains(schluessel)) {
      // Never changed: a changed answer would pass for what the pupil answered.
      QVERIFY2(gelesen.value(schluessel) == antwort.value(),
               qPrintable(wo + u' ' + gelesen.value(schluessel) + QStringLiteral(" statt ") +
                          antwort.value()));
      continue;
    }
    ++fehlend;
    QVERIFY2(!inKopie_.contains(schluessel),
             qPrintable(wo + QStringLiteral(" war in der Kopie: ") + meldungen.join(u'/')));
    // Where the record lay in the file before the damage: answers since the copy lie in the
    // log until a checkpoint, so one not found in the file is on no page of it.
    const qsizetype dort = datei.indexOf(daten_.value(schluessel));
    if (seite >= 0 && dort >= 0) {
      QVERIFY2(dort / seitenGroesse_ == seite ||
                   (dort + daten_.value(schluessel).size() - 1) / seitenGroesse_ == seite,
               qPrintable(wo + QStringLiteral(" lag auf einer heilen Seite")));
    }
  }
  QVERIFY(gelesen.size() + fehlend == alle_.size() || gelesen.size() <= alle_.size());
  if (fehlend > 0) {
    QVERIFY2(!meldungen.isEmpty(),
             qPrintable(QStringLiteral("%1 Antworten fehlen ohne ein Wort").arg(fehlend)));
  }
}

QTEST_GUILESS_MAIN(TestZufallsschaden)
#include "test_zufallsschaden.moc"
