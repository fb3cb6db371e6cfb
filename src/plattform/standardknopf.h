// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QObject>

class QWidget;

// Enter in a plain window: Qt honours a button's default flag only inside dialogs. In the
// watched window, Return or keypad Enter presses the focused button if a button has the focus,
// otherwise the enabled, visible button that carries the default flag, from whatever control
// the key comes.
class Standardknopf : public QObject {
  Q_OBJECT

 public:
  explicit Standardknopf(QWidget* fenster);

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  QWidget* fenster_;
};
