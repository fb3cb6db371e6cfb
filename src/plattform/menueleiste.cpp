// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/menueleiste.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleFactory>

namespace {

// Qt's menu bar follows Alt alone only where the style asks for it, as the Windows style does;
// Fusion, the default without a desktop theme, does not.
class AltZurLeiste : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hinweis, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* antwort) const override {
    if (hinweis == SH_MenuBar_AltKeyNavigation) {
      return 1;
    }
    return QProxyStyle::styleHint(hinweis, option, widget, antwort);
  }
};

// Gives every menu in the bar the bar's font, also those added after the bar was set up.
class MenueSchrift : public QObject {
 public:
  explicit MenueSchrift(QMenuBar* leiste) : QObject(leiste), leiste_(leiste) {}

  void uebernimm(QAction* eintrag) const {
    if (QMenu* menue = eintrag->menu()) {
      menue->setFont(leiste_->font());
    }
  }

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (ereignis->type() == QEvent::ActionAdded || ereignis->type() == QEvent::ActionChanged) {
      uebernimm(static_cast<QActionEvent*>(ereignis)->action());
    }
    return QObject::eventFilter(objekt, ereignis);
  }

 private:
  QMenuBar* leiste_;
};

}  // namespace

void richteMenueleisteEin(QMenuBar* leiste) {
  // The window keeps the style, so that it outlives the bar and its menus.
  auto* stil = new AltZurLeiste(QStyleFactory::create(QApplication::style()->name()));
  stil->setParent(leiste->window());
  leiste->setStyle(stil);

  // F10 does what Alt alone does. Qt offers no call for the bar's keyboard mode, so the bar is
  // shown the Alt key going down and up, as it watches for it on its window.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), leiste->window());
  QObject::connect(f10, &QShortcut::activated, leiste, [leiste] {
    QWidget* fenster = leiste->window();
    QWidget* ziel = fenster->focusWidget() != nullptr ? fenster->focusWidget() : fenster;
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(ziel, &druck);
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(ziel, &los);
  });

  // An entry of the bar itself, chosen by keyboard, opens its window while the bar still holds
  // the keyboard; closing that window would hand it back to the bar, which then swallows the
  // next digit and the next Enter. So the bar lets go first, as Esc would, and the keyboard
  // returns to where it was before Alt or F10.
  QObject::connect(leiste, &QMenuBar::triggered, leiste, [leiste] {
    if (leiste->hasFocus()) {
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(leiste, &esc);
    }
  });

  // Menus are windows of their own and so do not inherit the bar's font; this holds for menus
  // added later as well.
  auto* schrift = new MenueSchrift(leiste);
  leiste->installEventFilter(schrift);
  for (QAction* eintrag : leiste->actions()) {
    schrift->uebernimm(eintrag);
  }
}
