// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/fokusrueckgabe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

Fokusrueckgabe::Fokusrueckgabe(QWidget* fenster) : QObject(fenster), fenster_(fenster) {
  qApp->installEventFilter(this);
}

bool Fokusrueckgabe::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() != QEvent::Hide) {
    return false;
  }
  const auto* widget = qobject_cast<QWidget*>(objekt);
  if (widget == nullptr || widget == fenster_ || !widget->isWindow() || !widget->isModal() ||
      widget->parentWidget() == nullptr || widget->parentWidget()->window() != fenster_) {
    return false;
  }
  // Once the modal loop has ended and the window is gone from the screen.
  QTimer::singleShot(0, fenster_, [fenster = fenster_] {
    if (fenster->isVisible() && QApplication::activeModalWidget() == nullptr) {
      fenster->activateWindow();
    }
  });
  return false;
}
