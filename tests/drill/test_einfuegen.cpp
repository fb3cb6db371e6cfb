// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include "plattform/sicherestextfeld.h"
#include "programmfenster.h"

// Pasting into the question box: an empty clipboard must not bring the program down, and no
// paste may hand the box more text than it can lay out at once.
class TestEinfuegen : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void einfuegen_data();
  void einfuegen();
  void volleBoxNimmtNichtsMehr();

 private:
  std::unique_ptr<Programmfenster> fenster_;
};

namespace {

enum class Ablage { geleert, ohneFormat, text, riesig };

const QString eingefuegt = QStringLiteral("12,5");

void belege(Ablage ablage) {
  QClipboard* zwischenablage = QApplication::clipboard();
  switch (ablage) {
    case Ablage::geleert:
      zwischenablage->clear();
      break;
    case Ablage::ohneFormat:
      // What a desktop hands out when nobody owns the clipboard.
      zwischenablage->setMimeData(new QMimeData);
      break;
    case Ablage::text:
      zwischenablage->setText(eingefuegt);
      break;
    case Ablage::riesig:
      zwischenablage->setText(QString(1 << 20, u'7'));  // one unbroken word of a megabyte
      break;
  }
}

}  // namespace

void TestEinfuegen::init() {
  fenster_ = std::make_unique<Programmfenster>();
  fenster_->skript->dazu(frage2100);
  enter();  // "Start": a question in the box
}

void TestEinfuegen::cleanup() {
  QApplication::clipboard()->clear();
  fenster_.reset();
}

void TestEinfuegen::einfuegen_data() {
  QTest::addColumn<Ablage>("ablage");
  QTest::addColumn<QKeyCombination>("taste");
  QTest::addColumn<int>("dazu");  // characters the box gains; -1: up to its limit

  const QKeyCombination strgV(Qt::ControlModifier, Qt::Key_V);
  const QKeyCombination umschaltEinfg(Qt::ShiftModifier, Qt::Key_Insert);
  for (const auto& [name, taste] :
       {std::pair{"Strg+V", strgV}, {"Umschalt+Einfg", umschaltEinfg}}) {
    QTest::addRow("%s, Ablage geleert", name) << Ablage::geleert << taste << 0;
    QTest::addRow("%s, Ablage ohne Format", name) << Ablage::ohneFormat << taste << 0;
    QTest::addRow("%s, Text", name) << Ablage::text << taste << int(eingefuegt.size());
    QTest::addRow("%s, ein Megabyte", name) << Ablage::riesig << taste << -1;
  }
}

void TestEinfuegen::einfuegen() {
  QFETCH(Ablage, ablage);
  QFETCH(QKeyCombination, taste);
  QFETCH(int, dazu);

  QTextEdit* memo = Form1->Memo1;
  const QString frage = memo->toPlainText();
  QCOMPARE(frage, Form1->frageText);
  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
  belege(ablage);
  QTest::keyClick(memo, taste.key(), taste.keyboardModifiers());

  const QString jetzt = memo->toPlainText();
  QVERIFY(jetzt.startsWith(frage));
  if (dazu >= 0) {
    QCOMPARE(jetzt.size(), frage.size() + dazu);
  } else {
    QCOMPARE(jetzt.size(), SicheresTextfeld::hoechstZeichen);
  }
  QVERIFY(Form1->isVisible());
}

void TestEinfuegen::volleBoxNimmtNichtsMehr() {
  QTextEdit* memo = Form1->Memo1;
  memo->setFocus();
  belege(Ablage::riesig);
  QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(memo->toPlainText().size(), SicheresTextfeld::hoechstZeichen);
  // Nor does typing fill it further.
  QTest::keyClick(memo, Qt::Key_X);
  QTest::keyClick(memo, Qt::Key_Return);
  QCOMPARE(memo->toPlainText().size(), SicheresTextfeld::hoechstZeichen);

  // A selection that is replaced makes room for as much as it held.
  memo->selectAll();
  belege(Ablage::text);
  QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(memo->toPlainText(), eingefuegt);
}

QTEST_MAIN(TestEinfuegen)
#include "test_einfuegen.moc"
