// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "fortschritt/schreibschlange.h"
#include "fortschritt/speicher.h"
#include "kleinerdatentraeger.h"
#include "schreibsperre.h"

namespace {

// Long enough that only a hand-over, versucheErneut() or the end tries again.
constexpr int nieVonSelbst = 3600 * 1000;

Testkopf kopf() {
  return {QDateTime::currentDateTime(), 300, 0, {}, Testart::neu};
}

Eintrag frage(int nummer, const QString& text = {}, Bewertung bewertung = Bewertung::falsch) {
  Eintrag e;
  e.nummer = nummer;
  e.typ = 1;
  e.frage = text.isEmpty()
                ? QStringLiteral("Wie viel sind %1 % von 3 200 ? Eine Frage in üblicher Länge.")
                      .arg(nummer)
                : text;
  e.zuege = {{1, 0}, {9, 3}, {4, 1}, {9, 2}, {2, 1}};
  e.sollWert = nummer;
  e.antwort = QString::number(nummer);
  e.bewertung = bewertung;
  e.millisekunden = 4000;
  return e;
}

// The tests in the file, oldest first, each as the texts of its questions with their verdicts.
QList<QStringList> imSpeicher(const QString& pfad) {
  Speicher speicher(pfad);
  QList<QStringList> tests;
  for (const Testuebersicht& test : speicher.tests(speicher.aktuellerSchueler())) {
    QStringList fragen;
    for (const Eintrag& eintrag : speicher.protokoll(test.id).eintraege) {
      fragen << QStringLiteral("%1:%2").arg(eintrag.nummer).arg(eintrag.frage) +
                    (eintrag.bewertung == Bewertung::richtig ? QStringLiteral(" R") : QString());
    }
    tests.prepend(fragen);
  }
  return tests;
}

bool passt(const QString& text, const QString& muster) {
  if (QRegularExpression(QStringLiteral("^") + muster + QStringLiteral("$"))
          .match(text)
          .hasMatch()) {
    return true;
  }
  qWarning() << text;
  return false;
}

const QString uhr = QStringLiteral("\\d\\d:\\d\\d");

}  // namespace

// The drill's writes go to a thread of their own; what the store does not take is kept in
// order and written later, and the note says how many and since when.
class TestSchreibschlange : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void volleDiskVerliertNichts();
  void wartetInIhrerOrdnung();
  void sperreHaeltNichtAuf();
  void verlorenesHaeltNichtsAuf();
  void amEndeEinVersuchMehr();

 private:
  std::optional<QTemporaryDir> ordner_;
};

void TestSchreibschlange::init() {
  ordner_.emplace();
  QVERIFY(ordner_->isValid());
}

// Twenty answers on a full disk are one note with their number; once there is room, all of
// them are in the file, in their order.
void TestSchreibschlange::volleDiskVerliertNichts() {
  const QString ort = ordner_->filePath(QStringLiteral("ort"));
  KleinerDatentraeger platte(ort, 400);
  if (!platte.bereit()) {
    QSKIP("Ein tmpfs lässt sich hier nicht einhängen.");
  }
  const QString pfad = platte.filePath(QStringLiteral("fortschritt.sqlite"));
  Schreibschlange schlange(pfad, nieVonSelbst);
  const int test = schlange.beginneTest(kopf());
  QVERIFY(schlange.warte(5000));
  // Something else takes room and is deleted later, leaving enough for the twenty (each takes a
  // page of the write-ahead log).
  QFile fremd(platte.filePath(QStringLiteral("fremd")));
  QVERIFY(fremd.open(QIODevice::WriteOnly));
  QCOMPARE(fremd.write(QByteArray(256 * 1024, 'x')), 256 * 1024);
  fremd.close();
  int nummer = 0;
  while (schlange.wartend() == 0 && nummer < 5000) {
    schlange.speichereFrage(test, frage(++nummer), QDateTime::currentDateTime());
    schlange.warte(5000);
  }
  QCOMPARE(schlange.wartend(), 1);
  const int ersteNichtGespeicherte = nummer;
  while (nummer < ersteNichtGespeicherte + 19) {
    schlange.speichereFrage(test, frage(++nummer), QDateTime::currentDateTime());
  }
  schlange.warte(5000);
  QCOMPARE(schlange.wartend(), 20);
  QVERIFY(passt(schlange.meldung(),
                QStringLiteral("20 Antworten seit %1 nicht gespeichert: Auf dem Datenträger ist "
                               "kein Platz mehr\\. Das Programm trägt sie nach, sobald es wieder "
                               "geht; bis dahin sollte es nicht beendet werden\\.")
                    .arg(uhr)));

  QVERIFY(fremd.remove());
  schlange.versucheErneut();
  QVERIFY(schlange.warte(5000));
  QVERIFY(passt(schlange.meldung(),
                QStringLiteral("20 Antworten ab %1 ließen sich nicht gleich speichern: Auf dem "
                               "Datenträger ist kein Platz mehr\\. Seit %1 wird wieder "
                               "gespeichert, und sie sind nachgetragen\\.")
                    .arg(uhr)));
  const QList<QStringList> tests = imSpeicher(pfad);
  QCOMPARE(tests.size(), 1);
  QCOMPARE(tests[0].size(), nummer);
  for (int i = 0; i < nummer; ++i) {
    QCOMPARE(tests[0][i], QStringLiteral("%1:%2").arg(i + 1).arg(frage(i + 1).frage));
  }
}

// Nothing can be written at first, not even the heads: the questions wait behind their test's
// head, go to that test once it has its id, and a question given twice keeps the later verdict.
// Then the next turn comes by itself.
void TestSchreibschlange::wartetInIhrerOrdnung() {
  const QString ort = ordner_->filePath(QStringLiteral("ort"));
  QFile imWeg(ort);  // a file where the store's folder belongs
  QVERIFY(imWeg.open(QIODevice::WriteOnly));
  imWeg.close();
  const QString pfad = ort + QStringLiteral("/fortschritt.sqlite");
  Schreibschlange schlange(pfad, 20);
  const int a = schlange.beginneTest(kopf());
  schlange.speichereFrage(a, frage(1, QStringLiteral("A1"), Bewertung::offen), {});
  schlange.speichereFrage(a, frage(2, QStringLiteral("A2")), {});
  schlange.speichereFrage(a, frage(1, QStringLiteral("A1"), Bewertung::richtig), {});
  const int b = schlange.beginneTest(kopf());
  QVERIFY(b != a);
  schlange.speichereFrage(b, frage(1, QStringLiteral("B1")), {});
  QVERIFY(!schlange.warte(5000));
  QCOMPARE(schlange.wartend(), 4);
  QVERIFY(passt(schlange.meldung(), QStringLiteral("4 Antworten seit %1 nicht gespeichert: .*Das "
                                                   "Programm trägt sie nach, .*")
                                        .arg(uhr)));

  QVERIFY(imWeg.remove());
  QVERIFY(QDir().mkdir(ort));
  QTRY_COMPARE(schlange.wartend(), 0);
  QCOMPARE(imSpeicher(pfad), (QList<QStringList>{{QStringLiteral("1:A1 R"), QStringLiteral("2:A2")},
                                                 {QStringLiteral("1:B1")}}));
  QVERIFY(
      passt(schlange.meldung(),
            QStringLiteral("4 Antworten ab %1 ließen sich nicht gleich speichern: .*").arg(uhr)));
}

// Another program holds the write lock longer than the store waits for it. Handing over
// returns at once, the answer is not lost when the store gives up, and it is written once the
// lock is free.
void TestSchreibschlange::sperreHaeltNichtAuf() {
  const QString pfad = ordner_->filePath(QStringLiteral("fortschritt.sqlite"));
  Schreibschlange schlange(pfad, nieVonSelbst);
  const int test = schlange.beginneTest(kopf());
  QVERIFY(schlange.warte(5000));
  Schreibsperre sperre(pfad);
  QVERIFY(sperre.gehalten());
  schlange.speichereFrage(test, frage(1), QDateTime::currentDateTime());
  QCOMPARE(schlange.wartend(), 1);
  QVERIFY(
      passt(schlange.meldung(), QStringLiteral("Eine Antwort wird gerade noch gespeichert\\.")));
  // The store waits five seconds for the lock before it gives up.
  QTRY_VERIFY_WITH_TIMEOUT(schlange.meldung().startsWith(QStringLiteral("Eine Antwort seit ")),
                           20000);
  QVERIFY(passt(schlange.meldung(),
                QStringLiteral("Eine Antwort seit %1 nicht gespeichert: Ein anderes Programm hält "
                               "die Datei zu lange gesperrt\\. Das Programm trägt sie nach, .*")
                    .arg(uhr)));
  QCOMPARE(schlange.wartend(), 1);

  sperre.loese();
  schlange.versucheErneut();
  QVERIFY(schlange.warte(5000));
  QCOMPARE(imSpeicher(pfad), (QList<QStringList>{{QStringLiteral("1:%1").arg(frage(1).frage)}}));
  QVERIFY(passt(schlange.meldung(),
                QStringLiteral("Eine Antwort ab %1 ließ sich nicht gleich speichern: Ein anderes "
                               "Programm hält die Datei zu lange gesperrt\\. Seit %1 wird wieder "
                               "gespeichert, und sie ist nachgetragen\\.")
                    .arg(uhr)));
}

// The running test's pupil is deleted: its answers can never be written. They are counted as
// lost and hold up nothing: the next test is written, and the note says so.
void TestSchreibschlange::verlorenesHaeltNichtsAuf() {
  const QString pfad = ordner_->filePath(QStringLiteral("fortschritt.sqlite"));
  Schreibschlange schlange(pfad, nieVonSelbst);
  const int a = schlange.beginneTest(kopf());
  schlange.speichereFrage(a, frage(1), {});
  QVERIFY(schlange.warte(5000));
  {
    Speicher nebenan(pfad);
    QVERIFY(nebenan.loescheSchueler(nebenan.aktuellerSchueler()));
  }
  schlange.speichereFrage(a, frage(2), {});
  schlange.speichereFrage(a, frage(3), {});
  QVERIFY(schlange.warte(5000));
  const QString verloren =
      QStringLiteral(
          "2 Antworten seit %1 nicht gespeichert: Der Schüler des laufenden Tests "
          "wurde gelöscht\\.")
          .arg(uhr);
  QVERIFY(passt(schlange.meldung(), verloren));

  const int b = schlange.beginneTest(kopf());
  schlange.speichereFrage(b, frage(1, QStringLiteral("B1")), {});
  QVERIFY(schlange.warte(5000));
  QCOMPARE(imSpeicher(pfad), (QList<QStringList>{{QStringLiteral("1:B1")}}));
  QVERIFY(passt(schlange.meldung(),
                verloren + QStringLiteral(" Seit %1 wird wieder gespeichert\\.").arg(uhr)));
}

// What waits when the queue goes is tried once more before it is given up.
void TestSchreibschlange::amEndeEinVersuchMehr() {
  const QString ort = ordner_->filePath(QStringLiteral("ort"));
  QFile imWeg(ort);
  QVERIFY(imWeg.open(QIODevice::WriteOnly));
  imWeg.close();
  const QString pfad = ort + QStringLiteral("/fortschritt.sqlite");
  {
    Schreibschlange schlange(pfad, nieVonSelbst);
    const int test = schlange.beginneTest(kopf());
    schlange.speichereFrage(test, frage(1, QStringLiteral("A1")), {});
    schlange.speichereFrage(test, frage(2, QStringLiteral("A2")), {});
    QVERIFY(!schlange.warte(5000));
    QVERIFY(imWeg.remove());
    QVERIFY(QDir().mkdir(ort));
  }
  QCOMPARE(imSpeicher(pfad),
           (QList<QStringList>{{QStringLiteral("1:A1"), QStringLiteral("2:A2")}}));
}

QTEST_GUILESS_MAIN(TestSchreibschlange)
#include "test_schreibschlange.moc"
