// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QStyleOptionButton>
#include <QTest>
#include <cmath>

#include "programmfenster.h"

// Every text on the light default theme and on a dark one reads at the contrast WCAG AA asks
// for (4.5:1), measured on the pixels the controls draw; disabled buttons look disabled.
class TestFarben : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void lesbar_data();
  void lesbar();
  void gesperrtSiehtGesperrtAus_data();
  void gesperrtSiehtGesperrtAus();

 private:
  std::unique_ptr<Programmfenster> fenster_;
};

namespace {

enum class Lage { frageOffen, falsch, richtig, dialog, loesungsweg };

// Roughly what a desktop's dark scheme (qt6ct "darker", KDE Breeze Dark) hands an application.
QPalette dunkel() {
  const QColor hell(0xe0, 0xe0, 0xe0);
  const QColor flaeche(0x35, 0x35, 0x35);
  QPalette farben(hell, flaeche, QColor(0x4a, 0x4a, 0x4a), QColor(0x23, 0x23, 0x23),
                  QColor(0x2c, 0x2c, 0x2c), hell, Qt::white, QColor(0x23, 0x23, 0x23), flaeche);
  farben.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  farben.setColor(QPalette::HighlightedText, Qt::black);
  for (const auto rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    farben.setColor(QPalette::Disabled, rolle, QColor(0x7f, 0x7f, 0x7f));
  }
  return farben;
}

double leuchtdichte(QRgb farbe) {
  const auto kanal = [](int wert) {
    const double v = wert / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * kanal(qRed(farbe)) + 0.7152 * kanal(qGreen(farbe)) + 0.0722 * kanal(qBlue(farbe));
}

double kontrast(QRgb a, QRgb b) {
  const double la = leuchtdichte(a);
  const double lb = leuchtdichte(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Messung {
  QRgb grund = 0;
  QRgb schrift = 0;
  double verhaeltnis = 0;
};

// The background is the commonest colour of the piece; the text is its pixel that stands out
// most, which on the stems of a 16-pixel face is the text colour itself.
Messung miss(QWidget* control, QRect stueck) {
  const QImage bild = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
  stueck = stueck.intersected(bild.rect());
  QHash<QRgb, int> anzahl;
  for (int y = stueck.top(); y <= stueck.bottom(); ++y) {
    for (int x = stueck.left(); x <= stueck.right(); ++x) {
      ++anzahl[bild.pixel(x, y) & RGB_MASK];
    }
  }
  Messung m;
  int meiste = 0;
  for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it) {
    if (it.value() > meiste) {
      meiste = it.value();
      m.grund = it.key();
    }
  }
  for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it) {
    if (const double k = kontrast(m.grund, it.key()); k > m.verhaeltnis) {
      m.verhaeltnis = k;
      m.schrift = it.key();
    }
  }
  return m;
}

// Where a control draws its text, clear of frames and check marks.
QRect textStueck(QWidget* control) {
  if (auto* box = qobject_cast<QCheckBox*>(control)) {
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
  }
  if (qobject_cast<QLabel*>(control) != nullptr || qobject_cast<QMenuBar*>(control) != nullptr) {
    return control->rect();
  }
  return control->rect().adjusted(5, 5, -5, -5);
}

void bringeIn(Lage lage, SkriptZufall* skript) {
  if (lage == Lage::dialog) {
    OKBottomDlg->show();
    return;
  }
  if (lage == Lage::loesungsweg) {
    Fm_loesung->show();
    return;
  }
  skript->dazu(frage2100);
  enter();
  tippe(lage == Lage::richtig ? "2100" : "1");
  if (lage != Lage::frageOffen) {
    enter();
  }
}

QString farbe(QRgb rgb) {
  return QColor(rgb).name();
}

}  // namespace

void TestFarben::cleanup() {
  fenster_.reset();
  QApplication::setPalette(QApplication::style()->standardPalette());
}

void TestFarben::lesbar_data() {
  QTest::addColumn<bool>("mitDunkel");
  QTest::addColumn<Lage>("lage");
  QTest::addColumn<QString>("name");

  const QList<std::pair<Lage, QStringList>> controls = {
      {Lage::frageOffen,
       {"Memo1", "ed_antwort", "Bt_ok", "bt_next", "lb_richtig", "Label1", "MainMenu1"}},
      {Lage::falsch, {"bt_next", "bt_loesung", "lb_bewertung", "lb_correct"}},
      {Lage::richtig, {"lb_bewertung"}},
      {Lage::dialog,
       {"cb_pw", "cb_gw", "cb_ps", "cb_ht", "cb_einfach", "Label1", "OKBtn", "CancelBtn"}},
      {Lage::loesungsweg, {"Button1"}},
  };
  const char* lagen[] = {"Frage", "falsch", "richtig", "Dialog", "Lösungsweg"};
  for (const bool mitDunkel : {false, true}) {
    for (const auto& [lage, namen] : controls) {
      for (const QString& name : namen) {
        QTest::addRow("%s, %s, %s", mitDunkel ? "dunkel" : "hell", lagen[int(lage)],
                      qPrintable(name))
            << mitDunkel << lage << name;
      }
    }
  }
}

void TestFarben::lesbar() {
  QFETCH(bool, mitDunkel);
  QFETCH(Lage, lage);
  QFETCH(QString, name);

  if (mitDunkel) {
    QApplication::setPalette(dunkel());
  }
  fenster_ = std::make_unique<Programmfenster>();
  bringeIn(lage, fenster_->skript);
  QWidget* fenster = lage == Lage::dialog        ? static_cast<QWidget*>(OKBottomDlg)
                     : lage == Lage::loesungsweg ? static_cast<QWidget*>(Fm_loesung)
                                                 : static_cast<QWidget*>(Form1);
  auto* control = fenster->findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  QVERIFY(control->isVisible() && control->isEnabled());
  // A text cursor is drawn in colours of its own and would be taken for the text.
  control->clearFocus();
  const Messung m = miss(control, textStueck(control));
  QVERIFY2(m.verhaeltnis >= 4.5, qPrintable(QStringLiteral("%1 auf %2: %3:1")
                                                .arg(farbe(m.schrift), farbe(m.grund))
                                                .arg(m.verhaeltnis, 0, 'f', 2)));
  qInfo("%s auf %s: %.2f:1", qPrintable(farbe(m.schrift)), qPrintable(farbe(m.grund)),
        m.verhaeltnis);
}

void TestFarben::gesperrtSiehtGesperrtAus_data() {
  QTest::addColumn<bool>("mitDunkel");
  QTest::newRow("hell") << false;
  QTest::newRow("dunkel") << true;
}

void TestFarben::gesperrtSiehtGesperrtAus() {
  QFETCH(bool, mitDunkel);
  if (mitDunkel) {
    QApplication::setPalette(dunkel());
  }
  fenster_ = std::make_unique<Programmfenster>();
  // "OK" is disabled before the start, "weiter" after the end; both are measured either way.
  const Messung okGesperrt = miss(Form1->Bt_ok, textStueck(Form1->Bt_ok));
  fenster_->skript->dazu(frage2100);
  enter();
  const Messung okFrei = miss(Form1->Bt_ok, textStueck(Form1->Bt_ok));
  const Messung weiterFrei = miss(Form1->bt_next, textStueck(Form1->bt_next));
  for (int i = 0; i < 179; ++i) {
    Form1->Timer1Timer();
  }
  const Messung weiterGesperrt = miss(Form1->bt_next, textStueck(Form1->bt_next));

  for (const auto& [frei, gesperrt] :
       {std::pair{okFrei, okGesperrt}, std::pair{weiterFrei, weiterGesperrt}}) {
    qInfo("frei %s auf %s %.2f:1, gesperrt %s auf %s %.2f:1", qPrintable(farbe(frei.schrift)),
          qPrintable(farbe(frei.grund)), frei.verhaeltnis, qPrintable(farbe(gesperrt.schrift)),
          qPrintable(farbe(gesperrt.grund)), gesperrt.verhaeltnis);
    QVERIFY(frei.verhaeltnis >= 4.5);
    // Grey text, clearly fainter than on the live button.
    QVERIFY(gesperrt.verhaeltnis < frei.verhaeltnis / 2);
  }
}

QTEST_MAIN(TestFarben)
#include "test_farben.moc"
