// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QAccessible>
#include <QWidget>

// Tells assistive technology at once about a change the pupil must not miss: a new question,
// the verdict, the end of the test.
inline void ansagen(QWidget* control) {
  QAccessibleEvent ereignis(control, QAccessible::Alert);
  QAccessible::updateAccessibility(&ereignis);
}
