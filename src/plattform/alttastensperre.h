// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QObject>

// Keeps Alt+letter out of the text fields it watches. A combination that is no shortcut at the
// moment (Alt+L while "Lösung" is hidden) would otherwise type its letter into the answer. AltGr,
// which writes characters such as @ and €, comes without the Alt modifier on X11 and with Ctrl
// on Windows, so it still types.
class Alttastensperre : public QObject {
  Q_OBJECT

 public:
  explicit Alttastensperre(QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};
