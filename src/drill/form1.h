// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "drill/zeitbalken.h"
#include "generation/aufgabenarten.h"
#include "generation/frage.h"
#include "generation/zufallsquelle.h"
#include "plattform/ansage.h"
#include "protokoll/mitschrift.h"
#include "sheet/real6.h"

// The main window "Übungsprogramm zur Prozentrechnung". It owns the state of the running test;
// the generators only hand back a question text and its expected answer.
class Auswertung;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Controls and menu items.
  QTextEdit* Memo1 = nullptr;
  QLineEdit* ed_antwort = nullptr;
  QPushButton* Bt_ok = nullptr;
  QPushButton* bt_next = nullptr;
  QLabel* lb_bewertung = nullptr;
  QLabel* lb_correct = nullptr;
  QTimer* Timer1 = nullptr;
  Zeitbalken* im_zeit = nullptr;  // its Tag is the row that the next tick draws
  QLabel* lb_richtig = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* bungszeit1 = nullptr;
  QAction* N5Minuten1 = nullptr;
  QAction* N10Minuten1 = nullptr;
  QAction* N15Minuten1 = nullptr;
  QLabel* Label1 = nullptr;
  QAction* Schwierigkeitswahl1 = nullptr;
  QPushButton* bt_loesung = nullptr;
  QAction* Auswertung1 = nullptr;

  // Event handlers and the routines they call.
  void bt_nextClick();
  // Draws one of the enabled types and has its generator (see generation/fragetypen.h) make
  // the question and its worked solution.
  void erzeugeFrage();
  void fragentypen();
  void Bt_okClick();
  void FormCreate();
  void FormActivate();
  void Timer1Timer();
  void Neu1Click(QAction* sender);
  void Schwierigkeitswahl1Click();
  void bt_loesungClick();
  void neuerTest();
  // The review of the test; "Fehler üben" there starts a test that asks its mistakes first.
  void Auswertung1Click();

  // Draws the type of the next question from its source when set ("Gezielt üben"); unset, the
  // drill draws uniformly from the enabled types. Every new test unsets it.
  std::function<int(Zufallsquelle&)> typZiehung;

  // Hears of each judged answer, right after the verdict is recorded and before it is spoken;
  // what it returns is spoken after the verdict (the tutor's hint). Unset, nothing is added.
  std::function<QString(bool richtig, Real6 getippt)> nachUrteil;
  // Hears when the verdict's labels go: a new question, a new test, the end of the time.
  std::function<void()> urteilWeg;

  // Tests hand in a scripted source; the program keeps the one seeded at creation.
  void setzeZufall(std::unique_ptr<Zufallsquelle> zufall);
  Mitschrift& mitschrift() { return mitschrift_; }

  // Test state.
  QString frageText;
  Real6 sollWert;
  int frageNr = 0;
  int testSekunden = 0;
  bool beantwortet = false;
  bool mitPW = false;
  bool mitGW = false;
  bool mitPS = false;
  bool mitHT = false;
  bool nurEinfach = false;
  // The five choices above together, as the worksheets, the Moodle bank and the store take them.
  Aufgabenarten arten() const { return {mitPW, mitGW, mitPS, mitHT, nurEinfach}; }
  std::array<int, 8> typen{};  // entries 1 to 7 are used
  int typAnzahl = 0;

  // The number of a test drawn from a test number; 0 for a test drawn from the clock.
  int testNummer = 0;

  // Right answers in this test. A field, since a label carries no number of its own.
  int lb_richtigTag = 0;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void erstelleControls();
  void beschreibeFuerVorleser();
  void erstelleMenue();
  void ersteAktivierung();
  void zeigeBewertung(const QString& text, const QColor& farbe);
  void zeigeStand();
  // The verdict as a screen reader says it: "falsch! Richtig wäre: 5. 0 von 1 richtig."
  QString urteilGesprochen() const;
  void meldeUrteilWeg();

  std::unique_ptr<Zufallsquelle> zufall_;
  Mitschrift mitschrift_;
  bool aktiviert_ = false;                 // the first reset has run
  bool warAktiv_ = false;                  // the window manager has activated the window once
  QPointer<Auswertung> offeneAuswertung_;  // the review, while it is open
  Ansage* ansage_ = nullptr;               // what a screen reader speaks as it happens
  QString zusatz_;                         // spoken after the verdict, from nachUrteil
};
