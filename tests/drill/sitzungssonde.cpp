// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
//
// The real program as a pupil leaves it open at the end of the day, for test_sitzungsende: once
// its event loop runs, it answers as many questions of a test as SONDE_ANTWORTEN says, all at
// once, says "beantwortet" on a line of its own and waits, the test still running, for its end
// from outside.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "drill/fenster.h"
#include "drill/form1.h"
#include "drill/programm.h"
#include "plattform/prozessende.h"

namespace {

void antworte() {
  QTimer::singleShot(0, qApp, [] {
    const int anzahl = qEnvironmentVariableIntValue("SONDE_ANTWORTEN");
    for (int i = 0; i < anzahl; ++i) {
      Form1->bt_next->click();
      Form1->ed_antwort->setText(QString::number(i + 1));
      Form1->Bt_ok->click();
    }
    std::fputs("beantwortet\n", stdout);
    std::fflush(stdout);
  });
}

}  // namespace

// Runs as the application is made; the timer fires with the first event loop, after the window
// has been shown.
Q_COREAPP_STARTUP_FUNCTION(antworte)

// Ends as the program's own main does; on Windows a plain return hangs in Qt's clean-up.
int main(int argc, char* argv[]) {
  beendeProzess(programm(argc, argv));
}
