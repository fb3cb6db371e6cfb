// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "dateihilfe.h"
#include "fenster/aufgabenartwahl.h"
#include "fenster/moodledialog.h"
#include "fragebox.h"

namespace {

// Handed to the constructor in init(); vorgaben() expects auftrag() to give it back unchanged.
constexpr int nummer = 4711;
// Exactly one type is on, so clearing cb_gw alone leaves the dialog with nothing to calculate.
const Aufgabenarten nurGrundwert{false, true, false, false, false};

}  // namespace

// "Für Moodle exportieren…": the bank the command line writes, saved where the teacher chose,
// never over a file without asking.
class TestMoodleDialog : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and again before each data row, so neither changed
  // fields nor written files carry over. A check that fails here keeps the test function from
  // running.
  void init() {
    ordner_ = std::make_unique<QTemporaryDir>();
    QVERIFY(ordner_->isValid());
    dialog_ = std::make_unique<MoodleDialog>(nurGrundwert, nummer);
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
  }
  // The dialog goes before the folder it saves into; destroying the QTemporaryDir deletes the
  // folder with all its files.
  void cleanup() {
    dialog_.reset();
    ordner_.reset();
  }

  // A dialog nobody has touched must already give a complete order: the number and types it was
  // built with, and 20 variants from the allowed range of 1 to 200.
  void vorgaben() {
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Für Moodle exportieren"));
    const Bankauftrag auftrag = dialog_->auftrag();
    QCOMPARE(auftrag.nummer, nummer);
    QCOMPARE(auftrag.arten, nurGrundwert);
    QCOMPARE(auftrag.varianten, 20);
    QCOMPARE(dialog_->ed_varianten->minimum(), 1);
    QCOMPARE(dialog_->ed_varianten->maximum(), 200);
    QVERIFY(dialog_->bt_speichern->isDefault());
    QVERIFY(dialog_->lb_meldung->text().contains(QStringLiteral("Moodle-XML-Format")));
  }

  // Byte for byte what `--moodle` writes for the same number, types and count.
  void wieDieBefehlszeile() {
    // The values go in through the widgets, so the comparison below also covers how the dialog
    // turns its fields into an order.
    dialog_->ed_nummer->setValue(815);
    dialog_->ed_varianten->setValue(3);
    dialog_->typen->cb_ps->setChecked(true);
    dialog_->typen->cb_ht->setChecked(true);
    const QString pfad = ordner_->filePath(QStringLiteral("bank.xml"));
    QVERIFY(dialog_->speichereNach(pfad));
    Bankauftrag auftrag;
    auftrag.nummer = 815;
    auftrag.varianten = 3;
    // The second flag is already on from nurGrundwert; the third and fourth match the two boxes
    // checked above.
    auftrag.arten = {false, true, true, true, false};
    QString fehler;
    const QByteArray erwartet = moodleBank(auftrag, fehler);
    // This comes before the comparison, because bytes from a failed moodleBank() would be no
    // measure for the file.
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    QCOMPARE(inhalt(pfad), erwartet);
    QVERIFY(dialog_->lb_meldung->text().contains(QDir::toNativeSeparators(pfad)));
    QVERIFY(dialog_->lb_meldung->text().contains(groessenHinweis(erwartet.size())));
  }

  // Without Prozentwert, Grundwert and Prozentsatz there is nothing to ask; the drill would
  // fall back to one type, a bank says so instead.
  void ohneBerechnungNichtsZuSpeichern() {
    dialog_->typen->cb_gw->setChecked(false);
    QVERIFY(!dialog_->bt_speichern->isEnabled());
    QVERIFY(dialog_->lb_meldung->text().startsWith(QStringLiteral("Wähle mindestens eine")));
    // Any one calculation type is enough to enable saving again; it need not be the one that was
    // cleared.
    dialog_->typen->cb_ps->setChecked(true);
    QVERIFY(dialog_->bt_speichern->isEnabled());
  }

  // Enter in the question is "Nein"; a name without an ending gets ".xml".
  void fragtVorDemErsetzen_data() {
    QTest::addColumn<QString>("gewaehlt");
    QTest::addColumn<QString>("datei");
    QTest::addColumn<bool>("vorhanden");
    // NoButton stands for pressing Enter without choosing. In the rows where no file exists yet,
    // no question is expected, so the value has no effect there.
    QTest::addColumn<QMessageBox::StandardButton>("antwort");
    QTest::addColumn<bool>("gespeichert");
    QTest::newRow("neu") << "7b.xml"
                         << "7b.xml" << false << QMessageBox::NoButton << true;
    QTest::newRow("da, Eingabe") << "7b.xml"
                                 << "7b.xml" << true << QMessageBox::NoButton << false;
    QTest::newRow("da, Ja") << "7b.xml"
                            << "7b.xml" << true << QMessageBox::Yes << true;
    QTest::newRow("ohne Endung") << "7b"
                                 << "7b.xml" << false << QMessageBox::NoButton << true;
    QTest::newRow("ohne Endung, da, Nein") << "7b"
                                           << "7b.xml" << true << QMessageBox::No << false;
  }
  void fragtVorDemErsetzen() {
    QFETCH(QString, gewaehlt);
    QFETCH(QString, datei);
    QFETCH(bool, vorhanden);
    QFETCH(QMessageBox::StandardButton, antwort);
    QFETCH(bool, gespeichert);
    // One variant is enough, as only the beginning of the saved file is checked.
    dialog_->ed_varianten->setValue(1);
    const QString pfad = ordner_->filePath(datei);
    if (vorhanden) {
      QVERIFY(schreibe(pfad, "alt"));
    }
    bool ergebnis = false;
    // The save runs inside beantworte() because the question comes up in the middle of that call.
    // What comes back is the text of the question, which the check below searches for the file
    // name.
    const QString frage =
        beantworte([this, &gewaehlt,
                    &ergebnis] { ergebnis = dialog_->speichereUnter(ordner_->filePath(gewaehlt)); },
                   antwort);
    QCOMPARE(ergebnis, gespeichert);
    // The question must name the file with its ending: for the choice "7b" it has to contain
    // „7b.xml“. Where no file was there, the name must not turn up at all.
    QCOMPARE(frage.contains(QStringLiteral("„%1“").arg(datei)), vorhanden);
    if (gespeichert) {
      QVERIFY(inhalt(pfad).startsWith("<?xml"));
    } else {
      // Each row that expects no saving starts with an existing file, so its old contents must
      // still be there, byte for byte.
      QCOMPARE(inhalt(pfad), QByteArray("alt"));
    }
    // The completed name must be the only file: "7b" may not lie beside "7b.xml", nor may a
    // visible temporary file be left over.
    QCOMPARE(QDir(ordner_->path()).entryList(QDir::Files), QStringList{datei});
  }

  // A long message makes the dialog taller; the boxes above it keep their height.
  void meldungMachtPlatz() {
    // Neither folder exists, so the save fails and leaves its message in the dialog.
    const QString pfad =
        ordner_->filePath(QStringLiteral("ein-sehr-langer-ordnername-fuer-die-klasse-7b/") +
                          QStringLiteral("und-noch-ein-langer-unterordner/bank.xml"));
    QVERIFY(!dialog_->speichereNach(pfad));
    // Layout changes arrive as posted events; without handling them first, the heights below would
    // be those from before the message.
    QApplication::processEvents();
    QVERIFY(dialog_->height() >= dialog_->minimumSizeHint().height());
    QVERIFY(dialog_->typen->cb_einfach->height() >=
            dialog_->typen->cb_einfach->sizeHint().height());
  }

  void fehlerWirdGesagt() {
    // The folder "fehlt" is never created. The save must report that it failed and leave no file
    // behind.
    const QString pfad = ordner_->filePath(QStringLiteral("fehlt/bank.xml"));
    QVERIFY(!dialog_->speichereNach(pfad));
    QVERIFY(dialog_->lb_meldung->text().startsWith(QStringLiteral("Nicht gespeichert.")));
    QVERIFY(!QFile::exists(pfad));
  }

 private:
  std::unique_ptr<QTemporaryDir> ordner_;
  std::unique_ptr<MoodleDialog> dialog_;
};

QTEST_MAIN(TestMoodleDialog)
#include "test_moodledialog.moc"
