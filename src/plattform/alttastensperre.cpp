// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/alttastensperre.h"

#include <QKeyEvent>

// Swallows a key press that holds Alt without Ctrl and would type text: the filter returns true,
// so the watched object never receives it.
Alttastensperre::Alttastensperre(QObject* parent) : QObject(parent) {}

bool Alttastensperre::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() != QEvent::KeyPress) {
    return QObject::eventFilter(objekt, ereignis);
  }
  const auto* taste = static_cast<QKeyEvent*>(ereignis);
  const Qt::KeyboardModifiers umschalter = taste->modifiers();
  // Alt pressed alone has empty text and passes.
  return (umschalter & Qt::AltModifier) && !(umschalter & Qt::ControlModifier) &&
         !taste->text().isEmpty();
}
