// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>

#include "fortschritt/speicher.h"

class QThread;

// The drill's writes to the store, handed over without waiting for the disk. A thread of its
// own writes them through a Speicher of its own on the same file, in the order they came, each
// the moment it gets it: what was handed over before a kill -9 is on disk as far as the thread
// got.
//
// What cannot be written (a full disk, a file another program keeps locked, a folder that is
// not there) stays in memory, in its order, and is tried again with the next hand-over, every
// few seconds, on versucheErneut(), and once more when the queue is destroyed; only what still
// waits when the program ends is lost. A question whose test is gone from the store (its pupil
// was deleted meanwhile) can never be written; it is given up, so that it holds up nothing
// behind it.
//
// Reading goes on through the caller's own Speicher on the same file: warte() lets what was
// handed over reach the file first, and meldung() says what is missing.
//
// When a test is over, and after answers at most every few minutes, the thread copies the store
// beside itself (Speicher::sichere), each time once nothing waits: a copy never holds up an
// answer for longer than it takes, a moment even for a large store.
class Schreibschlange : public QObject {
  Q_OBJECT

 public:
  static constexpr int standardAbstandMs = 3000;
  // While answers come, a copy at most this often; the end of a test makes one anyway.
  static constexpr int sicherungsAbstandMs = 5 * 60 * 1000;

  // `abstandMs`: how long after a failed write the next try comes by itself.
  explicit Schreibschlange(QString pfad = Speicher::standardPfad(),
                           int abstandMs = standardAbstandMs, QObject* eltern = nullptr);
  // Gives what still waits one more try and waits for it, a bounded time: about as long as
  // the store waits for a lock another program holds.
  ~Schreibschlange() override;
  Schreibschlange(const Schreibschlange&) = delete;
  Schreibschlange& operator=(const Schreibschlange&) = delete;

  // A test begins. The number that stands for it in speichereFrage(): its id in the store is
  // known only once its head is written.
  int beginneTest(const Testkopf& kopf);
  // One question of the test, `zeitpunkt` being when its verdict fell.
  void speichereFrage(int test, const Eintrag& eintrag, const QDateTime& zeitpunkt);
  // The test is over (its time ran out, another began, the program ends): once what was handed
  // over before is written, other program instances no longer see it run, and the store is
  // copied.
  void beendeTest(int test);

  // The pupil the test's head was written for; 0 while it waits.
  int schuelerDesTests(int test) const;

  // Tries what waits now, not at the next turn.
  void versucheErneut();
  // Waits up to `ms` until what was handed over is written, and copied if a test ended, or a
  // write has failed and waits for its next try. True if nothing waits.
  bool warte(int ms);
  // The questions handed over and not in the file yet.
  int wartend() const;
  // Set soon after the start if the store can only be read: why no answer will be kept.
  QString nurLesendHinweis() const;
  // What the pupil should know, in German, a line for each matter: answers waiting and since
  // when and why, answers written late, answers lost, copies that fail. Empty while all goes
  // well.
  QString meldung() const;

 signals:
  // Something was written, failed or given up, or the store was copied or not.
  void standGeaendert();

 private:
  struct Lage;
  class Schreiber;

  std::shared_ptr<Lage> lage_;
  QThread* faden_ = nullptr;
  int letzterTest_ = 0;
};
