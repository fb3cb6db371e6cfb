// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QLabel>

// A wrapped message line of a dialog. Its minimum height is what its text needs at the width it
// has, so that a layout keeping its window at least at its minimum size makes the window taller
// for a longer message instead of squeezing the controls above it.
class Meldungszeile : public QLabel {
  Q_OBJECT

 public:
  explicit Meldungszeile(QWidget* eltern = nullptr);

  QSize minimumSizeHint() const override;

  // Shows the message and, while its window is open, has a screen reader speak it at once,
  // wherever the keyboard is.
  void melde(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* ereignis) override;

 private:
  class Ansage* ansage_ = nullptr;
};
