// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/meldungszeile.h"

#include <QResizeEvent>
#include <algorithm>

#include "plattform/ansage.h"

// The wrapped text sets the label's minimum height from its current width, and a new width makes
// the layout ask for it again. A new message is shown first, then spoken.
Meldungszeile::Meldungszeile(QWidget* eltern) : QLabel(eltern) {
  setWordWrap(true);
}

QSize Meldungszeile::minimumSizeHint() const {
  QSize groesse = QLabel::minimumSizeHint();
  // Without a width or a text there is nothing to wrap, so the label's own hint stands.
  if (width() > 0 && !text().isEmpty()) {
    groesse.setHeight(std::max(groesse.height(), heightForWidth(width())));
  }
  return groesse;
}

void Meldungszeile::melde(const QString& text) {
  setText(text);
  if (text.isEmpty() || !window()->isVisible()) {
    return;
  }
  if (ansage_ == nullptr) {
    ansage_ = new Ansage(window());
  }
  ansage_->sage(text);
}

void Meldungszeile::resizeEvent(QResizeEvent* ereignis) {
  QLabel::resizeEvent(ereignis);
  // Narrower, the text takes more lines: the layout asks again.
  if (ereignis->size().width() != ereignis->oldSize().width()) {
    updateGeometry();
  }
}
