// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "plattform/uebersetzungen.h"

// Qt's own buttons and dialogs speak the user's language, and German where Qt would otherwise
// speak English beside the program's German.
class TestUebersetzungen : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { QLocale::setDefault(QLocale::system()); }

  void knopfDerMeldung_data() {
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<QString>("abbrechen");
    QTest::newRow("LANG=C") << "C"
                            << "Abbrechen";
    QTest::newRow("LANG=de_DE.UTF-8") << "de_DE"
                                      << "Abbrechen";
    QTest::newRow("Schweiz") << "de_CH"
                             << "Abbrechen";
    QTest::newRow("Englisch") << "en_US"
                              << "Abbrechen";
    QTest::newRow("Französisch") << "fr_FR"
                                 << "Annuler";
    // Qt has no Latin; the program's German stands in.
    QTest::newRow("ohne Übersetzung") << "la_VA"
                                      << "Abbrechen";
  }
  void knopfDerMeldung() {
    QFETCH(QString, sprache);
    QFETCH(QString, abbrechen);
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(ordner + QStringLiteral("/qtbase_de.qm"))) {
      QSKIP("Qts Übersetzungen fehlen (Debian: qt6-translations-l10n)");
    }
    QLocale::setDefault(QLocale(sprache));
    ladeQtUebersetzungen(*qApp);
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(u'&'), abbrechen);
  }
};

QTEST_MAIN(TestUebersetzungen)
#include "test_uebersetzungen.moc"
