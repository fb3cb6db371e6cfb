// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "fenster/verlaufstabelle.h"
#include "fenster/zellenmesser.h"

// The plot's table hands its rows to the view a screenful at a time. Whatever the view's
// height, it is filled while days are left, and the rest follows as it scrolls.
class TestVerlaufstabelle : public QObject {
  Q_OBJECT

 private slots:
  void gefuelltBeiJederHoehe_data() {
    QTest::addColumn<int>("hoehe");
    QTest::newRow("klein") << 200;
    QTest::newRow("wie im Fenster") << 400;
    QTest::newRow("hoher Bildschirm") << 1600;
  }

  void gefuelltBeiJederHoehe() {
    QFETCH(int, hoehe);
    QList<QList<Tageswert>> verlauf(6);
    for (int tag = 0; tag < 150; ++tag) {
      verlauf[tag % 2 == 0 ? 0 : 3].append({QDate(2026, 3, 2).addDays(tag), 3, 4});
    }
    Verlaufstabelle modell;
    modell.zeige(verlauf);
    QTableView ansicht;
    ansicht.setItemDelegate(new Zellenmesser(&ansicht));
    ansicht.setModel(&modell);
    ansicht.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ansicht.resize(400, hoehe);
    ansicht.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ansicht));

    const auto untersteOben = [&ansicht, &modell] {
      return ansicht.visualRect(modell.index(modell.rowCount() - 1, 0)).top();
    };
    QTRY_VERIFY(untersteOben() >= ansicht.viewport()->height());
    QVERIFY(modell.rowCount() < modell.zeilen());  // not every day at once
    for (int mal = 0; mal < 20 && modell.rowCount() < modell.zeilen(); ++mal) {
      ansicht.scrollToBottom();
      QCoreApplication::processEvents();
    }
    QCOMPARE(modell.rowCount(), modell.zeilen());
  }
};

QTEST_MAIN(TestVerlaufstabelle)
#include "test_verlaufstabelle.moc"
