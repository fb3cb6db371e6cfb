// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/ansage.h"

#include <QAccessibleWidget>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <utility>

namespace {

QAccessibleInterface* zugangFuer(const QString& klasse, QObject* objekt) {
  if (klasse == QLatin1String("Ansage") && objekt != nullptr && objekt->isWidgetType()) {
    return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Notification);
  }
  return nullptr;
}

// Calls `dann` the first time its window becomes active.
class Aktivierungswache : public QObject {
 public:
  Aktivierungswache(QObject* eltern, std::function<void()> dann)
      : QObject(eltern), dann_(std::move(dann)) {}

  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (ereignis->type() == QEvent::WindowActivate && dann_) {
      // After the activation has reached the screen reader, not within it.
      QTimer::singleShot(0, this, std::exchange(dann_, nullptr));
    }
    return QObject::eventFilter(objekt, ereignis);
  }

 private:
  std::function<void()> dann_;
};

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

void sageBeimErscheinen(QWidget* fenster, const QString& text) {
  auto* ansage = new Ansage(fenster);
  // Said once the window is the active one: Orca passes over a notification of a window it has
  // not yet seen come up.
  fenster->installEventFilter(
      new Aktivierungswache(fenster, [ansage, text] { ansage->sage(text); }));
}

int zeigeGesprochen(QMessageBox& box) {
  sageBeimErscheinen(&box, box.text());
  return box.exec();
}
