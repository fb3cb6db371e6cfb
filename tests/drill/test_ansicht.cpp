// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "drill/ansichtmenue.h"
#include "drill/lehrkraefte.h"
#include "drill/neustartwahl.h"
#include "plattform/einstellungsdatei.h"
#include "plattform/zoomstufen.h"
#include "programmfenster.h"

namespace {

constexpr int keinNeustart = 0;
// 175 % fits on this screen, 200 % does not, frame reserve included.
constexpr int gezeigt = 175;
const QByteArray schirm = R"({"screens": [{"name": "Beamer", "x": 0, "y": 0,
                              "width": 1100, "height": 700, "logicalDpi": 96}]})";

QAction* eintrag(const QString& name) {
  return Form1->findChild<QAction*>(name);
}

// Runs `tat` in the application's event loop and hands back the loop's status: a start anew
// ends it with a status of its own, anything else with keinNeustart.
int statusNach(const std::function<void()>& tat) {
  QObject wache;
  QTimer::singleShot(0, &wache, [&wache, &tat] {
    tat();
    // Posted only now, this comes after a start anew has already ended the loop.
    QMetaObject::invokeMethod(
        &wache, [] { QCoreApplication::exit(keinNeustart); }, Qt::QueuedConnection);
  });
  // The application's own loop: ending it leaves Qt ready for the next one, as a plain event
  // loop would not.
  return QApplication::exec();
}

}  // namespace

Q_DECLARE_METATYPE(QKeyCombination)

// The menu "Ansicht" in a program shown at 175 %, as after "--zoom 175": what it offers, what
// choosing a size does while no test runs and during one, and what it keeps for the next start.
class TestAnsicht : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    kontoEinstellungen(QStringLiteral("prozenttrainer"), QStringLiteral("prozenttrainer"))->clear();
    fenster_ = std::make_unique<Programmfenster>();
  }
  void cleanup() { fenster_.reset(); }

  void menueNachAllenAnderen() {
    const QList<QAction*> oben = Form1->MainMenu1->actions();
    QCOMPARE(oben.size(), 6);
    QCOMPARE(oben[4]->text(), QStringLiteral("Lehrkräfte"));
    QCOMPARE(oben[5]->text(), QStringLiteral("Ansicht"));
    QStringList texte;
    QStringList tasten;
    QStringList angekreuzt;
    for (const QAction* punkt : oben[5]->menu()->actions()) {
      texte << punkt->text();
      QStringList kuerzel;
      for (const QKeySequence& folge : punkt->shortcuts()) {
        kuerzel << folge.toString();
      }
      tasten << kuerzel.join(u' ');
      if (punkt->isChecked()) {
        angekreuzt << punkt->text();
      }
      QCOMPARE(punkt->isCheckable(), punkt->text().contains(u'%'));
      // Sizes at which the window would leave this screen say so and cannot be chosen.
      QCOMPARE(punkt->isEnabled(), !punkt->text().endsWith(QStringLiteral("(passt nicht)")));
    }
    QCOMPARE(texte,
             (QStringList{"Größer", "Kleiner", "", "100 %", "125 %", "150 %", "175 %",
                          "200 % (passt nicht)", "250 % (passt nicht)", "300 % (passt nicht)"}));
    QCOMPARE(tasten,
             (QStringList{"Ctrl++ Ctrl+=", "Ctrl+-", "", "Ctrl+0", "", "", "", "", "", ""}));
    QCOMPARE(angekreuzt, QStringList{"175 %"});
  }

  void waehlen_data() {
    QTest::addColumn<QKeyCombination>("taste");  // Qt::Key_unknown: the menu item instead
    QTest::addColumn<QString>("punkt");
    QTest::addColumn<bool>("waehrendDesTests");
    QTest::addColumn<int>("neustartBei");  // 0: none
    QTest::addColumn<QString>("hinweis");  // empty: none
    QTest::addColumn<int>("gespeichert");
    const QKeyCombination kein(Qt::Key_unknown);
    const QString passtNicht =
        QStringLiteral("Größer passt das Fenster nicht auf diesen Bildschirm.");
    const QString spaeter =
        QStringLiteral("Die neue Größe gilt ab dem nächsten Start des Programms.");
    QTest::newRow("Strg+Minus") << (Qt::CTRL | Qt::Key_Minus) << "" << false << 150 << "" << 150;
    QTest::newRow("Strg+0") << (Qt::CTRL | Qt::Key_0) << "" << false << 100 << "" << 100;
    QTest::newRow("Eintrag 125 %") << kein << "Zoom125" << false << 125 << "" << 125;
    // Growing would not fit on this screen: the size shown stays the size saved.
    QTest::newRow("Strg+Plus") << (Qt::CTRL | Qt::Key_Plus) << "" << false << 0 << passtNicht
                               << 175;
    QTest::newRow("Strg+=") << (Qt::CTRL | Qt::Key_Equal) << "" << false << 0 << passtNicht << 175;
    QTest::newRow("Strg und Plus des Ziffernblocks")
        << QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus) << "" << false
        << 0 << passtNicht << 175;
    // Named as too large, it does nothing.
    QTest::newRow("Eintrag 300 %") << kein << "Zoom300" << false << 0 << "" << 0;
    QTest::newRow("die gezeigte Größe") << kein << "Zoom175" << false << 0 << "" << 175;
    QTest::newRow("Eintrag während des Tests") << kein << "Zoom100" << true << 0 << spaeter << 100;
    QTest::newRow("Strg+Minus während des Tests")
        << (Qt::CTRL | Qt::Key_Minus) << "" << true << 0 << spaeter << 150;
  }
  void waehlen() {
    QFETCH(QKeyCombination, taste);
    QFETCH(QString, punkt);
    QFETCH(bool, waehrendDesTests);
    QFETCH(int, neustartBei);
    QFETCH(QString, hinweis);
    QFETCH(int, gespeichert);
    if (waehrendDesTests) {
      fenster_->skript->dazu(frage2100);
      enter();
      QVERIFY(Form1->Timer1->isActive());
    }
    const QString frage = Form1->Memo1->toPlainText();
    QString gezeigterHinweis;
    if (!hinweis.isEmpty()) {
      beiModalemFenster([&gezeigterHinweis](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        gezeigterHinweis = box->text();
        box->accept();
      });
    }
    const int status = statusNach([&taste, &punkt] {
      if (taste.key() == Qt::Key_unknown) {
        eintrag(punkt)->trigger();
      } else {
        // Into whatever has the keyboard: the start button, or the answer during a test.
        QTest::keyClick(QApplication::focusWidget(), taste.key(), taste.keyboardModifiers());
      }
    });
    QCOMPARE(neustartStufe(status).value_or(0), neustartBei);
    QCOMPARE(gezeigterHinweis, hinweis);
    QCOMPARE(gespeicherteStufe().value_or(0), gespeichert);
    // Until a start anew, the mark stays on what the windows show, and a test goes on.
    QVERIFY(eintrag(QStringLiteral("Zoom175"))->isChecked());
    QCOMPARE(Form1->Timer1->isActive(), waehrendDesTests);
    QCOMPARE(Form1->Memo1->toPlainText(), frage);
  }

  // The saved size lies with the account's settings, and a size edited by hand that is none of
  // the menu's counts as no choice.
  void gespeicherteGroesse_data() {
    QTest::addColumn<QString>("wert");
    QTest::addColumn<int>("stufe");
    QTest::newRow("eine der Größen") << "250" << 250;
    QTest::newRow("zu groß") << "400" << 0;
    QTest::newRow("kein Wert") << "groß" << 0;
  }
  void gespeicherteGroesse() {
    QFETCH(QString, wert);
    QFETCH(int, stufe);
    QFile datei(qEnvironmentVariable("XDG_CONFIG_HOME") +
                QStringLiteral("/prozenttrainer/prozenttrainer.conf"));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("[ansicht]\nzoom=" + wert.toUtf8() + '\n');
    datei.close();
    QCOMPARE(gespeicherteStufe().value_or(0), stufe);
  }

  // At a fraction like 1.75 the rows of the time bar must still meet: a full bar has no gaps.
  void zeitbalkenOhneLuecken() {
    for (int tick = 0; tick < Zeitbalken::hoehe - 1; ++tick) {
      Form1->Timer1Timer();
    }
    const QImage bild = Form1->im_zeit->canvas().bild();
    QCOMPARE(bild.devicePixelRatio(), gezeigt / 100.0);
    QCOMPARE(bild.height(), qRound(Zeitbalken::hoehe * gezeigt / 100.0));
    for (int y = 0; y < bild.height(); ++y) {
      QCOMPARE(bild.pixelColor(bild.width() / 2, y), QColor(Qt::black));
    }
  }

  // Practice set up for the next test ("Fehler üben", "Fehlerheft üben", "Gezielt üben") would
  // be lost in a start anew: the size waits for the next start, as during a test.
  void uebungWartetAufDenStart() {
    Form1->mitschrift().setzeArt(Testart::gezielt);
    QString gezeigterHinweis;
    beiModalemFenster([&gezeigterHinweis](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box != nullptr);
      gezeigterHinweis = box->text();
      box->accept();
    });
    const int status = statusNach([] { eintrag(QStringLiteral("Zoom125"))->trigger(); });
    QCOMPARE(neustartStufe(status), std::nullopt);
    QCOMPARE(gezeigterHinweis,
             QStringLiteral("Die neue Größe gilt ab dem nächsten Start des Programms."));
    QCOMPARE(gespeicherteStufe(), std::optional<int>(125));
    QCOMPARE(Form1->mitschrift().protokoll().art, Testart::gezielt);
  }

  // A numbered test is kept only while it waits for its start: practice started after it
  // draws from the clock's numbers no more, and a start anew must not bring the number back.
  void nummerNurSolangeSieWartet() {
    starteTestMitNummer(*Form1, 4711, 5);
    QVERIFY(drillWahl(*Form1).endsWith(" 4711"));
    Form1->neuerTest();  // as practice from the review or "Fortschritt" begins
    QVERIFY(drillWahl(*Form1).endsWith(" 0"));
  }

  // The choices come back through the environment, where anyone may have put anything: only
  // a text of ours changes the drill, anything else leaves its start state.
  void drillWahlZurueck_data() {
    QTest::addColumn<QByteArray>("wahl");
    QTest::addColumn<QByteArray>("danach");  // empty: as before
    const QByteArray wieVorher;
    QTest::newRow("unsere") << QByteArray("01100 900 0") << QByteArray("01100 900 0");
    QTest::newRow("mit Testnummer") << QByteArray("10000 600 4711") << QByteArray("10000 600 4711");
    QTest::newRow("leer") << QByteArray() << wieVorher;
    QTest::newRow("vier Kästchen") << QByteArray("0110 900 0") << wieVorher;
    QTest::newRow("kein Kästchen") << QByteArray("01x00 900 0") << wieVorher;
    QTest::newRow("keine Testdauer") << QByteArray("01100 420 0") << wieVorher;
    QTest::newRow("Testnummer zu groß") << QByteArray("01100 900 1000000") << wieVorher;
    QTest::newRow("zu viele Teile") << QByteArray("01100 900 0 1") << wieVorher;
  }
  void drillWahlZurueck() {
    QFETCH(QByteArray, wahl);
    QFETCH(QByteArray, danach);
    if (danach.isEmpty()) {
      danach = drillWahl(*Form1);
    }
    setzeDrillWahl(*Form1, wahl);
    QCOMPARE(drillWahl(*Form1), danach);
    QCOMPARE(Form1->testNummer != 0, danach.endsWith(" 4711"));
    QCOMPARE(Form1->windowTitle().endsWith(QStringLiteral("Testnummer 4711")),
             danach.endsWith(" 4711"));
  }

 private:
  std::unique_ptr<Programmfenster> fenster_;
};

int main(int argc, char* argv[]) {
  QTemporaryDir ordner;
  QFile beschreibung(ordner.filePath(QStringLiteral("schirm.json")));
  if (!beschreibung.open(QIODevice::WriteOnly) || beschreibung.write(schirm) != schirm.size()) {
    return 1;
  }
  beschreibung.close();
  // Named from the working folder: Qt splits the platform's settings at every colon, a drive
  // letter's too. The folder is left again before it goes; Windows keeps a working folder.
  const QString vorher = QDir::currentPath();
  if (!QDir::setCurrent(ordner.path())) {
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=schirm.json");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(ordner.filePath(QStringLiteral("konfiguration"))));
  // As the program does for a chosen size before its application exists.
  skaliereAlleFenster(gezeigt);
  QApplication anwendung(argc, argv);
  TestAnsicht test;
  const int status = QTest::qExec(&test, argc, argv);
  QDir::setCurrent(vorher);
  return status;
}

#include "test_ansicht.moc"
