// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/fortschrittmenue.h"

#include <QDateTime>
#include <QTime>

#include "drill/form1.h"
#include "fenster/fortschrittfenster.h"
#include "fortschritt/gewichte.h"
#include "fortschritt/speicher.h"

namespace {

constexpr int sekundenProMinute = 60;

// Lives as long as the main window and ties the drill's record to the store.
class Fortschrittsband : public QObject {
 public:
  explicit Fortschrittsband(TForm1& form) : QObject(&form), form_(form) {
    form.mitschrift().setzeTestbeginn([this](const Testprotokoll& p) { testBeginnt(p); });
    form.mitschrift().setzeBeobachter(
        [this](const Testprotokoll&, const Eintrag& e) { geurteilt(e); });
  }

  void oeffneFenster() {
    FortschrittFenster fenster(speicher_, stoerung_, form_.testSekunden / sekundenProMinute,
                               &form_);
    fenster.setzeLaufenderTest(form_.mitschrift().protokoll().laeuft() ? schuelerDesTests_ : 0);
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
  void testBeginnt(const Testprotokoll& protokoll) {
    Testkopf kopf;
    kopf.beginn = QDateTime::currentDateTime();
    kopf.sekunden = protokoll.testSekunden;
    kopf.testNummer = protokoll.testNummer;
    kopf.arten = form_.arten();
    kopf.art = protokoll.art;
    testId_ = speicher_.beginneTest(kopf);
    schuelerDesTests_ = testId_ > 0 ? speicher_.aktuellerSchueler() : 0;
    merke();
  }

  void geurteilt(const Eintrag& eintrag) {
    if (testId_ > 0) {
      speicher_.speichereFrage(testId_, eintrag, QDateTime::currentDateTime());
      merke();
    }
  }

  // The last trouble, for the window; the drill goes on regardless. What was lost stays lost,
  // so the note stays, with its time, and says so once the store takes questions again.
  void merke() {
    const QString uhrzeit = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    if (!speicher_.letzterFehler().isEmpty()) {
      stoerung_ =
          QStringLiteral("Nicht gespeichert (%1): %2").arg(uhrzeit, speicher_.letzterFehler());
      wiederGespeichert_ = false;
    } else if (!stoerung_.isEmpty() && !wiederGespeichert_) {
      stoerung_ += QStringLiteral(" Seit %1 wird wieder gespeichert.").arg(uhrzeit);
      wiederGespeichert_ = true;
    }
  }

  TForm1& form_;
  Speicher speicher_;
  int testId_ = 0;
  int schuelerDesTests_ = 0;
  QString stoerung_;
  bool wiederGespeichert_ = false;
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
