// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "fortschritt/verlauf.h"

// The plot's values as a table, newest day first: day, area, share right. A pupil of a year
// has over a thousand rows, so the cells are made as the view asks for them and the rows are
// handed over a screenful at a time, instead of a widget item each up front.
class Verlaufstabelle : public QAbstractTableModel {
 public:
  static constexpr int spTag = 0;
  static constexpr int spBereich = 1;
  static constexpr int spRichtig = 2;

  explicit Verlaufstabelle(QObject* parent = nullptr);

  void zeige(const QList<QList<Tageswert>>& verlauf);
  // All rows, whether the view has fetched them or not.
  int zeilen() const { return static_cast<int>(zeilen_.size()); }

  int rowCount(const QModelIndex& eltern = {}) const override;
  int columnCount(const QModelIndex& eltern = {}) const override;
  QVariant data(const QModelIndex& index, int rolle) const override;
  QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;
  bool canFetchMore(const QModelIndex& eltern) const override;
  void fetchMore(const QModelIndex& eltern) override;

 private:
  QString text(int zeile, int spalte) const;

  struct Zeile {
    Tageswert wert;
    int bereich = 0;
  };
  QList<Zeile> zeilen_;
  int geholt_ = 0;
};
