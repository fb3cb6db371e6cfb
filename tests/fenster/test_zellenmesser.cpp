// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "fenster/zellenmesser.h"

namespace {

enum class Aenderung { breite, schrift, text, keine };

// A table whose rows take the height of their wrapped contents, as the plot's table beside it.
struct Tabelle {
  QStandardItemModel modell{0, 2};
  QTableView ansicht;

  explicit Tabelle(bool mitMesser) {
    for (const char* name : {"Prozentwert", "Grundwert bei vermehrtem Grundwert", "Prozentsatz"}) {
      modell.appendRow({new QStandardItem(QString::fromUtf8(name)),
                        new QStandardItem(QStringLiteral("7 von 10 (70 %)"))});
    }
    if (mitMesser) {
      ansicht.setItemDelegate(new Zellenmesser(&ansicht));
    }
    ansicht.setModel(&modell);
    ansicht.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ansicht.horizontalHeader()->resizeSection(0, 150);
    ansicht.resize(400, 300);
    ansicht.show();
  }

  void aendere(Aenderung aenderung) {
    switch (aenderung) {
      case Aenderung::breite:
        ansicht.horizontalHeader()->resizeSection(0, 90);
        break;
      case Aenderung::schrift: {
        QFont schrift = ansicht.font();
        schrift.setPointSize(schrift.pointSize() + 5);
        ansicht.setFont(schrift);
        break;
      }
      case Aenderung::text:
        modell.item(0, 0)->setText(QStringLiteral("Prozentwert bei vermindertem Grundwert"));
        break;
      case Aenderung::keine:
        break;
    }
    // The view measures its rows anew when its model or font changes, not when a column
    // narrows; here it measures them all anew in any case.
    ansicht.resizeRowsToContents();
  }

  QList<int> hoehen() const {
    QList<int> liste;
    for (int zeile = 0; zeile < modell.rowCount(); ++zeile) {
      liste.append(ansicht.rowHeight(zeile));
    }
    return liste;
  }
};

}  // namespace

// The delegate that remembers cell sizes gives the rows the heights the plain one gives, also
// after what a size depends on has changed.
class TestZellenmesser : public QObject {
  Q_OBJECT

 private slots:
  void hoehenWieOhne_data() {
    QTest::addColumn<Aenderung>("aenderung");
    QTest::newRow("schmalere Spalte") << Aenderung::breite;
    QTest::newRow("größere Schrift") << Aenderung::schrift;
    QTest::newRow("längerer Text") << Aenderung::text;
    QTest::newRow("nichts geändert") << Aenderung::keine;
  }

  void hoehenWieOhne() {
    QFETCH(Aenderung, aenderung);
    Tabelle mit(true);
    Tabelle ohne(false);
    QVERIFY(QTest::qWaitForWindowExposed(&mit.ansicht));
    QVERIFY(QTest::qWaitForWindowExposed(&ohne.ansicht));
    const QList<int> vorher = mit.hoehen();
    QCOMPARE(vorher, ohne.hoehen());
    mit.aendere(aenderung);
    ohne.aendere(aenderung);
    QCoreApplication::processEvents();
    QCOMPARE(mit.hoehen(), ohne.hoehen());
    QCOMPARE(mit.hoehen() == vorher, aenderung == Aenderung::keine);
  }
};

QTEST_MAIN(TestZellenmesser)
#include "test_zellenmesser.moc"
