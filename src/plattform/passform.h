// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QObject>
#include <QScrollArea>
#include <QSize>
#include <initializer_list>

class QBoxLayout;
class QLayout;
class QWidget;

// Windows that fit the screen they open on, the window manager's frame included, at every size
// of ours and at every scale of the desktop.

// What the window manager's frame takes around `fenster`'s window: measured once that window is
// shown with one, else room for a usual title bar and borders.
QSize rahmenUm(const QWidget* fenster);

// The room for a window opening over `eltern` (or on the primary screen without one), its frame
// taken off, in Qt's units.
QSize freierPlatz(const QWidget* eltern);

// How a scroll area made by imRollbereich() holds its window's size.
enum class Nachgeben {
  // As large as its content, so that the window grows with it, until the window would not fit
  // its screen: then it scrolls.
  wennZuGross,
  // As small as the window makes it; the window sets its size itself.
  immer,
};

// The layout `inhalt` on a widget of its own inside a frameless scroll area, for `fenster`'s
// layout to take in its place. The bars only appear while the window is smaller than the
// content, so on a screen large enough nothing changes. Where the content is wider than the
// window, the pairs in `stapelbar` (side by side in `inhalt`) are turned, one after the other,
// to stand one above the other, before anything scrolls.
QScrollArea* imRollbereich(QLayout* inhalt, QWidget* fenster, Nachgeben nachgeben,
                           std::initializer_list<QBoxLayout*> stapelbar = {});

// Watches every dialog of the application as it is shown: one larger than the room on its screen
// is made smaller, its panes stacked and its content scrolled as its scroll areas allow, and one
// whose frame would leave the screen is moved back onto it. A dialog that fits where Qt put it
// stays as it is.
class Schirmwache : public QObject {
  Q_OBJECT

 public:
  explicit Schirmwache(QObject* eltern);

 protected:
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};
