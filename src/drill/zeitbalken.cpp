// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/zeitbalken.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <algorithm>

namespace {

constexpr int ticksBisZumEnde = Zeitbalken::hoehe - 1;

// A progress bar to a screen reader: its value is the share of the test that has run.
class ZeitbalkenZugang : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit ZeitbalkenZugang(Zeitbalken* balken)
      : QAccessibleWidget(balken, QAccessible::ProgressBar) {}

  void* interface_cast(QAccessible::InterfaceType typ) override {
    if (typ == QAccessible::ValueInterface) {
      return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(typ);
  }

  QString text(QAccessible::Text art) const override {
    if (art == QAccessible::Value) {
      return QString::number(balken()->gelaufenProzent()) + QStringLiteral(" %");
    }
    return QAccessibleWidget::text(art);
  }

  QVariant currentValue() const override { return balken()->gelaufenProzent(); }
  void setCurrentValue(const QVariant& /*wert*/) override {}  // the clock alone moves it
  QVariant maximumValue() const override { return 100; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  Zeitbalken* balken() const { return static_cast<Zeitbalken*>(widget()); }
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
}

void Zeitbalken::setTag(int tag) {
  const int vorher = gelaufenProzent();
  tag_ = tag;
  if (gelaufenProzent() != vorher) {
    QAccessibleValueChangeEvent ereignis(this, gelaufenProzent());
    QAccessible::updateAccessibility(&ereignis);
  }
}

int Zeitbalken::gelaufenProzent() const {
  const int gelaufen = std::clamp(ticksBisZumEnde - tag_, 0, ticksBisZumEnde);
  return gelaufen * 100 / ticksBisZumEnde;
}
