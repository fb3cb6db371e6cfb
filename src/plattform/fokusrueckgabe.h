// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QObject>

class QWidget;

// Hands the keyboard back to the window when one of its modal windows closes. A window manager
// does that by itself; a plain X server, as in kiosk set-ups, leaves the focus on the root
// window, and Enter would do nothing until the pupil clicks.
class Fokusrueckgabe : public QObject {
  Q_OBJECT

 public:
  explicit Fokusrueckgabe(QWidget* fenster);

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  QWidget* fenster_;
};
