// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/zeitbalken.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

namespace {

// A status bar to a screen reader, whose name is the time left: Orca reads a window's status
// bar on request, and says nothing by itself while the pupil is busy with a question.
class ZeitbalkenZugang : public QAccessibleWidget {
 public:
  explicit ZeitbalkenZugang(Zeitbalken* balken)
      : QAccessibleWidget(balken, QAccessible::StatusBar) {}

  QString text(QAccessible::Text art) const override {
    if (art == QAccessible::Name) {
      return static_cast<Zeitbalken*>(widget())->zeitText();
    }
    return QAccessibleWidget::text(art);
  }
};

QAccessibleInterface* zugangFuer(const QString& klasse, QObject* objekt) {
  if (klasse == QLatin1String("Zeitbalken") && objekt != nullptr && objekt->isWidgetType()) {
    return new ZeitbalkenZugang(static_cast<Zeitbalken*>(objekt));
  }
  return nullptr;
}

}  // namespace

Zeitbalken::Zeitbalken(QWidget* parent) : Bild(QSize(breite, hoehe), parent) {
  QAccessible::installFactory(zugangFuer);  // a factory already installed is not added twice
  gemeldet_ = zeitText();
}

void Zeitbalken::setTag(int tag) {
  tag_ = tag;
  meldeZeit();
}

void Zeitbalken::setDauer(int sekunden) {
  dauer_ = sekunden;
  meldeZeit();
}

QString Zeitbalken::zeitText() const {
  // The test ends when the row reaches 0; each tick takes the length over the bar's height.
  const long long restMillis = static_cast<long long>(std::max(tag_, 0)) * dauer_ * 1000 / hoehe;
  if (restMillis <= 0) {
    return QStringLiteral("Zeit: abgelaufen");
  }
  const long long minuten = (restMillis + 59'999) / 60'000;
  return minuten == 1 ? QStringLiteral("Zeit: noch 1 Minute")
                      : QStringLiteral("Zeit: noch %1 Minuten").arg(minuten);
}

void Zeitbalken::meldeZeit() {
  const QString jetzt = zeitText();
  if (jetzt != gemeldet_) {
    gemeldet_ = jetzt;
    QAccessibleEvent ereignis(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&ereignis);
  }
}
