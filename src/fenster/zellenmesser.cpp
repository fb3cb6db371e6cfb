// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/zellenmesser.h"

namespace {

// Enough for every cell of a long history at a few widths; past it, measuring starts afresh.
constexpr qsizetype hoechstens = 8192;

}  // namespace

Zellenmesser::Zellenmesser(QObject* parent) : QStyledItemDelegate(parent) {}

QSize Zellenmesser::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem zelle = option;
  initStyleOption(&zelle, index);
  // Cells with a picture, a check box or a size of their own are measured every time.
  if (!zelle.icon.isNull() || (zelle.features & QStyleOptionViewItem::HasCheckIndicator) ||
      index.data(Qt::SizeHintRole).isValid()) {
    return QStyledItemDelegate::sizeHint(option, index);
  }
  if (zelle.font != schrift_ || masse_.size() >= hoechstens) {
    masse_.clear();
    schrift_ = zelle.font;
  }
  Schluessel schluessel{index.column(), zelle.rect.width(), int(zelle.features),
                        int(zelle.displayAlignment), std::move(zelle.text)};
  const auto gefunden = masse_.constFind(schluessel);
  if (gefunden != masse_.cend()) {
    return *gefunden;
  }
  const QSize mass = QStyledItemDelegate::sizeHint(option, index);
  masse_.insert(std::move(schluessel), mass);
  return mass;
}
