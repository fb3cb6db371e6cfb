// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "fenster/verlaufsbild.h"

namespace {

enum class Aenderung { daten, groesse, schrift, keine };

// Two areas over a few days; `versatz` moves the values, so that two histories draw apart.
QList<QList<Tageswert>> verlaufMit(int versatz) {
  const QDate erster(2026, 9, 1);
  QList<QList<Tageswert>> werte(6);
  for (int tag = 0; tag < 12; ++tag) {
    werte[0].append({erster.addDays(tag), (tag + versatz) % 5, 4});
    werte[3].append({erster.addDays(2 * tag), (tag * 3 + versatz) % 7, 6});
  }
  return werte;
}

// The plot as a fresh widget draws it, with nothing kept from before.
QImage frisch(const QList<QList<Tageswert>>& werte, QSize groesse, const QFont& schrift) {
  Verlaufsbild bild;
  bild.setFont(schrift);
  bild.resize(groesse);
  bild.zeige(werte);
  return bild.grab().toImage();
}

}  // namespace

// The plot keeps what it drew and paints it again only when what it shows has changed.
class TestVerlaufsbild : public QObject {
  Q_OBJECT

 private slots:
  void neuGezeichnetNachAenderung_data() {
    QTest::addColumn<Aenderung>("aenderung");
    QTest::newRow("andere Daten, etwa ein anderer Schüler") << Aenderung::daten;
    QTest::newRow("andere Größe") << Aenderung::groesse;
    QTest::newRow("andere Schrift, etwa gezoomt") << Aenderung::schrift;
    QTest::newRow("nichts geändert") << Aenderung::keine;
  }

  void neuGezeichnetNachAenderung() {
    QFETCH(Aenderung, aenderung);
    QList<QList<Tageswert>> werte = verlaufMit(0);
    QSize groesse(460, 300);
    QFont schrift = QApplication::font();
    Verlaufsbild bild;
    bild.setFont(schrift);
    bild.resize(groesse);
    bild.zeige(werte);
    const QImage vorher = bild.grab().toImage();
    QCOMPARE(vorher, frisch(werte, groesse, schrift));

    switch (aenderung) {
      case Aenderung::daten:
        werte = verlaufMit(2);
        bild.zeige(werte);
        break;
      case Aenderung::groesse:
        groesse = QSize(520, 340);
        bild.resize(groesse);
        break;
      case Aenderung::schrift:
        schrift.setPointSize(schrift.pointSize() + 4);
        bild.setFont(schrift);
        break;
      case Aenderung::keine:
        break;
    }
    const QImage nachher = bild.grab().toImage();
    QCOMPARE(nachher, frisch(werte, groesse, schrift));
    QCOMPARE(nachher == vorher, aenderung == Aenderung::keine);
  }
};

QTEST_MAIN(TestVerlaufsbild)
#include "test_verlaufsbild.moc"
