// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/ansage.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface* zugangFuer(const QString& klasse, QObject* objekt) {
  if (klasse == QLatin1String("Ansage") && objekt != nullptr && objekt->isWidgetType()) {
    return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Notification);
  }
  return nullptr;
}

}  // namespace

Ansage::Ansage(QWidget* parent) : QWidget(parent) {
  QAccessible::installFactory(zugangFuer);  // a factory already installed is not added twice
  setObjectName(QStringLiteral("Ansage"));
  setGeometry(0, 0, 0, 0);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void Ansage::sage(const QString& text) {
  setAccessibleName(text);
  // Orca speaks a notification when it starts showing, so it goes and comes for every text,
  // the same text twice included.
  hide();
  show();
}
