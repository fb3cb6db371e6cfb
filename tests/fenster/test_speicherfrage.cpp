// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QAbstractButton>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "dateihilfe.h"
#include "fenster/speicherfrage.h"
#include "fragebox.h"
#include "testsystem.h"

// The question before a file is replaced names the file that would really change.
class TestSpeicherfrage : public QObject {
  Q_OBJECT

 private slots:
  void nenntDieDatei_data() {
    QTest::addColumn<bool>("verweis");
    QTest::addColumn<QString>("genannt");
    QTest::newRow("Datei") << false << "„blatt.pdf“";
    QTest::newRow("Verweis auf eine Datei anderswo")
        << true << "„blatt.pdf“ (ein Verweis auf „%1/anderswo/echt.pdf“)";
  }
  void nenntDieDatei() {
    QFETCH(bool, verweis);
    QFETCH(QString, genannt);
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkpath(QStringLiteral("anderswo")));
    const QString name = ordner.filePath(QStringLiteral("blatt.pdf"));
    if (verweis) {
      QVERIFY(schreibe(ordner.filePath(QStringLiteral("anderswo/echt.pdf")), "echt"));
      // Relative, as a link made by hand usually is: to the folder it lies in.
      if (const QString ohne = macheVerweis(QStringLiteral("anderswo/echt.pdf"), name);
          !ohne.isEmpty()) {
        QSKIP(qPrintable(ohne));
      }
    } else {
      QVERIFY(schreibe(name, "alt"));
    }
    bool darf = true;
    const QString frage =
        beantworte([&] { darf = darfErsetzen(nullptr, QStringLiteral("Speichern"), {name}); });
    QVERIFY(!darf);  // Nein is the default
    QVERIFY2(frage.contains(genannt.arg(ordner.path())), qPrintable(frage));
  }
};

QTEST_MAIN(TestSpeicherfrage)
#include "test_speicherfrage.moc"
