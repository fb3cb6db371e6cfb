// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QScreen>
#include <QTest>

#include "fenster/auswertung.h"

// The review on a projector of 1024 × 768 at 150 %, a screen of 683 × 512 in Qt's units: the
// table gives up width, so that the window with a frame stays on the screen, buttons and sheet
// included.
class TestAuswertungsgroesse : public QObject {
  Q_OBJECT

 private slots:
  void bleibtAufDemSchirm() {
    Testprotokoll protokoll;
    protokoll.testSekunden = 300;
    Auswertung fenster(protokoll, nullptr);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    const QSize frei = fenster.screen()->availableGeometry().size();
    QCOMPARE(frei, QSize(683, 512));
    QVERIFY2(fenster.minimumSizeHint().width() + 16 <= frei.width(),
             qPrintable(QString::number(fenster.minimumSizeHint().width())));
    QVERIFY(fenster.minimumHeight() + 48 <= frei.height());
    QVERIFY(fenster.width() <= frei.width() && fenster.height() <= frei.height());
  }
};

QTEST_MAIN(TestAuswertungsgroesse)
#include "test_auswertungsgroesse.moc"
