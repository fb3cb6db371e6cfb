// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs `handlung` and answers the question box, should one come up meanwhile: Enter, which
// presses its default button, or a click on `knopf`. Returns the question, empty if none came.
inline QString beantworte(const std::function<void()>& handlung,
                          QMessageBox::StandardButton knopf = QMessageBox::NoButton) {
  QString frage;
  QTimer waechter;
  waechter.setInterval(5);
  QObject::connect(&waechter, &QTimer::timeout, [&waechter, &frage, knopf] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || QApplication::activeWindow() != box) {
      return;
    }
    waechter.stop();
    frage = box->text();
    if (knopf == QMessageBox::NoButton) {
      QTest::keyClick(box, Qt::Key_Return);
    } else {
      box->button(knopf)->click();
    }
  });
  waechter.start();
  handlung();
  return frage;
}
