// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/menueleiste.h"

#include <QAction>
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

}  // namespace

void richteMenueleisteEin(QMenuBar* leiste) {
  auto* stil = new AltZurLeiste(QStyleFactory::create(QApplication::style()->name()));
  stil->setParent(leiste);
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

  // Menus are windows of their own and so do not inherit the bar's font.
  for (QAction* eintrag : leiste->actions()) {
    if (QMenu* menue = eintrag->menu()) {
      menue->setFont(leiste->font());
    }
  }
}
