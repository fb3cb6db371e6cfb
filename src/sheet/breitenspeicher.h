// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QHash>
#include <QString>

// Widths of texts measured before. The sheet writer measures the same few texts again and
// again, right before or after drawing them, and shaping is the costly part of measuring; the
// store is emptied when it is full, so that a long session does not pile them up.
class Breitenspeicher {
 public:
  explicit Breitenspeicher(qsizetype grenze) : grenze_(grenze) {}

  // The width kept for the key, or the one `messen()` gives, kept from now on.
  template <typename Messen>
  int breite(const QString& schluessel, Messen&& messen) {
    auto gemessen = breiten_.constFind(schluessel);
    if (gemessen == breiten_.constEnd()) {
      if (breiten_.size() >= grenze_) {
        breiten_.clear();
      }
      gemessen = breiten_.insert(schluessel, messen());
    }
    return *gemessen;
  }

  void leeren() { breiten_.clear(); }

 private:
  qsizetype grenze_;
  QHash<QString, int> breiten_;
};
