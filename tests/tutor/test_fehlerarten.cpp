// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "tutor/fehlerarten.h"

namespace {

// "Wie viel sind 70 % von 3 000 ?" as the record keeps it, answered with `antwort`.
Eintrag frage2100(const QString& antwort, Bewertung bewertung) {
  Eintrag eintrag;
  eintrag.typ = 1;
  // Each pair is a draw's range and its result. The first, 7 and 0, picks type 1; the other four
  // are that type's own draws.
  eintrag.zuege = {{7, 0}, {9, 2}, {9, 4}, {9, 6}, {2, 1}};
  // Must agree with the draws, 3 000 * 70 / 100 = 2100.
  eintrag.sollWert = 2100;
  eintrag.antwort = antwort;
  eintrag.bewertung = bewertung;
  return eintrag;
}

}  // namespace

// A recorded answer's mistake, as the record and the store keep it, and the overview of the
// mistakes a pupil makes most.
class TestFehlerarten : public QObject {
  Q_OBJECT

 private slots:
  void fehlerDerAntwort_data() {
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<int>("bewertung");
    QTest::addColumn<QString>("code");
    // 30 % of 3 000 is 900, the part left over beside the 70 %.
    QTest::newRow("Rest") << "900" << static_cast<int>(Bewertung::falsch) << "rest";
    // Read with a decimal comma this is 210, a tenth of 2100.
    QTest::newRow("Komma") << "210,0" << static_cast<int>(Bewertung::falsch) << "stelle";
    QTest::newRow("kein Fehlerbild") << "1234" << static_cast<int>(Bewertung::falsch) << "";
    QTest::newRow("richtig") << "2100" << static_cast<int>(Bewertung::richtig) << "";
    QTest::newRow("übersprungen") << "" << static_cast<int>(Bewertung::uebersprungen) << "";
    QTest::newRow("unlesbar") << "abc" << static_cast<int>(Bewertung::falsch) << "";
    // The exponent goes beyond even an 80-bit long double, which ends near 1e4932.
    QTest::newRow("zu groß") << "1e5000" << static_cast<int>(Bewertung::falsch) << "";
  }
  void fehlerDerAntwort() {
    QFETCH(QString, antwort);
    QFETCH(int, bewertung);
    QFETCH(QString, code);
    const std::optional<Fehler> fehler =
        fehlerIn(frage2100(antwort, static_cast<Bewertung>(bewertung)));
    // A null QString equals "", so rows without a mistake compare equal here.
    QCOMPARE(fehler ? fehler->code : QString(), code);
    if (fehler) {
      QVERIFY(!fehlerErklaerung(fehler->code).isEmpty());
    }
  }

  void haeufigste() {
    QCOMPARE(haeufigsteFehler({}), QString());
    // A code without an explanation adds no line, and with no lines the heading goes too.
    QCOMPARE(haeufigsteFehler({QStringLiteral("unbekannt")}), QString());
    // "rest" occurs three times, "ohne-hundert" twice, the others once. The text stops at three
    // lines, so of the single ones "stelle" appears and "kehrwert" does not.
    const QStringList codes = {"stelle",   "rest",         "ohne-hundert", "rest",
                               "kehrwert", "ohne-hundert", "rest",         "unbekannt"};
    QCOMPARE(haeufigsteFehler(codes),
             QStringLiteral("Deine häufigsten Fehler:\n"
                            "– Den Rest statt des gesuchten Anteils berechnet. (3-mal)\n"
                            "– Das Teilen durch 100 vergessen. (2-mal)\n"
                            "– Das Komma um eine Stelle verrutscht. (einmal)"));
  }
};

QTEST_MAIN(TestFehlerarten)
#include "test_fehlerarten.moc"
