// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QAbstractButton>
#include <QComboBox>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "programmfenster.h"

// Every window the menus open, on the small screens the projectors give: 1024 × 768 at 150 %
// and 1280 × 800 at 200 % are 683 × 512 and 640 × 400 in Qt's units (the screen comes from
// CTest). Each window, its frame included, lies on the screen, and every button of it
// stands whole inside it, outside any scrolling part.
class TestSchirmpassung : public QObject {
  Q_OBJECT

 private slots:
  void init() { fenster_ = std::make_unique<Programmfenster>(); }
  void cleanup() { fenster_.reset(); }

  void fensterPasst_data() {
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QString>("name");
    QTest::newRow("Auswertung") << "Auswertung1"
                                << "Auswertung";
    QTest::newRow("Fortschritt") << "Fortschritt1"
                                 << "Fortschritt";
    QTest::newRow("Arbeitsblatt") << "Arbeitsblatt1"
                                  << "ArbeitsblattDialog";
    QTest::newRow("Moodle") << "MoodleExport1"
                            << "MoodleDialog";
    QTest::newRow("Aufgabentypen") << "Schwierigkeitswahl1"
                                   << "OKBottomDlg";
  }

  void fensterPasst() {
    QFETCH(QString, eintrag);
    QFETCH(QString, name);
    const QRect schirm = Form1->screen()->availableGeometry();
    QVERIFY2(schirm.width() <= 683, "the test runs on a projector's screen");
    fenster_->skript->dazu(frage2100);
    enter();
    QString befund;
    beiModalemFenster([&](QWidget* modal) {
      befund = pruefe(modal, schirm);
      modal->close();
    });
    auto* aktion = Form1->findChild<QAction*>(eintrag);
    QVERIFY(aktion != nullptr);
    aktion->trigger();
    QVERIFY2(befund.isEmpty(), qPrintable(name + QStringLiteral(": ") + befund));
  }

  // However long the name, "Fortschritt" stays on the screen.
  void langerNameImFortschritt() {
    const QRect schirm = Form1->screen()->availableGeometry();
    QString befund;
    beiModalemFenster([&](QWidget* modal) {
      auto* wahl = modal->findChild<QComboBox*>(QStringLiteral("cb_schueler"));
      wahl->addItem(QString(2000, u'W'));
      modal->adjustSize();
      befund = pruefe(modal, schirm);
      modal->close();
    });
    Form1->findChild<QAction*>(QStringLiteral("Fortschritt1"))->trigger();
    QVERIFY2(befund.isEmpty(), qPrintable(befund));
  }

 private:
  // What is wrong with the window on this screen; empty if nothing.
  static QString pruefe(QWidget* modal, const QRect& schirm) {
    const QRect aussen = modal->frameGeometry();
    if (!schirm.contains(aussen)) {
      return QStringLiteral("Rahmen %1,%2 %3×%4 nicht auf dem Schirm %5×%6")
          .arg(aussen.x())
          .arg(aussen.y())
          .arg(aussen.width())
          .arg(aussen.height())
          .arg(schirm.width())
          .arg(schirm.height());
    }
    for (QAbstractButton* knopf : modal->findChildren<QAbstractButton*>()) {
      if (!knopf->isVisibleTo(modal) || qobject_cast<QScrollArea*>(knopf->parentWidget()) ||
          knopf->parentWidget()->inherits("QScrollBar")) {
        continue;
      }
      bool imRollbereich = false;
      for (QWidget* w = knopf->parentWidget(); w != modal; w = w->parentWidget()) {
        imRollbereich = imRollbereich || qobject_cast<QScrollArea*>(w) != nullptr;
      }
      const QRect lage(knopf->mapTo(modal, QPoint(0, 0)), knopf->size());
      if (!imRollbereich && !modal->rect().contains(lage)) {
        return QStringLiteral("„%1“ abgeschnitten").arg(knopf->text());
      }
    }
    return {};
  }

  std::unique_ptr<Programmfenster> fenster_;
};

QTEST_MAIN(TestSchirmpassung)
#include "test_schirmpassung.moc"
