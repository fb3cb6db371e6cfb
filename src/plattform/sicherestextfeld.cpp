// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/sicherestextfeld.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

// Takes in pasted or dropped content as plain text, cut to the room left below hoechstZeichen, and
// refuses a typed character once the field is full.
SicheresTextfeld::SicheresTextfeld(QWidget* parent) : QTextEdit(parent) {}

bool SicheresTextfeld::canInsertFromMimeData(const QMimeData* source) const {
  return source != nullptr && source->hasText() && !source->text().isEmpty();
}

void SicheresTextfeld::insertFromMimeData(const QMimeData* source) {
  if (!canInsertFromMimeData(source)) {
    return;
  }
  QTextCursor cursor = textCursor();
  // The selection is replaced, so its characters make room.
  const qsizetype frei =
      hoechstZeichen - (toPlainText().size() - (cursor.selectionEnd() - cursor.selectionStart()));
  // With a limit of 100, 98 characters of which 5 are selected leave room for 100 - (98 - 5) = 7.
  // A negative room is raised to 0, since left() returns the whole string for a length below zero.
  const QString text = source->text().left(std::max<qsizetype>(frei, 0));
  if (text.isEmpty()) {
    return;
  }
  cursor.insertText(text);
  setTextCursor(cursor);
  ensureCursorVisible();
}

void SicheresTextfeld::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Backspace or Ctrl+C carry no printable text, so they get through even when the field is full;
  // so does typing over a selection, which adds no more than it removes.
  const bool schreibt =
      !text.isEmpty() &&
      (text.front().isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
  // characterCount() counts the closing paragraph mark as well.
  if (schreibt && !textCursor().hasSelection() &&
      document()->characterCount() - 1 >= hoechstZeichen) {
    event->ignore();
    return;
  }
  QTextEdit::keyPressEvent(event);
}
