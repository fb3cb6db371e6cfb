// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include "plattform/ersatzheim.h"
#include "testsystem.h"

// Runs as a service or a bare container would start the program: without a home folder. Where
// the system always has one, nothing may stand in for it and Qt's places stay in it.
class TestErsatzheim : public QObject {
  Q_OBJECT

 public:
  explicit TestErsatzheim(QString heim) : heim(std::move(heim)) {}

 private slots:
  void initTestCase() {
    QCOMPARE(heim.isEmpty(), mitHeim);
    if (mitHeim) {
      heim = QDir::homePath();
      QVERIFY2(!QDir(heim).isRoot(), qPrintable(heim));
    }
  }

  void orteImErsatzheim_data() {
    QTest::addColumn<int>("ort");
    QTest::newRow("Einstellungen") << int(QStandardPaths::GenericConfigLocation);
    QTest::newRow("Einstellungen des Programms") << int(QStandardPaths::AppConfigLocation);
    QTest::newRow("Zwischenspeicher") << int(QStandardPaths::GenericCacheLocation);
    QTest::newRow("Daten") << int(QStandardPaths::GenericDataLocation);
  }
  void orteImErsatzheim() {
    QFETCH(int, ort);
    const QString pfad =
        QStandardPaths::writableLocation(static_cast<QStandardPaths::StandardLocation>(ort));
    QVERIFY2(pfad.startsWith(heim + u'/'), qPrintable(pfad));
  }

  // Qt's file dialog keeps its last folder in the settings as it closes; without the stand-in
  // that file would be "/.config/QtProject.conf".
  void dateidialogSchreibtInsErsatzheim() {
    const bool schonDa = QFileInfo::exists(QStringLiteral("/.config/QtProject.conf"));
    {
      QFileDialog dialog;
      dialog.setOption(QFileDialog::DontUseNativeDialog);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }
    const QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
    QVERIFY(qt.childGroups().contains(QStringLiteral("FileDialog")));
    // With a home Windows keeps them in the registry.
    if (!mitHeim) {
      QVERIFY2(qt.fileName().startsWith(heim + u'/'), qPrintable(qt.fileName()));
      QVERIFY2(QFileInfo::exists(qt.fileName()), qPrintable(qt.fileName()));
    }
    QCOMPARE(QFileInfo::exists(QStringLiteral("/.config/QtProject.conf")), schonDa);
  }

  void raeumtAuf() {
    if (mitHeim) {
      QSKIP(qPrintable(ohneHeimMoeglich()));
    }
    QString pfad;
    {
      const Ersatzheim zweites;
      pfad = zweites.pfad();
      QVERIFY(QFileInfo(pfad).isDir());
      QVERIFY(QFile(pfad + QStringLiteral("/datei")).open(QIODevice::WriteOnly));
    }
    QVERIFY(!QFileInfo::exists(pfad));
  }

 private:
  QString heim;
  const bool mitHeim = !ohneHeimMoeglich().isEmpty();  // whatever the variables say
};

int main(int argc, char* argv[]) {
  for (const char* name :
       {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
    qunsetenv(name);
  }
  // Qt reads the settings' places once, with the first QSettings: the stand-in comes first.
  const Ersatzheim heim;
  QApplication anwendung(argc, argv);
  TestErsatzheim test(heim.pfad());
  return QTest::qExec(&test, argc, argv);
}

#include "test_ersatzheim.moc"
