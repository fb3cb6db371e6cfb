// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/verlaufstabelle.h"

#include <algorithm>

#include "protokoll/zusammenfassung.h"

namespace {

// Flattens the daily values of all areas into one sorted list and shows it to a Qt view block by
// block. zeige() fills zeilen_ and sets geholt_, the number of rows the view knows of; rowCount()
// and data() go by geholt_, and fetchMore() raises it until it reaches zeilen(). Shown and spoken
// cell texts both come from text().
constexpr int jeAbruf = 24;  // rows handed to the view at a time: a screenful of the window

// Indexed without a check, so callers keep spalte from 0 to 2, in the order of the sp constants.
const QString& kopf(int spalte) {
  static const QString koepfe[] = {QStringLiteral("Tag"), QStringLiteral("Bereich"),
                                   QStringLiteral("richtig")};
  return koepfe[spalte];
}

}  // namespace

Verlaufstabelle::Verlaufstabelle(QObject* parent) : QAbstractTableModel(parent) {}

void Verlaufstabelle::zeige(const QList<QList<Tageswert>>& verlauf) {
  beginResetModel();
  zeilen_.clear();
  // The position in the outer list becomes the row's area and later indexes bereiche(), so both
  // must have the same order.
  for (int b = 0; b < verlauf.size(); ++b) {
    for (const Tageswert& wert : verlauf[b]) {
      zeilen_.append({wert, b});
    }
  }
  // Newest day first: what the pupil looks for. Within a day the areas keep their order.
  std::stable_sort(zeilen_.begin(), zeilen_.end(),
                   [](const Zeile& a, const Zeile& b) { return a.wert.tag > b.wert.tag; });
  geholt_ = std::min(zeilen(), jeAbruf);
  endResetModel();
}

int Verlaufstabelle::rowCount(const QModelIndex& eltern) const {
  // A cell has no children, so a valid parent reports no rows.
  return eltern.isValid() ? 0 : geholt_;
}

int Verlaufstabelle::columnCount(const QModelIndex& eltern) const {
  return eltern.isValid() ? 0 : 3;
}

bool Verlaufstabelle::canFetchMore(const QModelIndex& eltern) const {
  return !eltern.isValid() && geholt_ < zeilen();
}

void Verlaufstabelle::fetchMore(const QModelIndex& eltern) {
  if (!canFetchMore(eltern)) {
    return;
  }
  const int bis = std::min(zeilen(), geholt_ + jeAbruf);
  // The last row is inclusive, and the call must come before geholt_ changes. With 60 rows, the
  // view has 24, then 48, and the last call announces 48 to 59.
  beginInsertRows({}, geholt_, bis - 1);
  geholt_ = bis;
  endInsertRows();
}

QString Verlaufstabelle::text(int zeile, int spalte) const {
  const Zeile& z = zeilen_[zeile];
  switch (spalte) {
    case spTag:
      return z.wert.tag.toString(QStringLiteral("dd.MM.yyyy"));
    case spBereich:
      return bereiche()[z.bereich].name;
    default:
      return anteilText(z.wert.richtig, z.wert.gezaehlt);
  }
}

QVariant Verlaufstabelle::data(const QModelIndex& index, int rolle) const {
  // Rows not yet fetched count as absent, even though zeilen_ holds them.
  if (!index.isValid() || index.row() >= geholt_) {
    return {};
  }
  const int spalte = index.column();
  if (rolle == Qt::DisplayRole) {
    return text(index.row(), spalte);
  }
  // The first cell, where the focus lands, reads the whole row for a screen reader.
  if (rolle == Qt::AccessibleTextRole) {
    if (spalte != spTag) {
      return kopf(spalte) + QStringLiteral(": ") + text(index.row(), spalte);
    }
    QStringList gesprochen;
    for (int s = 0; s < 3; ++s) {
      gesprochen << kopf(s) + QStringLiteral(": ") + text(index.row(), s);
    }
    return gesprochen.join(QStringLiteral(", "));
  }
  return {};
}

QVariant Verlaufstabelle::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
  if (richtung == Qt::Horizontal && rolle == Qt::DisplayRole && abschnitt >= 0 && abschnitt < 3) {
    return kopf(abschnitt);
  }
  return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
}
