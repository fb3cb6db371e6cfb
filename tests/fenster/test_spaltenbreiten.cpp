// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "fenster/auswertung.h"
#include "fenster/fortschrittfenster.h"
#include "fortschritt/speicher.h"
#include "generation/fragetypen.h"
#include "generation/testnummerzufall.h"
#include "generation/uhrzufall.h"
#include "plattform/passform.h"
#include "plattform/zoomstufen.h"
#include "protokoll/mitschrift.h"
#include "sheet/blatt.h"
#include "sheet/protokollflaeche.h"
#include "sheet/realtext.h"
#include "tutor/fehlerarten.h"

namespace {

// A desktop's screen in device pixels; at 300 % it is 640 × 400 in Qt's units.
const QString schirm = QStringLiteral(
    R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1920, "height": 1200,)"
    R"( "logicalDpi": 96}]})");

const QByteArray stufeSchalter = "--stufe=";
const QByteArray speicherSchalter = "--speicher=";
const QByteArray ganzSchalter = "--hinweis-ganz";

// Why the cell does not show all of its text as the view draws it, or nothing: the delegate's
// size for the text laid out in the cell's width, wrapped where the view or the delegate wraps,
// against the cell without its grid line.
QString zeigtNichtAlles(const QTableView* tabelle, const QModelIndex& index) {
  QStyleOptionViewItem option;
  option.initFrom(tabelle);
  option.widget = tabelle;
  option.font = tabelle->font();
  option.features =
      tabelle->wordWrap() ? QStyleOptionViewItem::WrapText : QStyleOptionViewItem::None;
  const int gitter = tabelle->showGrid() ? 1 : 0;
  option.rect = QRect(0, 0, tabelle->columnWidth(index.column()) - gitter,
                      tabelle->rowHeight(index.row()) - gitter);
  const QSize noetig = tabelle->itemDelegateForIndex(index)->sizeHint(option, index);
  if (noetig.width() <= option.rect.width() && noetig.height() <= option.rect.height()) {
    return {};
  }
  return QStringLiteral("%1, Zeile %2, Spalte %3: „%4“ braucht %5 × %6, hat %7 × %8")
      .arg(tabelle->objectName())
      .arg(index.row())
      .arg(index.column())
      .arg(index.data().toString())
      .arg(noetig.width())
      .arg(noetig.height())
      .arg(option.rect.width())
      .arg(option.rect.height());
}

// Why the column does not stand whole in the table's view, or nothing.
QString liegtAusserhalb(const QTableView* tabelle, int spalte) {
  const int rechts = tabelle->columnViewportPosition(spalte) + tabelle->columnWidth(spalte);
  if (tabelle->columnViewportPosition(spalte) >= 0 && rechts <= tabelle->viewport()->width()) {
    return {};
  }
  return QStringLiteral("%1, Spalte %2 reicht bis %3, sichtbar bis %4")
      .arg(tabelle->objectName())
      .arg(spalte)
      .arg(rechts)
      .arg(tabelle->viewport()->width());
}

void zeige(QWidget& fenster) {
  fenster.show();
  QVERIFY(QTest::qWaitForWindowExposed(&fenster));
  QCoreApplication::processEvents();  // the layouts settle after the first show
}

// A test of 40 questions of all types; every second one wrong, with an answer that gives a
// typical mistake away where one of a few usual slips does.
Testprotokoll testMitHinweisen() {
  Uhrzufall zufall(4711);
  Mitschrift mitschrift;
  qint64 jetzt = 0;
  mitschrift.setzeUhr([&jetzt] { return jetzt; });
  Protokollflaeche flaeche;
  Blatt blatt(flaeche);
  mitschrift.neuerTest(900);
  for (int nummer = 1; nummer <= 40; ++nummer) {
    flaeche.leeren();
    Zufallsquelle& quelle = mitschrift.frageBeginnt(zufall);
    const int typ = mitschrift.typ(1 + quelle.random(letzterTyp));
    const Frage frage = generatorFuer(typ)(quelle, blatt);
    mitschrift.gezeigt(nummer, frage.frageText, frage.sollWert);
    jetzt += 5000;
    QString antwort = realText(frage.sollWert);
    if (nummer % 2 == 1) {
      for (const long double faktor : {100.0L, 0.01L, 10.0L, 0.1L, 1000.0L, 0.5L, 2.0L}) {
        Eintrag probe = mitschrift.protokoll().eintraege.last();
        probe.antwort = realText(Real6(frage.sollWert * faktor));
        probe.bewertung = Bewertung::falsch;
        if (fehlerIn(probe)) {
          antwort = probe.antwort;
          break;
        }
      }
    }
    mitschrift.beurteilt(antwort, nummer % 2 == 0);
  }
  mitschrift.zeitAbgelaufen();
  return mitschrift.protokoll();
}

// A store with the longest texts the list of tests can have: a count of three digits, the
// largest test number, every kind of test; and a day of 120 answers in one area.
void fuelleSpeicher(const QString& pfad) {
  Speicher speicher(pfad);
  const QList<std::tuple<int, int, int, Testart>> tests = {
      {91, 43, 0, Testart::neu},
      {120, 101, Testnummerzufall::groesste, Testart::fehler},
      {12, 12, 4711, Testart::fehlerheft},
      {30, 9, 0, Testart::gezielt},
  };
  int tag = 0;
  for (const auto& [fragen, richtig, nummer, art] : tests) {
    const QDateTime beginn(QDate(2026, 3, 2).addDays(tag++), QTime(9, 0));
    const int id = speicher.beginneTest({beginn, 900, nummer, {}, art});
    QVERIFY(id > 0);
    for (int n = 1; n <= fragen; ++n) {
      Eintrag eintrag;
      eintrag.nummer = n;
      // The long test all in one area, so that one day of it counts 120 answers there.
      eintrag.typ = fragen > 100 ? 1 : 1 + n % letzterTyp;
      eintrag.frage = QStringLiteral("Frage %1").arg(n);
      eintrag.sollWert = 10;
      eintrag.antwort = n <= richtig ? QStringLiteral("10") : QStringLiteral("1");
      eintrag.bewertung = n <= richtig ? Bewertung::richtig : Bewertung::falsch;
      eintrag.millisekunden = 4000;
      QVERIFY(speicher.speichereFrage(id, eintrag, beginn.addSecs(5 * n)));
    }
  }
}

}  // namespace

// One start at one size, as the program starts at it: the review's hints and every table of
// "Fortschritt", cell by cell.
class Pruefung : public QObject {
  Q_OBJECT

 public:
  Pruefung(QString speicher, bool hinweisGanz)
      : speicher_(std::move(speicher)), hinweisGanz_(hinweisGanz) {}

 private slots:
  void auswertung() {
    const Testprotokoll protokoll = testMitHinweisen();
    Auswertung fenster(protokoll, nullptr);
    zeige(fenster);
    QTableWidget* tabelle = fenster.tb_aufgaben;
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(tabelle);
    QVERIFY(zugang != nullptr && zugang->tableInterface() != nullptr);
    int saetze = 0;
    for (int zeile = 0; zeile < protokoll.eintraege.size(); ++zeile) {
      const std::optional<Fehler> fehler = fehlerIn(protokoll.eintraege[zeile]);
      if (!fehler) {
        continue;
      }
      ++saetze;
      const QTableWidgetItem* zelle = tabelle->item(zeile, Auswertung::spHinweis);
      QCOMPARE(zelle->text(), fehler->satz);
      // Whatever the room, the tooltip and a screen reader give the whole sentence.
      QCOMPARE(zelle->toolTip(), fehler->satz);
      QVERIFY(zugang->tableInterface()
                  ->cellAt(zeile, Auswertung::spHinweis)
                  ->text(QAccessible::Name)
                  .contains(fehler->satz));
      if (hinweisGanz_) {
        const QModelIndex index = tabelle->model()->index(zeile, Auswertung::spHinweis);
        const QString befund = zeigtNichtAlles(tabelle, index);
        QVERIFY2(befund.isEmpty(), qPrintable(befund));
      }
    }
    QVERIFY2(saetze >= 10, "the test gives mistakes away");
    if (hinweisGanz_) {
      const QString befund = liegtAusserhalb(tabelle, Auswertung::spHinweis);
      QVERIFY2(befund.isEmpty(), qPrintable(befund));
    }
  }

  void fortschritt() {
    Speicher speicher(speicher_);
    FortschrittFenster fenster(speicher, QString(), 5, nullptr);
    zeige(fenster);
    // Nothing scrolls sideways: a pane too narrow stacks, the window does not hide a column.
    for (const QScrollArea* bereich : fenster.findChildren<QScrollArea*>()) {
      QCOMPARE(bereich->horizontalScrollBar()->maximum(), 0);
    }
    QCOMPARE(fenster.tb_tests->rowCount(), 4);
    for (const QTableView* tabelle : std::initializer_list<const QTableView*>{
             fenster.tb_stufen, fenster.tb_verlauf, fenster.tb_tests}) {
      const QAbstractItemModel* modell = tabelle->model();
      QVERIFY(modell->rowCount() > 0);
      for (int spalte = 0; spalte < modell->columnCount(); ++spalte) {
        const QString befund = liegtAusserhalb(tabelle, spalte);
        QVERIFY2(befund.isEmpty(), qPrintable(befund));
        for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
          const QString zelle = zeigtNichtAlles(tabelle, modell->index(zeile, spalte));
          QVERIFY2(zelle.isEmpty(), qPrintable(zelle));
        }
      }
    }
  }

 private:
  QString speicher_;
  bool hinweisGanz_;
};

// Text in the review's column "Hinweis" and in the tables of "Fortschritt" at every size of the
// menu "Ansicht". Qt takes its scale only as it starts, so each size is a start of this test of
// its own, on a desktop's screen.
class TestSpaltenbreiten : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(ordner_.isValid());
    QFile datei(ordner_.filePath(QStringLiteral("schirm.json")));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QVERIFY(datei.write(schirm.toUtf8()) > 0);
    fuelleSpeicher(ordner_.filePath(QStringLiteral("fortschritt.sqlite")));
  }

  void nichtsAbgeschnitten_data() {
    QTest::addColumn<int>("stufe");
    // Whether the review's table has room for each hint in its row; without it the sentence is
    // the tooltip and what a screen reader says. At 150 % the screen is 1280 wide, and the
    // table beside the sheet is too narrow for it; from 175 % the sheet goes below the table.
    QTest::addColumn<bool>("hinweisGanz");
    const QList<int> eineZeile = {150, 250, 300};
    for (const int stufe : zoomstufen) {
      QTest::addRow("%d %%", stufe) << stufe << !eineZeile.contains(stufe);
    }
  }

  void nichtsAbgeschnitten() {
    QFETCH(int, stufe);
    QFETCH(bool, hinweisGanz);
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                             "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"}) {
      umgebung.remove(QLatin1String(name));
    }
    // Named from the folder the start runs in: Qt splits the platform's settings at every colon,
    // a drive letter's too.
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"),
                    QStringLiteral("offscreen:configfile=schirm.json"));
    QStringList argumente = {QString::fromLatin1(stufeSchalter) + QString::number(stufe),
                             QString::fromLatin1(speicherSchalter) +
                                 ordner_.filePath(QStringLiteral("fortschritt.sqlite"))};
    if (hinweisGanz) {
      argumente << QString::fromLatin1(ganzSchalter);
    }
    QProcess lauf;
    lauf.setWorkingDirectory(ordner_.path());
    lauf.setProcessEnvironment(umgebung);
    lauf.setProcessChannelMode(QProcess::MergedChannels);
    lauf.start(QCoreApplication::applicationFilePath(), argumente);
    QVERIFY(lauf.waitForFinished(60000));
    const QString ausgabe = QString::fromUtf8(lauf.readAll());
    QVERIFY2(lauf.exitStatus() == QProcess::NormalExit && lauf.exitCode() == 0,
             qPrintable(ausgabe));
  }

 private:
  QTemporaryDir ordner_;
};

// Without arguments the test of all sizes; with a size, the start at that size that it runs.
int main(int argc, char* argv[]) {
  std::optional<int> stufe;
  QString speicher;
  bool hinweisGanz = false;
  QList<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    if (argument.startsWith(stufeSchalter)) {
      stufe = leseStufe(argument.mid(stufeSchalter.size()));
    } else if (argument.startsWith(speicherSchalter)) {
      speicher = QString::fromLocal8Bit(argument.mid(speicherSchalter.size()));
    } else if (argument == ganzSchalter) {
      hinweisGanz = true;
    } else {
      rest.append(argv[i]);
    }
  }
  if (!stufe) {
    QApplication app(argc, argv);
    TestSpaltenbreiten test;
    return QTest::qExec(&test, argc, argv);
  }
  skaliereAlleFenster(*stufe);
  int restZahl = static_cast<int>(rest.size());
  QApplication app(restZahl, rest.data());
  // Every dialog of the program is held to its screen, as the main window does it.
  Schirmwache wache(&app);
  Pruefung pruefung(speicher, hinweisGanz);
  return QTest::qExec(&pruefung, restZahl, rest.data());
}

#include "test_spaltenbreiten.moc"
