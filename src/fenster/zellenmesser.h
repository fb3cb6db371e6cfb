// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QStyledItemDelegate>

// A delegate that remembers the sizes it measured. A table whose rows take the height of their
// contents measures each cell again at every layout pass, laying out its text each time; the
// size depends only on the text, the font, the column's width and what the cell shows beside
// the text, so those are the key, and the result is the one the plain delegate gives.
class Zellenmesser : public QStyledItemDelegate {
 public:
  explicit Zellenmesser(QObject* parent = nullptr);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  struct Schluessel {
    int spalte = 0;
    int breite = 0;
    int merkmale = 0;
    int ausrichtung = 0;
    QString text;
    bool operator==(const Schluessel&) const = default;
  };
  friend size_t qHash(const Schluessel& schluessel, size_t saat) {
    return qHashMulti(saat, schluessel.spalte, schluessel.breite, schluessel.merkmale,
                      schluessel.ausrichtung, schluessel.text);
  }

  // The sizes hold for one font; another forgets them all.
  mutable QFont schrift_;
  mutable QHash<Schluessel, QSize> masse_;
};
