// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "drill/fenster.h"
#include "drill/form1.h"
#include "drill/okbottomdlg.h"
#include "generation/skriptzufall.h"
#include "sheet/fm_loesung.h"

// The program's three windows, fresh for each test, with the random source scripted. The main
// window is shown and active, as after start.
class Programmfenster {
 public:
  Programmfenster() {
    erzeugeFenster();
    auto zufall = std::make_unique<SkriptZufall>();
    skript = zufall.get();
    Form1->setzeZufall(std::move(zufall));
    Form1->show();
    Form1->activateWindow();
    [[maybe_unused]] const bool aktiv = QTest::qWaitForWindowActive(Form1);
  }
  ~Programmfenster() { zerstoereFenster(); }
  Programmfenster(const Programmfenster&) = delete;
  Programmfenster& operator=(const Programmfenster&) = delete;

  SkriptZufall* skript = nullptr;
};

// Runs `waehrenddessen` once the next modal window is up, inside its own event loop. The
// callback must close that window. It waits for the window, since a button pressed by its
// mnemonic clicks only after a short animation.
inline void beiModalemFenster(std::function<void(QWidget*)> waehrenddessen) {
  auto* warten = new QTimer;
  warten->setInterval(5);
  auto versuche = std::make_shared<int>(0);
  QObject::connect(warten, &QTimer::timeout, [warten, versuche, waehrenddessen] {
    QWidget* modal = QApplication::activeModalWidget();
    const bool bereit = modal != nullptr && QApplication::activeWindow() == modal;
    if (!bereit && ++*versuche < 1000) {
      return;
    }
    warten->stop();
    warten->deleteLater();
    QVERIFY2(modal != nullptr, "no modal window came up");
    waehrenddessen(modal);
  });
  warten->start();
}

// Type 1 with 3 000 as the base and 70 %: "Wie viel sind 70 % von 3 000 ?", 2100. The leading 0
// is the type draw from the start list 1, 2.
inline const QList<int> frage2100 = {0, 2, 4, 6, 1};

inline void tippe(const QString& text) {
  Form1->ed_antwort->setText(text);
}

inline void enter() {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}
