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
  const QString schluessel = QStringLiteral("%1\x1f%2\x1f%3\x1f%4\x1f%5\x1f")
                                 .arg(index.column())
                                 .arg(zelle.rect.width())
                                 .arg(int(zelle.features))
                                 .arg(int(zelle.displayAlignment))
                                 .arg(zelle.font.key()) +
                             zelle.text;
  const auto gefunden = masse_.constFind(schluessel);
  if (gefunden != masse_.cend()) {
    return *gefunden;
  }
  if (masse_.size() >= hoechstens) {
    masse_.clear();
  }
  const QSize mass = QStyledItemDelegate::sizeHint(option, index);
  masse_.insert(schluessel, mass);
  return mass;
}
