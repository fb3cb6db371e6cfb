// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/passform.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {

// A title bar and borders as usual window managers draw them; it does not grow with our size.
constexpr QSize rahmenReserve(16, 48);
// A measured frame is rounded to Qt's units, which at a size like 150 % can lose a pixel.
constexpr QSize rundung(1, 1);

const QScreen* schirmVon(const QWidget* fenster) {
  if (fenster != nullptr && fenster->screen() != nullptr) {
    return fenster->screen();
  }
  return QGuiApplication::primaryScreen();
}

// The window beneath a dialog: its parent's, else the active one.
const QWidget* unterlage(const QWidget* dialog) {
  if (dialog->parentWidget() != nullptr) {
    return dialog->parentWidget()->window();
  }
  const QWidget* aktiv = QApplication::activeWindow();
  return aktiv != dialog ? aktiv : nullptr;
}

int randBreite(const QWidget* fenster) {
  const QLayout* layout = fenster->layout();
  return layout != nullptr ? layout->contentsMargins().left() + layout->contentsMargins().right()
                           : 0;
}

class Rollbereich : public QScrollArea {
 public:
  Rollbereich(QWidget* fenster, Nachgeben nachgeben, std::initializer_list<QBoxLayout*> paare)
      : QScrollArea(fenster), nachgeben_(nachgeben == Nachgeben::immer) {
    for (QBoxLayout* paar : paare) {
      paare_.append(paar);
    }
  }

  void gibNach() {
    nachgeben_ = true;
    updateGeometry();
  }

  // Stacks the pairs until the content is no wider than a window of `fensterBreite` and at
  // most `fensterHoehe` shows it, beside the scroll bar where it is taller than that; true if it
  // stacked one.
  bool stapleFuer(int fensterBreite, int fensterHoehe) {
    bool gestapelt = false;
    for (QBoxLayout* paar : paare_) {
      if (paar == nullptr || braucht(fensterHoehe) + randBreite(window()) <= fensterBreite) {
        break;
      }
      paar->setDirection(QBoxLayout::TopToBottom);
      // The content's layout would answer for the next pair with the width before this turn.
      widget()->layout()->invalidate();
      gestapelt = true;
    }
    if (gestapelt) {
      // A layout turned does not tell the layouts around it; activating the content's layout
      // asks all of them again, and the window asks this area again.
      widget()->layout()->activate();
      updateGeometry();
    }
    return gestapelt;
  }

  // The content's least width, and the scroll bar's beside it when the window cannot show all
  // of its height: the rest of the window takes what it needs first.
  int braucht(int fensterHoehe) const {
    const int rest = window()->sizeHint().height() - sizeHint().height();
    const bool rollt = widget()->sizeHint().height() + rahmen().height() > fensterHoehe - rest;
    return widget()->minimumSizeHint().width() + rahmen().width() +
           (rollt ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0);
  }

  // The content changed its mind, a message line grown or panes stacked: the window asks again.
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (objekt == widget() && ereignis->type() == QEvent::LayoutRequest) {
      updateGeometry();
    }
    return QScrollArea::eventFilter(objekt, ereignis);
  }

  // All of the content, so that a window with room for it looks as without a scroll area.
  QSize sizeHint() const override { return widget()->sizeHint() + rahmen(); }
  QSize minimumSizeHint() const override {
    return nachgeben_ ? QSize(0, 0) : widget()->minimumSizeHint() + rahmen();
  }
  // Wrapped lines grow the window as they would without a scroll area, until it gives in.
  bool hasHeightForWidth() const override { return !nachgeben_ && widget()->hasHeightForWidth(); }
  int heightForWidth(int breite) const override {
    return widget()->heightForWidth(breite - rahmen().width()) + rahmen().height();
  }

 private:
  QSize rahmen() const { return {2 * frameWidth(), 2 * frameWidth()}; }

  bool nachgeben_;
  QList<QPointer<QBoxLayout>> paare_;
};

}  // namespace

QSize rahmenUm(const QWidget* fenster) {
  if (fenster != nullptr && fenster->window()->isVisible()) {
    const QWidget* oben = fenster->window();
    const QSize gemessen = oben->frameGeometry().size() - oben->size();
    // Without a window manager there is no frame; with one, its real size.
    if (gemessen.width() > 0 || gemessen.height() > 0) {
      return gemessen + rundung;
    }
  }
  return rahmenReserve;
}

QSize freierPlatz(const QWidget* eltern) {
  const QScreen* schirm = schirmVon(eltern);
  if (schirm == nullptr) {
    return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  }
  return (schirm->availableGeometry().size() - rahmenUm(eltern)).expandedTo(QSize(1, 1));
}

QScrollArea* imRollbereich(QLayout* inhalt, QWidget* fenster, Nachgeben nachgeben,
                           std::initializer_list<QBoxLayout*> stapelbar) {
  auto* traeger = new QWidget;
  traeger->setLayout(inhalt);
  inhalt->setContentsMargins(0, 0, 0, 0);
  auto* bereich = new Rollbereich(fenster, nachgeben, stapelbar);
  bereich->setFrameShape(QFrame::NoFrame);
  bereich->setWidgetResizable(true);
  bereich->setWidget(traeger);
  bereich->setFocusPolicy(Qt::NoFocus);  // the controls inside take the keyboard, not the area
  return bereich;
}

Schirmwache::Schirmwache(QObject* eltern) : QObject(eltern) {
  qApp->installEventFilter(this);
}

bool Schirmwache::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() != QEvent::Show) {
    return false;
  }
  auto* dialog = qobject_cast<QWidget*>(objekt);
  if (dialog == nullptr || !dialog->isWindow() || dialog->windowType() != Qt::Dialog) {
    return false;
  }
  const QWidget* darunter = unterlage(dialog);
  const QScreen* schirm = schirmVon(darunter != nullptr ? darunter : dialog);
  if (schirm == nullptr) {
    return false;
  }
  const QRect frei = schirm->availableGeometry();
  const QSize hoechstens = (frei.size() - rahmenUm(darunter)).expandedTo(QSize(1, 1));
  const QSize vorher = dialog->size();
  QSize groesse = vorher.boundedTo(hoechstens);

  // Narrower than its content: panes go one above the other, and the window grows in height by
  // what they need more, as far as the screen allows.
  int mehrHoehe = 0;
  for (QScrollArea* bereich : dialog->findChildren<QScrollArea*>()) {
    if (auto* roll = dynamic_cast<Rollbereich*>(bereich)) {
      const int vorherHoehe = roll->sizeHint().height();
      if (roll->stapleFuer(groesse.width(), hoechstens.height())) {
        mehrHoehe += roll->sizeHint().height() - vorherHoehe;
      }
    }
  }
  if (mehrHoehe > 0) {
    groesse.setHeight(std::min(groesse.height() + mehrHoehe, hoechstens.height()));
    if (dialog->layout() != nullptr) {
      dialog->layout()->activate();
    }
  }
  // Still larger than the screen: the scroll areas give in.
  if (const QSize braucht = dialog->minimumSizeHint();
      braucht.width() > hoechstens.width() || braucht.height() > hoechstens.height()) {
    for (QScrollArea* bereich : dialog->findChildren<QScrollArea*>()) {
      if (auto* roll = dynamic_cast<Rollbereich*>(bereich)) {
        roll->gibNach();
      }
    }
    if (dialog->layout() != nullptr) {
      dialog->layout()->activate();
    }
  }
  if (groesse != vorher) {
    dialog->resize(groesse);
  }

  // The frame as it will stand: the position of a window is its frame's.
  QRect aussen(dialog->pos(), dialog->size() + rahmenUm(darunter));
  if (dialog->size() != vorher && !dialog->testAttribute(Qt::WA_Moved) && darunter != nullptr) {
    // Qt centred it for the size it had; centre it again for the size it got.
    aussen.moveCenter(darunter->frameGeometry().center());
  }
  const int x =
      std::clamp(aussen.x(), frei.left(), std::max(frei.left(), frei.right() + 1 - aussen.width()));
  const int y =
      std::clamp(aussen.y(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - aussen.height()));
  if (QPoint(x, y) != dialog->pos()) {
    const bool vonQt = !dialog->testAttribute(Qt::WA_Moved);
    dialog->move(x, y);
    if (vonQt) {
      dialog->setAttribute(Qt::WA_Moved, false);  // placed by us, as Qt would have, not by hand
    }
  }
  return false;
}
