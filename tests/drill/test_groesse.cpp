// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "testsystem.h"

namespace {

// One start of the program as the probe saw it; sizes in device pixels.
struct Start {
  qint64 pid = 0;
  int stufe = 0;  // the size checked in the menu
  qreal dpr = 0;
  QSize fenster;
  int schrift = 0;  // the height of the letters of "richtig"
  QSize blatt;      // the picture of the solution sheet
  QSize balken;     // the picture of the time bar
  QString wahl;     // what the drill keeps across a start anew
};

QSize groesse(const QString& text) {
  const QStringList teile = text.split(u'x');
  return teile.size() == 2 ? QSize(teile[0].toInt(), teile[1].toInt()) : QSize();
}

QList<Start> starts(const QString& ausgabe) {
  static const QRegularExpression zeile(QStringLiteral(
      R"(^pid=(\d+) stufe=(\d+) dpr=([\d.]+) fenster=(\S+) schrift=(\d+) blatt=(\S+) )"
      R"(balken=(\S+) wahl=(\S+)$)"));
  QList<Start> gesehen;
  for (const QString& text : ausgabe.split(u'\n', Qt::SkipEmptyParts)) {
    // Windows ends the probe's lines with a carriage return.
    const QRegularExpressionMatch treffer = zeile.match(text.trimmed());
    if (treffer.hasMatch()) {
      gesehen.append({treffer.captured(1).toLongLong(), treffer.captured(2).toInt(),
                      treffer.captured(3).toDouble(), groesse(treffer.captured(4)),
                      treffer.captured(5).toInt(), groesse(treffer.captured(6)),
                      groesse(treffer.captured(7)), treffer.captured(8)});
    }
  }
  return gesehen;
}

bool nahe(qreal ist, qreal soll, qreal toleranz) {
  return qAbs(ist - soll) <= toleranz;
}

bool nahe(QSize ist, QSizeF soll) {
  return nahe(ist.width(), soll.width(), 1) && nahe(ist.height(), soll.height(), 1);
}

}  // namespace

// The sizes in real starts of the program, headless: the probe is the program itself and
// reports what its windows show. The offscreen platform takes a screen of a given size and
// scale from a file, as a desktop would give it.
class TestGroesse : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void starts_data();
  void starts();
  void wahlBleibt();

 private:
  struct Lauf {
    QList<Start> starts;
    QString ausgabe;
    int status = -1;
    qint64 pid = 0;  // the process started
  };
  Lauf starte(const QStringList& argumente, QProcessEnvironment umgebung);
  QProcessEnvironment umgebung(QSize schirm, qreal schirmFaktor, bool mitHeim);

  QTemporaryDir ordner_;
  int laeufe_ = 0;  // each run gets a folder of its own
  Start bei100_;
};

TestGroesse::Lauf TestGroesse::starte(const QStringList& argumente, QProcessEnvironment umgebung) {
  QProcess programm;
  // The run's folder, where the description of its screen lies.
  programm.setWorkingDirectory(umgebung.value(QStringLiteral("TMPDIR")));
  programm.setProcessEnvironment(umgebung);
  programm.start(QStringLiteral(ZOOMSONDE), argumente);
  Lauf lauf;
  lauf.pid = programm.processId();
  if (!programm.waitForFinished(60000)) {
    programm.kill();
    programm.waitForFinished();
  } else if (programm.exitStatus() == QProcess::NormalExit) {
    lauf.status = programm.exitCode();
  }
  const QString aus = QString::fromUtf8(programm.readAllStandardOutput());
  lauf.starts = ::starts(aus);
  lauf.ausgabe = aus + QString::fromUtf8(programm.readAllStandardError());
  return lauf;
}

// Nothing of the machine's own display or scale; a fresh home, unless there is none.
QProcessEnvironment TestGroesse::umgebung(QSize schirm, qreal schirmFaktor, bool mitHeim) {
  QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
  for (const char* name :
       {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_SCALE_FACTOR",
        "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI", "HOME",
        "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
    umgebung.remove(QLatin1String(name));
  }
  const QString lauf = ordner_.filePath(QStringLiteral("lauf%1").arg(++laeufe_));
  QDir().mkpath(lauf);
  QString plattform = QStringLiteral("offscreen");
  if (schirm.isValid()) {
    QFile datei(lauf + QStringLiteral("/schirm.json"));
    if (datei.open(QIODevice::WriteOnly)) {
      datei.write(QStringLiteral(R"({"screens": [{"name": "S", "x": 0, "y": 0, "width": %1,)"
                                 R"( "height": %2, "logicalDpi": 96, "dpr": %3}]})")
                      .arg(schirm.width())
                      .arg(schirm.height())
                      .arg(schirmFaktor)
                      .toUtf8());
    }
    // Named from the run's folder: Qt splits the platform's settings at every colon, a drive
    // letter's too.
    plattform += QStringLiteral(":configfile=schirm.json");
  }
  umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), plattform);
  umgebung.insert(QStringLiteral("TMPDIR"), lauf);
  if (mitHeim) {
    umgebung.insert(QStringLiteral("HOME"), lauf);
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), lauf + QStringLiteral("/konfiguration"));
  }
  return umgebung;
}

// The designed sizes, and the yardstick for the rest.
void TestGroesse::initTestCase() {
  QVERIFY(ordner_.isValid());
  const Lauf lauf = starte({}, umgebung(QSize(), 1, true));
  QCOMPARE(lauf.status, 0);
  QVERIFY2(lauf.starts.size() == 1, qPrintable(lauf.ausgabe));
  bei100_ = lauf.starts[0];
  QCOMPARE(bei100_.stufe, 100);
  QCOMPARE(bei100_.dpr, 1.0);
  QCOMPARE(bei100_.fenster.width(), 583);
  QCOMPARE(bei100_.blatt, QSize(409, 257));
  QCOMPARE(bei100_.balken, QSize(30, 180));
  QVERIFY(bei100_.schrift >= 12);
}

void TestGroesse::starts_data() {
  QTest::addColumn<QStringList>("argumente");
  QTest::addColumn<QString>("gespeichertVorher");  // empty: none
  QTest::addColumn<QSize>("schirm");               // invalid: the platform's own
  QTest::addColumn<qreal>("schirmFaktor");         // the desktop's scale
  QTest::addColumn<QString>("wahl");               // the items the probe picks in "Ansicht"
  QTest::addColumn<bool>("mitHeim");
  QTest::addColumn<QList<qreal>>("faktoren");  // each start's scale
  QTest::addColumn<QList<int>>("angekreuzt");  // each start's checked size
  QTest::addColumn<QString>("gespeichertNachher");

  const QSize gross(1920, 1200);
  const QSize klein(800, 600);
  using F = QList<qreal>;
  using S = QList<int>;
  QTest::newRow("gespeichert") << QStringList() << "200" << gross << 1.0 << "" << true << F{2.0}
                               << S{200} << "200";
  QTest::newRow("--zoom gilt für diesen Start") << QStringList{"--zoom", "150"} << "200" << gross
                                                << 1.0 << "" << true << F{1.5} << S{150} << "200";
  QTest::newRow("Desktop ohne Wahl")
      << QStringList() << "" << gross << 1.6 << "" << true << F{1.6} << S{150} << "";
  // 125 % is the largest size at which the window and a frame fit on 800 x 600.
  QTest::newRow("--zoom auf kleinem Schirm")
      << QStringList{"--zoom=300"} << "" << klein << 1.0 << "" << true << F{1.25} << S{125} << "";
  // The size saved is the size shown.
  QTest::newRow("gespeichert auf kleinem Schirm")
      << QStringList() << "300" << klein << 1.0 << "" << true << F{1.25} << S{125} << "125";
  QTest::newRow("Menü startet neu")
      << QStringList{"-style", "fusion", "--zoom", "150"} << "" << gross << 1.0 << "Zoom200" << true
      << F{1.5, 2.0} << S{150, 200} << "200";
  // 300 % cannot be chosen there; 125 % can.
  QTest::newRow("Menü auf kleinem Schirm") << QStringList() << "" << klein << 1.0 << "Zoom125"
                                           << true << F{1.0, 1.25} << S{100, 125} << "125";
  // The second choice is saved by a start that was itself started anew.
  QTest::newRow("Menü ohne Heim") << QStringList() << "" << gross << 1.0 << "Zoom175,Zoom125"
                                  << false << F{1.0, 1.75, 1.25} << S{100, 175, 125} << "";
}

void TestGroesse::starts() {
  QFETCH(QStringList, argumente);
  QFETCH(QString, gespeichertVorher);
  QFETCH(QSize, schirm);
  QFETCH(qreal, schirmFaktor);
  QFETCH(QString, wahl);
  QFETCH(bool, mitHeim);
  QFETCH(QList<qreal>, faktoren);
  QFETCH(QList<int>, angekreuzt);
  QFETCH(QString, gespeichertNachher);

  QProcessEnvironment umgebung = this->umgebung(schirm, schirmFaktor, mitHeim);
  const QString einstellungen = umgebung.value(QStringLiteral("XDG_CONFIG_HOME")) +
                                QStringLiteral("/prozenttrainer/prozenttrainer.conf");
  if (!gespeichertVorher.isEmpty()) {
    QSettings(einstellungen, QSettings::IniFormat)
        .setValue(QStringLiteral("ansicht/zoom"), gespeichertVorher);
  }
  if (!wahl.isEmpty()) {
    umgebung.insert(QStringLiteral("SONDE_WAEHLE"), wahl);
  }
  const Lauf lauf = starte(argumente, umgebung);
  QVERIFY2(lauf.status == 0, qPrintable(lauf.ausgabe));
  QVERIFY2(lauf.starts.size() == faktoren.size(), qPrintable(lauf.ausgabe));
  for (qsizetype i = 0; i < lauf.starts.size(); ++i) {
    const Start& start = lauf.starts[i];
    const qreal faktor = faktoren[i];
    // A start anew replaces the program in its own process; where the system cannot replace
    // it, the start anew is a child that the first waits for, even before it printed a line.
    if (neustartImSelbenProzess()) {
      QCOMPARE(start.pid, lauf.pid);
    }
    QCOMPARE(start.stufe, angekreuzt[i]);
    QVERIFY2(nahe(start.dpr, faktor, 0.001), qPrintable(lauf.ausgabe));
    // Everything grows alike: the layout stays, letters and pictures are drawn at the new size.
    QVERIFY2(nahe(start.fenster, QSizeF(bei100_.fenster) * faktor), qPrintable(lauf.ausgabe));
    QVERIFY2(nahe(start.schrift, bei100_.schrift * faktor, 1.5), qPrintable(lauf.ausgabe));
    QVERIFY2(nahe(start.blatt, QSizeF(bei100_.blatt) * faktor), qPrintable(lauf.ausgabe));
    QVERIFY2(nahe(start.balken, QSizeF(bei100_.balken) * faktor), qPrintable(lauf.ausgabe));
  }
  if (mitHeim) {
    QCOMPARE(QSettings(einstellungen, QSettings::IniFormat)
                 .value(QStringLiteral("ansicht/zoom"))
                 .toString(),
             gespeichertNachher);
  }
  // Without a home the settings lay in a folder of the program's own, gone with each start.
  const QString temp = umgebung.value(QStringLiteral("TMPDIR"));
  QCOMPARE(QDir(temp).entryList({QStringLiteral("prozenttrainer-*")}, QDir::AllEntries),
           QStringList());
}

// A start anew at another size keeps the drill's choices: the boxes of "Aufgabentypen", the
// test length and a numbered test not yet begun.
void TestGroesse::wahlBleibt() {
  QProcessEnvironment umgebung = this->umgebung(QSize(1920, 1200), 1, true);
  umgebung.insert(QStringLiteral("SONDE_WAEHLE"),
                  QStringLiteral("cb_gw+cb_ht+N10Minuten1+Nummer4711+Zoom150"));
  const Lauf lauf = starte({}, umgebung);
  QVERIFY2(lauf.status == 0 && lauf.starts.size() == 2, qPrintable(lauf.ausgabe));
  QCOMPARE(lauf.starts[0].wahl, QStringLiteral("10011_300_0"));
  QCOMPARE(lauf.starts[1].stufe, 150);
  QCOMPARE(lauf.starts[1].wahl, QStringLiteral("11001_600_4711"));
}

QTEST_GUILESS_MAIN(TestGroesse)
#include "test_groesse.moc"
