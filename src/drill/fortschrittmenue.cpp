// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/fortschrittmenue.h"

#include <QDateTime>
#include <QHash>
#include <QMessageBox>
#include <QTimer>

#include "drill/form1.h"
#include "fenster/fortschrittfenster.h"
#include "fortschritt/gewichte.h"
#include "fortschritt/schreibschlange.h"
#include "fortschritt/speicher.h"

namespace {

constexpr int sekundenProMinute = 60;
// Before the window reads, what was just answered is given this long to reach the file; a store
// that takes longer is waiting for a lock, and the window says what is missing.
constexpr int fensterWarteMs = 1000;

// Lives as long as the main window and ties the drill's record to the store. The drill hands
// every write to the queue and never waits for the disk; the window reads through a Speicher of
// its own on the same file.
class Fortschrittsband : public QObject {
 public:
  explicit Fortschrittsband(TForm1& form)
      : QObject(&form),
        form_(form),
        schlange_(new Schreibschlange(speicher_.pfad(), Schreibschlange::standardAbstandMs, this)) {
    form.mitschrift().setzeTestbeginn([this](const Testprotokoll& p) { testBeginnt(p); });
    form.mitschrift().setzeBeobachter(
        [this](const Testprotokoll& p, const Eintrag& e) { geurteilt(p, e); });
    connect(schlange_, &Schreibschlange::standGeaendert, this, &Fortschrittsband::sageNurLesend);
    // After the drill's own handler: the tick that ends a test has marked the record by then.
    connect(form.Timer1, &QTimer::timeout, this, &Fortschrittsband::nachTakt);
  }
  // The program ends: a test still running ends with it.
  ~Fortschrittsband() override { beendeTest(); }

  void oeffneFenster() {
    schlange_->versucheErneut();
    schlange_->warte(fensterWarteMs);
    FortschrittFenster fenster(speicher_, schlange_->meldung(),
                               form_.testSekunden / sekundenProMinute, &form_);
    fenster.setzeLaufenderTest(
        form_.mitschrift().protokoll().laeuft() ? schlange_->schuelerDesTests(testId_) : 0);
    const int wahl = fenster.exec();
    if (wahl == QDialog::Rejected || wahl == QDialog::Accepted) {
      return;
    }
    form_.testSekunden = fenster.minuten() * sekundenProMinute;
    form_.neuerTest();
    if (wahl == FortschrittFenster::gezieltUeben) {
      const QList<Stufe> stufen = fenster.stufen();
      // The drill's own list of enabled types, weighted by the level of each type's area.
      form_.typZiehung = [this, stufen](Zufallsquelle& zufall) {
        const QList<int> typen(form_.typen.begin() + 1, form_.typen.begin() + 1 + form_.typAnzahl);
        return gewichteterTyp(typen, gewichte(typen, stufen), zufall);
      };
      form_.mitschrift().setzeArt(Testart::gezielt);
      return;
    }
    form_.mitschrift().nachholen(fenster.zuUeben(), wahl == FortschrittFenster::fehlerheftUeben
                                                        ? Testart::fehlerheft
                                                        : Testart::fehler);
  }

 private:
  // Once, as soon as it is known: a pupil must not answer for a quarter of an hour in vain.
  void sageNurLesend() {
    const QString hinweis = schlange_->nurLesendHinweis();
    if (hinweis.isEmpty() || nurLesendGesagt_) {
      return;
    }
    nurLesendGesagt_ = true;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Fortschritt"), hinweis,
                    QMessageBox::Ok, &form_);
    box.setObjectName(QStringLiteral("NurLesendHinweis"));
    box.exec();
  }

  // A test ends when its time runs out, when the next one begins or with the program, whichever
  // comes first; the queue then copies the store.
  void beendeTest() {
    if (testId_ > 0 && !beendet_) {
      beendet_ = true;
      schlange_->beendeTest(testId_);
    }
  }

  // The question on screen at the end is heard of with the end, but a test whose last question
  // was judged just before ends without a word to the observer.
  void nachTakt() {
    if (form_.mitschrift().protokoll().zeitAbgelaufen) {
      beendeTest();
    }
  }

  void testBeginnt(const Testprotokoll& protokoll) {
    beendeTest();
    Testkopf kopf;
    kopf.beginn = QDateTime::currentDateTime();
    kopf.sekunden = protokoll.testSekunden;
    kopf.testNummer = protokoll.testNummer;
    kopf.arten = form_.arten();
    kopf.art = protokoll.art;
    testId_ = schlange_->beginneTest(kopf);
    beendet_ = false;
    geurteiltUm_.clear();
  }

  void geurteilt(const Testprotokoll& protokoll, const Eintrag& eintrag) {
    if (testId_ <= 0) {
      return;
    }
    // A question worked through step by step later is written again with the moment of its
    // verdict, not of the steps.
    QDateTime wann = geurteiltUm_.value(eintrag.nummer);
    if (eintrag.schritte.isEmpty() || !wann.isValid()) {
      wann = QDateTime::currentDateTime();
      geurteiltUm_.insert(eintrag.nummer, wann);
    }
    schlange_->speichereFrage(testId_, eintrag, wann);
    if (protokoll.zeitAbgelaufen) {
      beendeTest();
    }
  }

  TForm1& form_;
  Speicher speicher_;
  Schreibschlange* schlange_;  // a child: written out when the main window goes
  int testId_ = 0;
  bool beendet_ = false;  // the end of test testId_ is handed over
  bool nurLesendGesagt_ = false;
  QHash<int, QDateTime> geurteiltUm_;  // of the running test's questions, by number
};

}  // namespace

void erstelleFortschrittMenue(TForm1& form) {
  auto* band = new Fortschrittsband(form);
  auto* eintrag = new QAction(QStringLiteral("Fortschritt (F4)"), &form);
  eintrag->setObjectName(QStringLiteral("Fortschritt1"));
  eintrag->setShortcut(Qt::Key_F4);
  // Right after "Auswertung": the drill's menus end there, and the teachers' menu comes next.
  form.MainMenu1->addAction(eintrag);
  QObject::connect(eintrag, &QAction::triggered, band, [band] { band->oeffneFenster(); });
}
