// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "antworthilfe.h"
#include "fortschritt/empfehlung.h"
#include "protokoll/zusammenfassung.h"

// The one line of "Fortschritt" that says what to practise next.
class TestEmpfehlung : public QObject {
  Q_OBJECT

 private slots:
  void schwaechsterBereich_data();
  void schwaechsterBereich();
};

// Each row gives one history per area, the area expected and the whole line of text. An area of -1
// stands for no recommendation, as when nothing has been answered or everything is mastered.
void TestEmpfehlung::schwaechsterBereich_data() {
  QTest::addColumn<QStringList>("jeBereich");  // answers per area, as verlaufAus reads them
  QTest::addColumn<int>("bereich");
  QTest::addColumn<QString>("text");

  const QString gezielt = QStringLiteral(" — Gezielt üben fragt ihn öfter.");
  // Five right answers on a single day are the level the rows call sure; the same five repeated on
  // a second day, as in the next constant, count as mastered.
  const QString sicher = QStringLiteral("1:RRRRR");
  const QString gemeistert = QStringLiteral("1:RRRRR 2:RRRRR");
  QTest::newRow("keine Antworten")
      << QStringList(6) << -1 << QStringLiteral("Noch keine Antworten — beginne mit einem Test.");
  QTest::newRow("begonnen wiegt mehr als neu")
      << QStringList{sicher, {}, {}, QStringLiteral("1:RF"), {}, {}} << 3
      << QStringLiteral("Am schwächsten: Grundwert mit Preisänderung") + gezielt;
  // The shares are 2 of 3 in area 0 and 1 of 3 in area 2, so area 2 is named.
  QTest::newRow("unter Begonnenen der kleinste Anteil richtig")
      << QStringList{QStringLiteral("1:RRF"), {}, QStringLiteral("1:RFF"), {}, {}, {}} << 2
      << QStringLiteral("Am schwächsten: Grundwert") + gezielt;
  QTest::newRow("gleicher Anteil: der erste")
      << QStringList{{}, QStringLiteral("1:FR"), {}, {}, QStringLiteral("1:RF"), {}} << 1
      << QStringLiteral("Am schwächsten: Prozentwert mit Preisänderung") + gezielt;
  // The last ten answers of area 0 are FFF and RRRRRRF, 6 of 10 right, which beats the 2 of 4 in
  // area 1. Counted over all 17 answers it would be 6 of 17, and area 0 would wrongly be named.
  QTest::newRow("nur die letzten zehn zählen")
      << QStringList{QStringLiteral("1:FFFFFFFFFF 2:RRRRRRF"), QStringLiteral("1:RRFF")} << 1
      << QStringLiteral("Am schwächsten: Prozentwert mit Preisänderung") + gezielt;
  QTest::newRow("noch nicht geübt vor sicher")
      << QStringList{sicher, sicher, gemeistert, {}, sicher, sicher} << 3
      << QStringLiteral("Noch nicht geübt: Grundwert mit Preisänderung") + gezielt;
  QTest::newRow("sicher vor gemeistert")
      << QStringList{gemeistert, gemeistert, gemeistert,
                     gemeistert, gemeistert, QStringLiteral("1:RRRRRRRF")}
      << 5 << QStringLiteral("Am schwächsten: Prozentsatz mit Preisänderung") + gezielt;
  // Equal weights: "Gezielt üben" asks every area alike, so it promises nothing.
  QTest::newRow("alle sicher")
      << QStringList{sicher, sicher, sicher, sicher, QStringLiteral("1:RRRRF"), sicher} << 4
      << QStringLiteral("Am schwächsten: Prozentsatz.");
  // The shares are 1/2, 1/3, 1, 0, 1 and 2/3, so area 3 is the weakest. All areas are at the same
  // level, so the text ends without the promise of extra questions.
  QTest::newRow("alle begonnen") << QStringList{QStringLiteral("1:RF"), QStringLiteral("1:RFF"),
                                                QStringLiteral("1:R"),  QStringLiteral("1:F"),
                                                QStringLiteral("1:RR"), QStringLiteral("1:RRF")}
                                 << 3
                                 << QStringLiteral("Am schwächsten: Grundwert mit Preisänderung.");
  QTest::newRow("alle gemeistert")
      << QStringList(6, gemeistert) << -1
      << QStringLiteral("Alle Bereiche gemeistert — übe weiter, damit es so bleibt.");
}

void TestEmpfehlung::schwaechsterBereich() {
  QFETCH(QStringList, jeBereich);
  QFETCH(int, bereich);
  QFETCH(QString, text);
  QList<Antwort> antworten;
  // The position in the list is the area, and the area's first type stands for all of it. A row
  // may list fewer areas than there are; those left out simply have no answers.
  for (qsizetype b = 0; b < jeBereich.size(); ++b) {
    antworten += verlaufAus(jeBereich[b], bereiche()[b].typen.first());
  }
  // Levels and recent answers are both worked out from the same list, so the two arguments
  // describe the same history.
  const Empfehlung empfehlung =
      naechsterSchritt(stufenJeBereich(antworten), letzteJeBereich(antworten));
  QCOMPARE(empfehlung.text, text);
  QCOMPARE(empfehlung.bereich, bereich);
}

QTEST_GUILESS_MAIN(TestEmpfehlung)
#include "test_empfehlung.moc"
