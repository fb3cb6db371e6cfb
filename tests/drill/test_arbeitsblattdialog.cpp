// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "arbeitsblatt/blattsetzer.h"
#include "dateihilfe.h"
#include "fenster/arbeitsblattdialog.h"
#include "fragebox.h"
#include "kleinerdatentraeger.h"
#include "pdfseiten.h"
#include "programmfenster.h"
#include "testsystem.h"

namespace {

constexpr int nummer = 4711;

QStringList eintraege(const QString& ordner) {
  return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// "Arbeitsblatt Nr. 4711 – Seite 1 von 2" and the like, a page's owner and place.
QString fusszeile(const QString& seite) {
  static const QRegularExpression fuss(QStringLiteral("^.* – Seite \\d+ von \\d+$"),
                                       QRegularExpression::MultilineOption);
  return fuss.match(seite).captured();
}

QStringList fusszeilen(const QStringList& seiten) {
  QStringList fuesse;
  for (const QString& seite : seiten) {
    fuesse << fusszeile(seite);
  }
  return fuesse;
}

}  // namespace

Q_DECLARE_METATYPE(Teile)

// Where "Arbeitsblatt…" saves, what it asks before it replaces, and what it says after printing.
class TestArbeitsblattDialog : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    ordner_ = std::make_unique<QTemporaryDir>();
    QVERIFY(ordner_->isValid());
    dialog_ = std::make_unique<ArbeitsblattDialog>(Aufgabenarten{}, nummer);
    dialog_->ed_aufgaben->setValue(1);
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
  }
  void cleanup() {
    dialog_.reset();
    ordner_.reset();
  }

  // Without Prozentwert, Grundwert and Prozentsatz there is nothing to put on a sheet: the drill
  // would fall back to one type, the dialog says so instead.
  void ohneBerechnungNichtsZuTun() {
    for (QCheckBox* kasten : {dialog_->cb_pw, dialog_->cb_gw, dialog_->cb_ps}) {
      kasten->setChecked(false);
    }
    QVERIFY(!dialog_->bt_speichern->isEnabled());
    QVERIFY(!dialog_->bt_drucken->isEnabled());
    QVERIFY(dialog_->lb_meldung->text().startsWith(QStringLiteral("Wähle mindestens eine")));
    dialog_->cb_gw->setChecked(true);
    QVERIFY(dialog_->bt_speichern->isEnabled() && dialog_->bt_drucken->isEnabled());
    QVERIFY(dialog_->lb_meldung->text().isEmpty());
  }

  // One question of our own names each of the two files that exists; Enter says "Nein" and
  // leaves them. A name without an ending gets ".pdf", for the sheet and for its key.
  void fragtVorDemErsetzen_data() {
    QTest::addColumn<QString>("gewaehlt");
    QTest::addColumn<QStringList>("vorhanden");
    QTest::addColumn<QMessageBox::StandardButton>("antwort");
    QTest::addColumn<bool>("gespeichert");
    const QString blatt = QStringLiteral("7b.pdf");
    const QString loesungen = QStringLiteral("7b-loesungen.pdf");
    QTest::newRow("nichts da: keine Frage")
        << blatt << QStringList{} << QMessageBox::NoButton << true;
    QTest::newRow("nur Lösungen da, Eingabe")
        << blatt << QStringList{loesungen} << QMessageBox::NoButton << false;
    QTest::newRow("nur Blatt da, Eingabe")
        << blatt << QStringList{blatt} << QMessageBox::NoButton << false;
    QTest::newRow("beide da, Nein")
        << blatt << QStringList{blatt, loesungen} << QMessageBox::No << false;
    QTest::newRow("beide da, Ja") << blatt << QStringList{blatt, loesungen} << QMessageBox::Yes
                                  << true;
    QTest::newRow("ohne Endung, nichts da")
        << "7b" << QStringList{} << QMessageBox::NoButton << true;
    QTest::newRow("ohne Endung, Lösungen da, Ja")
        << "7b" << QStringList{loesungen} << QMessageBox::Yes << true;
  }
  void fragtVorDemErsetzen() {
    QFETCH(QString, gewaehlt);
    QFETCH(QStringList, vorhanden);
    QFETCH(QMessageBox::StandardButton, antwort);
    QFETCH(bool, gespeichert);
    for (const QString& name : vorhanden) {
      QVERIFY(schreibe(ordner_->filePath(name), "alt"));
    }

    bool ergebnis = false;
    const QString frage =
        beantworte([this, &gewaehlt,
                    &ergebnis] { ergebnis = dialog_->speichereUnter(ordner_->filePath(gewaehlt)); },
                   antwort);
    QCOMPARE(ergebnis, gespeichert);
    QCOMPARE(frage.isEmpty(), vorhanden.isEmpty());
    for (const QString& name : {QStringLiteral("7b.pdf"), QStringLiteral("7b-loesungen.pdf")}) {
      QCOMPARE(frage.contains(QStringLiteral("„%1“").arg(name)), vorhanden.contains(name));
      if (gespeichert) {
        QVERIFY(inhalt(ordner_->filePath(name)).startsWith("%PDF-"));
      } else if (vorhanden.contains(name)) {
        QCOMPARE(inhalt(ordner_->filePath(name)), QByteArray("alt"));
      }
    }
    QStringList erwartet = gespeichert ? QStringList{"7b.pdf", "7b-loesungen.pdf"} : vorhanden;
    erwartet.sort();
    QCOMPARE(eintraege(ordner_->path()), erwartet);
  }

  // Through the real file dialog: it proposes the name in the home folder, or in the working
  // folder where there is no home but the root; and it asks nothing itself, so that our
  // question, which names the key too, is the only one.
  void dateidialog_data() {
    QTest::addColumn<QString>("heim");
    QTest::addColumn<bool>("imArbeitsordner");
    QTest::newRow("Heimordner") << "(Ordner)" << false;
    QTest::newRow("HOME fehlt") << "(fehlt)" << true;
    QTest::newRow("HOME leer") << "" << true;
    QTest::newRow("HOME ist die Wurzel") << "/" << true;
  }
  void dateidialog() {
    QFETCH(QString, heim);
    QFETCH(bool, imArbeitsordner);
    if (const QString ohne = heimAusHome(); !ohne.isEmpty()) {
      QSKIP(qPrintable(ohne));
    }
    const QByteArray altesHeim = qgetenv("HOME");
    const bool hatteHeim = qEnvironmentVariableIsSet("HOME");
    const QString alterArbeitsordner = QDir::currentPath();
    const QString arbeitsordner = ordner_->filePath(QStringLiteral("arbeit"));
    QVERIFY(QDir().mkpath(arbeitsordner) && QDir::setCurrent(arbeitsordner));
    if (heim == u"(fehlt)") {
      qunsetenv("HOME");
    } else {
      qputenv("HOME", heim == u"(Ordner)" ? QFile::encodeName(ordner_->path()) : heim.toUtf8());
    }
    const QString ziel = QDir(imArbeitsordner ? arbeitsordner : ordner_->path())
                             .filePath(QStringLiteral("arbeitsblatt-%1.pdf").arg(nummer));
    QVERIFY(schreibe(ziel, "alt"));
    QVERIFY(schreibe(loesungsPfad(ziel), "alt"));

    QString vorschlag;
    QString frage;
    beiModalemFenster([&vorschlag, &frage, &ziel](QWidget* modal) {
      auto* dateien = qobject_cast<QFileDialog*>(modal);
      QVERIFY(dateien != nullptr);
      vorschlag = dateien->selectedFiles().value(0);
      if (vorschlag != ziel) {
        dateien->reject();  // nothing written where the test did not look
        return;
      }
      // Whichever question comes up is answered with Enter, "Nein" in both boxes.
      beiModalemFenster([&frage](QWidget* box) {
        auto* frageBox = qobject_cast<QMessageBox*>(box);
        frage = frageBox != nullptr ? frageBox->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
      });
      QTest::keyClick(dateien, Qt::Key_Return);
      if (dateien->isVisible()) {
        dateien->reject();
      }
    });
    dialog_->bt_speichern->click();

    QDir::setCurrent(alterArbeitsordner);
    if (hatteHeim) {
      qputenv("HOME", altesHeim);
    } else {
      qunsetenv("HOME");
    }
    QCOMPARE(vorschlag, ziel);
    QVERIFY2(frage.contains(QStringLiteral("„arbeitsblatt-%1.pdf“").arg(nummer)) &&
                 frage.contains(QStringLiteral("„arbeitsblatt-%1-loesungen.pdf“").arg(nummer)),
             qPrintable(frage));
    QCOMPARE(inhalt(ziel), QByteArray("alt"));
    QCOMPARE(inhalt(loesungsPfad(ziel)), QByteArray("alt"));
  }

  // A print job into a file that cannot be written is reported as failed, never as printed,
  // and an old file of that name stays as it was.
  void druckenMeldetFehler_data() {
    QTest::addColumn<QString>("ort");
    QTest::addColumn<bool>("gelingt");
    QTest::newRow("gelingt") << "gut" << true;
    QTest::newRow("Ordner fehlt") << "fehlt" << false;
    QTest::newRow("Datenträger voll") << "voll" << false;
  }
  void druckenMeldetFehler() {
    QFETCH(QString, ort);
    QFETCH(bool, gelingt);
    std::unique_ptr<KleinerDatentraeger> platte;
    QString ziel = ordner_->filePath(QStringLiteral("druck.pdf"));
    if (ort == u"fehlt") {
      ziel = ordner_->filePath(QStringLiteral("fehlt/druck.pdf"));
    } else if (ort == u"voll") {
      platte =
          std::make_unique<KleinerDatentraeger>(ordner_->filePath(QStringLiteral("platte")), 48);
      if (!platte->bereit()) {
        QSKIP("Ein tmpfs lässt sich hier nicht einhängen");
      }
      ziel = platte->filePath(QStringLiteral("druck.pdf"));
      QVERIFY(schreibe(ziel, "alt"));
      dialog_->ed_aufgaben->setValue(Auftrag::hoechstensAufgaben);
    }
    const QStringList vorher = eintraege(QFileInfo(ziel).path());

    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(ziel);
    QCOMPARE(dialog_->drucke(drucker), gelingt);
    const QString meldung = dialog_->lb_meldung->text();
    if (gelingt) {
      QCOMPARE(meldung, QStringLiteral("Gedruckt: Arbeitsblätter, Lösungen und Ergebnistabelle."));
      QVERIFY(inhalt(ziel).startsWith("%PDF-"));
      return;
    }
    QVERIFY2(!meldung.contains(QStringLiteral("gedruckt")) && meldung.contains(ziel),
             qPrintable(meldung));
    QCOMPARE(eintraege(QFileInfo(ziel).path()), vorher);
    if (ort == u"voll") {
      QCOMPARE(inhalt(ziel), QByteArray("alt"));
    }
  }

  // "Drucken…" sends only the ticked parts, and copies, where they are the program's to make,
  // multiply only those: as whole sets or page by page. Nothing ticked, nothing to print.
  void druckauswahl_data() {
    QTest::addColumn<Teile>("teile");
    QTest::addColumn<int>("kopien");
    QTest::addColumn<bool>("sortiert");
    QTest::addColumn<QStringList>("seiten");
    const QString b1 = QStringLiteral("Arbeitsblatt Nr. 4711 – Seite 1 von 1");
    const QString b2 = QStringLiteral("Arbeitsblatt Nr. 4712 – Seite 1 von 1");
    const QString l1 = QStringLiteral("Lösungen zu Arbeitsblatt Nr. 4711 – Seite 1 von 1");
    const QString l2 = QStringLiteral("Lösungen zu Arbeitsblatt Nr. 4712 – Seite 1 von 1");
    const QString e = QStringLiteral("Ergebnisse – Seite 1 von 1");
    QTest::newRow("alles") << Teile{true, true, true} << 1 << true
                           << QStringList{b1, b2, l1, l2, e};
    QTest::newRow("nur die Tabelle, zweimal")
        << Teile{false, false, true} << 2 << true << QStringList{e, e};
    QTest::newRow("Blätter und Lösungen, zwei Sätze")
        << Teile{true, true, false} << 2 << true << QStringList{b1, b2, l1, l2, b1, b2, l1, l2};
    QTest::newRow("Blätter, Seite für Seite zweimal")
        << Teile{true, false, false} << 2 << false << QStringList{b1, b1, b2, b2};
    QTest::newRow("nichts") << Teile{} << 1 << true << QStringList{};
  }
  void druckauswahl() {
    QFETCH(Teile, teile);
    QFETCH(int, kopien);
    QFETCH(bool, sortiert);
    QFETCH(QStringList, seiten);
    dialog_->ed_klasse->setValue(2);
    dialog_->cb_druckBlaetter->setChecked(teile.blaetter);
    dialog_->cb_druckLoesungen->setChecked(teile.loesungen);
    dialog_->cb_druckErgebnisse->setChecked(teile.ergebnisse);
    QCOMPARE(dialog_->bt_drucken->isEnabled(), !seiten.isEmpty());

    const QString ziel = ordner_->filePath(QStringLiteral("druck.pdf"));
    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(ziel);
    drucker.setCopyCount(kopien);
    drucker.setCollateCopies(sortiert);
    QCOMPARE(dialog_->drucke(drucker), !seiten.isEmpty());
    if (seiten.isEmpty()) {
      QVERIFY(dialog_->lb_meldung->text().startsWith(QStringLiteral("Nichts gedruckt")));
      QCOMPARE(eintraege(ordner_->path()), QStringList());
      return;
    }
    QCOMPARE(seitenzahl(ziel), static_cast<int>(seiten.size()));
    if (const QString ohne = ohneLinuxWerkzeug(QStringLiteral("pdftotext")); !ohne.isEmpty()) {
      QSKIP(qPrintable(ohne));
    }
    QCOMPARE(fusszeilen(seitenTexte(ziel)), seiten);
  }

  // "Drucken…" opens Qt's print dialog for the class, without a page range, which would cut a
  // sheet apart; cancelled, it prints nothing.
  void druckdialog() {
    dialog_->ed_klasse->setValue(2);
    if (const QString ohne = druckdialogOhneDrucker();
        !ohne.isEmpty() && QPrinterInfo::availablePrinters().isEmpty()) {
      // Nobody waits for a dialog that never comes: the message says why nothing is printed.
      dialog_->bt_drucken->click();
      QCOMPARE(dialog_->lb_meldung->text(),
               QStringLiteral("Nichts gedruckt: In Windows ist kein Drucker eingerichtet."));
      QSKIP(qPrintable(ohne));
    }
    QString name;
    bool mitSeitenbereich = true;
    beiModalemFenster([&name, &mitSeitenbereich](QWidget* modal) {
      auto* druck = qobject_cast<QPrintDialog*>(modal);
      QVERIFY(druck != nullptr);
      name = druck->printer()->docName();
      mitSeitenbereich = druck->testOption(QAbstractPrintDialog::PrintPageRange);
      druck->reject();
    });
    dialog_->bt_drucken->click();
    QCOMPARE(name, QStringLiteral("Arbeitsblätter Nr. 4711 bis 4712"));
    QVERIFY(!mitSeitenbereich);
    QCOMPARE(dialog_->lb_meldung->text(), QString());
  }

  // A printer with other paper and margins gets the pages of the saved files, broken at the
  // same places: the A4 page is scaled, never laid out anew.
  void druckBrichtWieDieDatei() {
    dialog_->ed_aufgaben->setValue(12);
    dialog_->ed_klasse->setValue(2);
    dialog_->cb_gw->setChecked(true);
    dialog_->cb_ps->setChecked(true);
    const QString datei = ordner_->filePath(QStringLiteral("7b.pdf"));
    QVERIFY(dialog_->speichereNach(datei));

    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(ordner_->filePath(QStringLiteral("druck.pdf")));
    drucker.setPageSize(QPageSize(QPageSize::Letter));
    drucker.setPageMargins(QMarginsF(25, 30, 20, 15), QPageLayout::Millimeter);
    QVERIFY(dialog_->drucke(drucker));
    QCOMPARE(seitenzahl(drucker.outputFileName()),
             seitenzahl(datei) + seitenzahl(loesungsPfad(datei)));
    if (const QString ohne = ohneLinuxWerkzeug(QStringLiteral("pdftotext")); !ohne.isEmpty()) {
      QSKIP(qPrintable(ohne));
    }
    const QStringList gespeichert = seitenTexte(datei) + seitenTexte(loesungsPfad(datei));
    const QStringList gedruckt = seitenTexte(drucker.outputFileName());
    QCOMPARE(gedruckt.size(), gespeichert.size());
    for (qsizetype k = 0; k < gedruckt.size(); ++k) {
      QCOMPARE(gedruckt[k], gespeichert[k]);
    }
  }

  // The class size, the paper boxes and "only the results" reach what is written; the first
  // number leaves room for the whole class.
  void klasseUndPapier() {
    dialog_->ed_klasse->setValue(3);
    QCOMPARE(dialog_->ed_klasse->minimum(), 1);
    QCOMPARE(dialog_->ed_klasse->maximum(), 60);
    QCOMPARE(dialog_->ed_nummer->maximum(), 999997);
    dialog_->cb_kompakt->setChecked(true);
    dialog_->cb_beidseitig->setChecked(true);
    dialog_->cb_nurErgebnisse->setChecked(true);
    const Auftrag auftrag = dialog_->auftrag();
    QCOMPARE(auftrag.klasse, 3);
    QCOMPARE(auftrag.satzweise, (Satzweise{true, true}));
    QVERIFY(auftrag.nurErgebnisse);

    const QString datei = ordner_->filePath(QStringLiteral("7b.pdf"));
    QVERIFY(dialog_->speichereNach(datei));
    QVERIFY(dialog_->lb_meldung->text().contains(QStringLiteral("Ergebnistabelle")));
    QCOMPARE(seitenzahl(datei), 6);  // one question: a page each, and its back for duplex
    QCOMPARE(seitenzahl(loesungsPfad(datei)), 2);
    if (const QString ohne = ohneLinuxWerkzeug(QStringLiteral("pdftotext")); !ohne.isEmpty()) {
      QSKIP(qPrintable(ohne));
    }
    const QStringList blaetter = fusszeilen(seitenTexte(datei));
    QCOMPARE(blaetter.size(), 6);
    QCOMPARE(blaetter[4], QStringLiteral("Arbeitsblatt Nr. 4713 – Seite 1 von 2"));
    const QStringList loesungen = fusszeilen(seitenTexte(loesungsPfad(datei)));
    QCOMPARE(loesungen, (QStringList{"Ergebnisse – Seite 1 von 2", "Ergebnisse – Seite 2 von 2"}));
  }

 private:
  std::unique_ptr<QTemporaryDir> ordner_;
  std::unique_ptr<ArbeitsblattDialog> dialog_;
};

QTEST_MAIN(TestArbeitsblattDialog)
#include "test_arbeitsblattdialog.moc"
