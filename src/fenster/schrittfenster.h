// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>

#include "generation/groessen.h"
#include "tutor/schrittfolge.h"

class Ansage;
class QGridLayout;

// The window "Schritt für Schritt": the worked solution of one question asked one step at a
// time, each step in its own field. Enter judges the step with the drill's rule; a right step, or
// a second wrong try, which shows that step's line, goes on to the next. At the end the whole
// worked solution stands there with how many steps were right at the first try. It only reads
// the question: it keeps no verdict and touches no test.
class Schrittfenster : public QDialog {
  Q_OBJECT

 public:
  Schrittfenster(const Groessen& groessen, const QString& frage, QWidget* parent);

  const Schrittfolge& folge() const { return folge_; }

 protected:
  // Enter in a step field judges that step and goes no further: the dialog would take it for
  // its default button, which at the last step closes the window the pupil wants to read.
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 public:
  QLabel* lb_frage = nullptr;
  QList<QLabel*> lb_schritte;     // what each step asks
  QList<QLineEdit*> ed_schritte;  // "Schritt 1", "Schritt 2", ...
  QList<QLabel*> lb_zeilen;       // a step's line once it is done
  QLabel* lb_meldung = nullptr;   // the verdict on the last input
  QLabel* lb_bilanz = nullptr;    // "N von M Schritten beim ersten Versuch richtig"
  QPushButton* bt_schliessen = nullptr;

 private:
  void pruefe();
  void zeigeSchritt();
  void zeigeEnde();

  Schrittfolge folge_;
  Ansage* ansage_ = nullptr;
};
