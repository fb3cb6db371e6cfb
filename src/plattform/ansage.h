// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

class QMessageBox;

// Tells assistive technology at once about a change the pupil must not miss: a new question,
// the verdict, the end of the test.
inline void ansagen(QWidget* control) {
  QAccessibleEvent ereignis(control, QAccessible::Alert);
  QAccessible::updateAccessibility(&ereignis);
}

// Has a screen reader speak a text now, wherever the focus is. Qt 6.4 has no announcement on
// Linux: an alert is not passed on, and Orca does not speak a changed name or description of the
// focused control that Qt reports. What it does speak is a notification that appears. So this
// is an empty widget of no size, a notification to assistive technology, that takes the text as
// its name and appears anew for each text. It draws nothing and never takes the focus.
class Ansage : public QWidget {
  Q_OBJECT

 public:
  explicit Ansage(QWidget* parent);

  void sage(const QString& text);
};

// Has a screen reader speak `text` once, when `fenster` first becomes the active window.
void sageBeimErscheinen(QWidget* fenster, const QString& text);

// Runs a message box, its text spoken as it appears: Orca reads the focused button of a Qt
// message box, not what it says. Returns what exec() returns.
int zeigeGesprochen(QMessageBox& box);
