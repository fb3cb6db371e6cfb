// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/schreibschlange.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QTime>
#include <QWaitCondition>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <optional>

#include "datei/konsole.h"

namespace {

// Once the queue is destroyed, no write begins after this; one under way ends by itself, at
// the latest when the store gives up waiting for a lock (five seconds).
constexpr int schlussFristMs = 2000;
// Far beyond both together; reached only if the disk itself hangs.
constexpr int schlussGrenzeMs = 15000;

struct Auftrag {
  int test = 0;
  std::optional<Testkopf> kopf;  // the test's head; without one, a question of the test
  bool ende = false;             // neither: the test is over
  Eintrag eintrag;
  QDateTime zeitpunkt;
  bool verspaetet = false;  // counted among those not written at once

  bool istFrage() const { return !kopf && !ende; }
};

QString uhrzeit(const QTime& zeit) {
  return zeit.toString(QStringLiteral("HH:mm"));
}

QString antworten(int anzahl) {
  return anzahl == 1 ? QStringLiteral("Eine Antwort") : QStringLiteral("%1 Antworten").arg(anzahl);
}

}  // namespace

struct Schreibschlange::Lage {
  QString pfad;
  int abstandMs = standardAbstandMs;

  QMutex mutex;
  QWaitCondition arbeit;       // the writer waits for work, a try or the end
  QWaitCondition fortschritt;  // warte() waits for the writer
  std::deque<Auftrag> schlange;
  Schreibschlange* melder = nullptr;  // gone once the queue is being destroyed
  bool schreibt = false;              // the front one is in the writer's hands
  bool jetzt = false;                 // try at once, not at the next turn
  QDeadlineTimer naechsterVersuch;
  bool schluss = false;
  QDeadlineTimer schlussFrist;

  // A write failed and what waits is kept: since when, the last reason, how many answers.
  bool stau = false;
  QTime stauSeit;
  QString stauGrund;
  int stauAntworten = 0;
  // The last such time, once all was written after all.
  int nachgetragen = 0;
  QTime nachgetragenSeit;
  QTime nachgetragenBis;
  QString nachgetragenGrund;
  // Answers given up since a time, and when writing worked again after that.
  int verloren = 0;
  QTime verlorenSeit;
  QTime wiederSeit;
  QString verlorenGrund;
  // The pupil each test was written for, by the numbers beginneTest() gave.
  QHash<int, int> schuelerJeTest;
  // Why nothing will be kept, if the store can only be read.
  QString nurLesendHinweis;
  // A test ended: the store is copied once nothing waits; `sichert` while that goes on.
  bool sicherungFaellig = false;
  bool sichert = false;
  // Copying failed since then, and why; cleared by a copy that works.
  QTime sicherungGescheitertSeit;
  QString sicherungGrund;

  int fragenInSchlange() const {
    return static_cast<int>(std::ranges::count_if(schlange, &Auftrag::istFrage));
  }
};

// Runs in the queue's thread and owns the Speicher it writes through, from start to end.
class Schreibschlange::Schreiber {
 public:
  explicit Schreiber(std::shared_ptr<Lage> lage) : lage_(std::move(lage)), speicher_(lage_->pfad) {}

  void laufe();

 private:
  enum class Ergebnis { geschrieben, gescheitert, aufgegeben, erledigt };
  struct Test {
    int id = 0;
    int schueler = 0;
    bool weg = false;
  };

  Ergebnis schreibe(const Auftrag& auftrag, QString& grund);
  bool istWeg(const Test& test);
  void verbuche(Ergebnis ergebnis, const QString& grund);
  bool sicherungJetzt() const;
  void sichere(QMutexLocker<QMutex>& sperre);

  std::shared_ptr<Lage> lage_;
  Speicher speicher_;
  QHash<int, Test> tests_;  // by the numbers beginneTest() gave
  int letzterKopf_ = 0;     // the number of the test whose head was written last
  bool geschriebenSeitSicherung_ = false;
  QDeadlineTimer naechsteSicherung_{sicherungsAbstandMs};
};

void Schreibschlange::Schreiber::laufe() {
  Lage& lage = *lage_;
  // Opened at once rather than at the first answer: a store that cannot be written is told
  // before the pupil works for nothing, and the check on opening is not made on a click.
  speicher_.aktuellerSchueler();
  QMutexLocker sperre(&lage.mutex);
  if (speicher_.nurLesend()) {
    lage.nurLesendHinweis = speicher_.hinweis();
    if (lage.melder != nullptr) {
      QMetaObject::invokeMethod(lage.melder, &Schreibschlange::standGeaendert,
                                Qt::QueuedConnection);
    }
  }
  for (;;) {
    if (lage.schluss && (lage.schlange.empty() || lage.schlussFrist.hasExpired())) {
      // The test that ended with the program is copied too.
      if (lage.schlange.empty() && sicherungJetzt()) {
        sichere(sperre);
      }
      return;
    }
    const bool warten =
        lage.schlange.empty() || (lage.stau && !lage.jetzt && !lage.naechsterVersuch.hasExpired());
    if (warten) {
      if (lage.schlange.empty() && sicherungJetzt()) {
        sichere(sperre);
        continue;
      }
      lage.arbeit.wait(&lage.mutex, lage.schlange.empty() ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                          : lage.naechsterVersuch);
      continue;
    }
    lage.jetzt = false;
    lage.schreibt = true;
    const Auftrag auftrag = lage.schlange.front();
    sperre.unlock();
    QString grund;
    const Ergebnis ergebnis = schreibe(auftrag, grund);
    sperre.relock();
    lage.schreibt = false;
    verbuche(ergebnis, grund);
    // Set in the same breath as the order goes, so that warte() sees the one or the other.
    lage.sicherungFaellig = lage.sicherungFaellig || auftrag.ende;
    // Once one is written, the rest follows at once, not at the next turn.
    lage.jetzt = lage.jetzt || ergebnis != Ergebnis::gescheitert;
    lage.fortschritt.wakeAll();
    if (lage.melder != nullptr) {
      QMetaObject::invokeMethod(lage.melder, &Schreibschlange::standGeaendert,
                                Qt::QueuedConnection);
    }
    // At the end there is one more try, not a second one.
    if (ergebnis == Ergebnis::gescheitert && lage.schluss) {
      return;
    }
  }
}

Schreibschlange::Schreiber::Ergebnis Schreibschlange::Schreiber::schreibe(const Auftrag& auftrag,
                                                                          QString& grund) {
  if (auftrag.ende) {
    // Only the test begun last has its mark in the store.
    if (auftrag.test == letzterKopf_) {
      speicher_.beendeTest();
    }
    return Ergebnis::erledigt;
  }
  if (auftrag.kopf) {
    // The pupil the test goes to, to find out later whether the test is still there.
    const int schueler = speicher_.aktuellerSchueler();
    const int id = schueler == 0 ? 0 : speicher_.beginneTest(*auftrag.kopf);
    if (id == 0) {
      grund = speicher_.letzterGrund();
      return Ergebnis::gescheitert;
    }
    tests_.insert(auftrag.test, {id, schueler, false});
    letzterKopf_ = auftrag.test;
    geschriebenSeitSicherung_ = true;
    const QMutexLocker sperre(&lage_->mutex);
    lage_->schuelerJeTest.insert(auftrag.test, schueler);
    return Ergebnis::geschrieben;
  }
  const QString wegGrund = QStringLiteral("Der Schüler des laufenden Tests wurde gelöscht.");
  // A test's head comes before its questions and is never given up, so it is known here
  // unless the number was never given.
  const auto test = tests_.find(auftrag.test);
  if (test == tests_.end() || test->weg) {
    grund = test == tests_.end() ? QStringLiteral("Den Test gibt es nicht.") : wegGrund;
    return Ergebnis::aufgegeben;
  }
  if (speicher_.speichereFrage(test->id, auftrag.eintrag, auftrag.zeitpunkt)) {
    geschriebenSeitSicherung_ = true;
    return Ergebnis::geschrieben;
  }
  grund = speicher_.letzterGrund();
  if (istWeg(*test)) {
    test->weg = true;
    grund = wegGrund;
    return Ergebnis::aufgegeben;
  }
  return Ergebnis::gescheitert;
}

// Only a test the store lists no more is gone; one it cannot list now may come back.
bool Schreibschlange::Schreiber::istWeg(const Test& test) {
  const QList<Testuebersicht> liste = speicher_.tests(test.schueler);
  return speicher_.letzterFehler().isEmpty() &&
         std::ranges::none_of(liste, [&test](const Testuebersicht& t) { return t.id == test.id; });
}

void Schreibschlange::Schreiber::verbuche(Ergebnis ergebnis, const QString& grund) {
  Lage& lage = *lage_;
  const QTime jetzt = QTime::currentTime();
  if (ergebnis == Ergebnis::gescheitert) {
    if (!lage.stau) {
      lage.stau = true;
      lage.stauSeit = jetzt;
      lage.stauAntworten = 0;
      lage.nachgetragen = 0;
    }
    lage.stauGrund = grund;
    for (Auftrag& auftrag : lage.schlange) {
      if (auftrag.istFrage() && !auftrag.verspaetet) {
        auftrag.verspaetet = true;
        ++lage.stauAntworten;
      }
    }
    lage.naechsterVersuch = QDeadlineTimer(lage.abstandMs);
    return;
  }
  const bool verspaetet = lage.schlange.front().verspaetet;
  lage.schlange.pop_front();
  if (ergebnis == Ergebnis::geschrieben) {
    if (lage.verloren > 0 && !lage.wiederSeit.isValid()) {
      lage.wiederSeit = jetzt;
    }
  } else if (ergebnis == Ergebnis::aufgegeben) {
    if (lage.verloren == 0 || lage.wiederSeit.isValid()) {
      lage.verloren = 0;
      lage.verlorenSeit = jetzt;
      lage.wiederSeit = QTime();
    }
    ++lage.verloren;
    lage.verlorenGrund = grund;
    if (verspaetet) {
      --lage.stauAntworten;
    }
  }
  if (lage.stau && lage.schlange.empty()) {
    lage.stau = false;
    lage.nachgetragen = lage.stauAntworten;
    lage.nachgetragenSeit = lage.stauSeit;
    lage.nachgetragenBis = jetzt;
    lage.nachgetragenGrund = lage.stauGrund;
  }
}

bool Schreibschlange::Schreiber::sicherungJetzt() const {
  return lage_->sicherungFaellig || (geschriebenSeitSicherung_ && naechsteSicherung_.hasExpired());
}

void Schreibschlange::Schreiber::sichere(QMutexLocker<QMutex>& sperre) {
  Lage& lage = *lage_;
  lage.sicherungFaellig = false;
  lage.sichert = true;
  sperre.unlock();
  const bool gesichert = speicher_.sichere();
  const QString grund = speicher_.letzterGrund();
  sperre.relock();
  lage.sichert = false;
  // A copy that failed is tried again at the next end of a test or after the next answers
  // some minutes on, not at once: a full disk stays full for a while.
  geschriebenSeitSicherung_ = false;
  naechsteSicherung_ = QDeadlineTimer(sicherungsAbstandMs);
  if (gesichert) {
    lage.sicherungGescheitertSeit = QTime();
  } else {
    if (!lage.sicherungGescheitertSeit.isValid()) {
      lage.sicherungGescheitertSeit = QTime::currentTime();
    }
    lage.sicherungGrund = grund;
  }
  lage.fortschritt.wakeAll();
  if (lage.melder != nullptr) {
    QMetaObject::invokeMethod(lage.melder, &Schreibschlange::standGeaendert, Qt::QueuedConnection);
  }
}

Schreibschlange::Schreibschlange(QString pfad, int abstandMs, QObject* eltern)
    : QObject(eltern), lage_(std::make_shared<Lage>()) {
  lage_->pfad = std::move(pfad);
  lage_->abstandMs = abstandMs;
  lage_->melder = this;
  // The Speicher is made, used and destroyed in the thread: its connection belongs there.
  faden_ = QThread::create([lage = lage_] { Schreiber(lage).laufe(); });
  faden_->setObjectName(QStringLiteral("Schreibschlange"));
  faden_->start();
}

Schreibschlange::~Schreibschlange() {
  {
    const QMutexLocker sperre(&lage_->mutex);
    lage_->melder = nullptr;
    lage_->schluss = true;
    lage_->jetzt = true;
    lage_->schlussFrist = QDeadlineTimer(schlussFristMs);
    lage_->arbeit.wakeAll();
  }
  const bool beendet = faden_->wait(QDeadlineTimer(schlussGrenzeMs));
  if (beendet) {
    delete faden_;
  }
  // The window is gone: what could not be written after all is said where a user still sees
  // it. Qt's own warnings are kept from users, so not through qWarning.
  const int verloren = wartend();
  if (verloren > 0) {
    const QMutexLocker sperre(&lage_->mutex);
    const QString grund = lage_->stauGrund.isEmpty() ? QStringLiteral("Das Programm endete vorher.")
                                                     : lage_->stauGrund;
    schreibeText(stderr, verloren == 1
                             ? QStringLiteral("prozenttrainer: Eine Antwort ließ sich nicht mehr "
                                              "speichern: %1\n")
                                   .arg(grund)
                             : QStringLiteral("prozenttrainer: %1 Antworten ließen sich nicht "
                                              "mehr speichern: %2\n")
                                   .arg(verloren)
                                   .arg(grund));
  }
  // Destroying a running thread would end the program at once; this one shares nothing with
  // the queue but the state it keeps alive itself.
  if (!beendet) {
    schreibeText(stderr, QStringLiteral("prozenttrainer: Der Fortschritt wird noch geschrieben; "
                                        "das Programm wartet nicht länger.\n"));
  }
}

int Schreibschlange::beginneTest(const Testkopf& kopf) {
  Auftrag auftrag;
  auftrag.test = ++letzterTest_;
  auftrag.kopf = kopf;
  if (!auftrag.kopf->beginn.isValid()) {
    auftrag.kopf->beginn = QDateTime::currentDateTime();
  }
  const QMutexLocker sperre(&lage_->mutex);
  lage_->schlange.push_back(std::move(auftrag));
  lage_->jetzt = true;
  lage_->arbeit.wakeAll();
  return letzterTest_;
}

int Schreibschlange::schuelerDesTests(int test) const {
  const QMutexLocker sperre(&lage_->mutex);
  return lage_->schuelerJeTest.value(test);
}

void Schreibschlange::speichereFrage(int test, const Eintrag& eintrag, const QDateTime& zeitpunkt) {
  Auftrag auftrag;
  auftrag.test = test;
  auftrag.eintrag = eintrag;
  auftrag.zeitpunkt = zeitpunkt.isValid() ? zeitpunkt : QDateTime::currentDateTime();
  const QMutexLocker sperre(&lage_->mutex);
  if (lage_->stau) {
    auftrag.verspaetet = true;
    ++lage_->stauAntworten;
  }
  lage_->schlange.push_back(std::move(auftrag));
  lage_->jetzt = true;
  lage_->arbeit.wakeAll();
}

void Schreibschlange::beendeTest(int test) {
  Auftrag auftrag;
  auftrag.test = test;
  auftrag.ende = true;
  const QMutexLocker sperre(&lage_->mutex);
  lage_->schlange.push_back(std::move(auftrag));
  lage_->jetzt = true;
  lage_->arbeit.wakeAll();
}

void Schreibschlange::versucheErneut() {
  const QMutexLocker sperre(&lage_->mutex);
  lage_->jetzt = true;
  lage_->arbeit.wakeAll();
}

bool Schreibschlange::warte(int ms) {
  const QDeadlineTimer frist(ms);
  QMutexLocker sperre(&lage_->mutex);
  const auto haengt = [this] { return lage_->stau && !lage_->schreibt && !lage_->jetzt; };
  const auto fertig = [this] {
    return lage_->schlange.empty() && !lage_->sicherungFaellig && !lage_->sichert;
  };
  while (!fertig() && !haengt()) {
    if (!lage_->fortschritt.wait(&lage_->mutex, frist)) {
      break;
    }
  }
  return lage_->schlange.empty();
}

QString Schreibschlange::nurLesendHinweis() const {
  const QMutexLocker sperre(&lage_->mutex);
  return lage_->nurLesendHinweis;
}

int Schreibschlange::wartend() const {
  const QMutexLocker sperre(&lage_->mutex);
  return lage_->fragenInSchlange();
}

QString Schreibschlange::meldung() const {
  const QMutexLocker sperre(&lage_->mutex);
  const Lage& lage = *lage_;
  QStringList zeilen;
  if (lage.verloren > 0) {
    QString zeile =
        QStringLiteral("%1 seit %2 nicht gespeichert: %3")
            .arg(antworten(lage.verloren), uhrzeit(lage.verlorenSeit), lage.verlorenGrund);
    if (lage.wiederSeit.isValid()) {
      zeile += QStringLiteral(" Seit %1 wird wieder gespeichert.").arg(uhrzeit(lage.wiederSeit));
    }
    zeilen << zeile;
  }
  const int offen = lage.fragenInSchlange();
  if (lage.stau) {
    zeilen << (offen > 0 ? QStringLiteral("%1 seit %2 nicht gespeichert: %3").arg(antworten(offen))
                         : QStringLiteral("Seit %2 lässt sich nichts speichern: %3"))
                      .arg(uhrzeit(lage.stauSeit), lage.stauGrund) +
                  QStringLiteral(
                      " Das Programm trägt %1 nach, sobald es wieder geht; bis dahin "
                      "sollte es nicht beendet werden.")
                      .arg(offen > 0 ? QStringLiteral("sie") : QStringLiteral("die Antworten"));
  } else if (lage.nachgetragen > 0) {
    const QString seit = uhrzeit(lage.nachgetragenSeit);
    const QString bis = uhrzeit(lage.nachgetragenBis);
    zeilen << (lage.nachgetragen == 1
                   ? QStringLiteral("Eine Antwort ab %1 ließ sich nicht gleich speichern: %2 Seit "
                                    "%3 wird wieder gespeichert, und sie ist nachgetragen.")
                         .arg(seit, lage.nachgetragenGrund, bis)
                   : QStringLiteral("%1 Antworten ab %2 ließen sich nicht gleich speichern: %3 "
                                    "Seit %4 wird wieder gespeichert, und sie sind nachgetragen.")
                         .arg(QString::number(lage.nachgetragen), seit, lage.nachgetragenGrund,
                              bis));
  }
  if (lage.sicherungGescheitertSeit.isValid()) {
    zeilen << QStringLiteral(
                  "Seit %1 lässt sich keine Sicherungskopie des Fortschritts anlegen: %2")
                  .arg(uhrzeit(lage.sicherungGescheitertSeit), lage.sicherungGrund);
  }
  if (!lage.stau && offen > 0) {
    zeilen << (offen == 1
                   ? QStringLiteral("Eine Antwort wird gerade noch gespeichert.")
                   : QStringLiteral("%1 Antworten werden gerade noch gespeichert.").arg(offen));
  }
  return zeilen.join(u'\n');
}
