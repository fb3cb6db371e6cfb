// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/standardknopf.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

// Watches the key presses of the whole application, because a filter on the window alone would
// miss keys sent to its child controls. For a plain Enter it picks a button, clicks it and
// swallows the key; any other event returns false and takes its usual way.
Standardknopf::Standardknopf(QWidget* fenster) : QObject(fenster), fenster_(fenster) {
  qApp->installEventFilter(this);
}

bool Standardknopf::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() != QEvent::KeyPress) {
    return false;
  }
  const auto* taste = static_cast<QKeyEvent*>(ereignis);
  // Keypad Enter carries KeypadModifier, so that flag is masked out; Ctrl+Enter or Shift+Enter
  // still passes through.
  if ((taste->key() != Qt::Key_Return && taste->key() != Qt::Key_Enter) ||
      (taste->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    return false;
  }
  auto* widget = qobject_cast<QWidget*>(objekt);
  // In the menu bar, reached by Alt, Enter chooses the highlighted entry.
  if (widget == nullptr || widget->window() != fenster_ || qobject_cast<QMenuBar*>(widget)) {
    return false;
  }
  auto* knopf = qobject_cast<QPushButton*>(widget);
  if (knopf == nullptr || !knopf->isEnabled()) {
    knopf = nullptr;
    for (auto* kandidat : fenster_->findChildren<QPushButton*>()) {
      if (kandidat->isDefault() && kandidat->isEnabled() && kandidat->isVisible()) {
        knopf = kandidat;
        break;
      }
    }
  }
  if (knopf == nullptr) {
    return false;
  }
  knopf->click();
  return true;
}
