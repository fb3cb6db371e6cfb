// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QTextEdit>

class QKeyEvent;
class QMimeData;

// An editable text box that survives pasting: Qt 6.4 dereferences a missing clipboard source
// when nobody owns the clipboard, so a null or empty source is refused here. Only plain text
// goes in, pasted, dropped or typed, and only so much that the box never holds more than
// `hoechstZeichen` characters, since laying out one long unbroken word costs time that grows
// with the square of its length.
class SicheresTextfeld : public QTextEdit {
  Q_OBJECT

 public:
  static constexpr int hoechstZeichen = 10000;

  explicit SicheresTextfeld(QWidget* parent = nullptr);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void keyPressEvent(QKeyEvent* event) override;
};
