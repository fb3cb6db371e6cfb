// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "antworthilfe.h"
#include "fortschritt/verlauf.h"

// The share right per area and day for the plot.
class TestVerlauf : public QObject {
  Q_OBJECT

 private slots:
  void jeBereichUndTag();
  void tagNachDerZeitDesSchuelers();
};

void TestVerlauf::jeBereichUndTag() {
  // Types 1 and 3 make one area; unjudged answers and unknown types do not count.
  const QList<Antwort> antworten = verlaufAus("1:RRF 3:R", 1) + verlaufAus("1:RUo", 3) +
                                   verlaufAus("2:FO", 6) + verlaufAus("2:RR", 9);
  const QList<QList<Tageswert>> tage = verlauf(antworten);
  QCOMPARE(tage.size(), 6);
  QCOMPARE(tage[0], (QList<Tageswert>{{amTag(1).date(), 3, 5}, {amTag(3).date(), 1, 1}}));
  QCOMPARE(tage[0][0].anteil(), 0.6);
  QCOMPARE(tage[4], (QList<Tageswert>{{amTag(2).date(), 0, 2}}));
  for (const int leer : {1, 2, 3, 5}) {
    QVERIFY(tage[leer].isEmpty());
  }
}

void TestVerlauf::tagNachDerZeitDesSchuelers() {
  // 00:30 in summer time is 22:30 UTC the evening before: the pupil's day counts. The answers
  // come out of order too, as after a clock set back.
  Antwort nachts = verlaufAus("1:R").first();
  nachts.zeitpunkt = QDateTime(QDate(2026, 6, 10), QTime(0, 30), Qt::OffsetFromUTC, 7200);
  Antwort vorher = verlaufAus("1:F").first();
  vorher.zeitpunkt = QDateTime(QDate(2026, 6, 9), QTime(12, 0), Qt::OffsetFromUTC, 7200);
  const QList<Tageswert> tage = verlauf({nachts, vorher}).first();
  QCOMPARE(tage, (QList<Tageswert>{{QDate(2026, 6, 9), 0, 1}, {QDate(2026, 6, 10), 1, 1}}));
}

QTEST_GUILESS_MAIN(TestVerlauf)
#include "test_verlauf.moc"
