// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/okbottomdlg.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "plattform/platziere.h"
#include "sheet/schrift.h"

namespace {

QCheckBox* kasten(QWidget* dialog, const char* name, const QString& text, QRect ort, bool an) {
  auto* box = platziere(new QCheckBox(text, dialog), name, ort);
  box->setChecked(an);
  return box;
}

}  // namespace

TOKBottomDlg::TOKBottomDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OKBottomDlg"));
  setWindowTitle(QStringLiteral("Aufgabentypen und Schwierigkeit"));
  setFont(schrift(QStringLiteral("MS Sans Serif"), pixel8Punkt));
  setFixedSize(313, 285);

  Bevel1 = platziere(new QFrame(this), "Bevel1", {8, 8, 297, 225});
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Bevel1->setAccessibleName(QStringLiteral("Aufgabentypen"));
  cb_pw = kasten(this, "cb_pw", QStringLiteral("Prozentwertberechnung"), {32, 24, 169, 25}, true);
  cb_gw = kasten(this, "cb_gw", QStringLiteral("Grundwertberechnung"), {32, 48, 185, 25}, false);
  cb_ps = kasten(this, "cb_ps", QStringLiteral("Prozentsatzberechnung"), {32, 72, 177, 33}, false);
  cb_ht =
      kasten(this, "cb_ht", QStringLiteral("Einbeziehung von erhöhten"), {32, 112, 161, 25}, true);
  Label1 = platziere(new QLabel(QStringLiteral("und erniedrigten Werten"), this), "Label1",
                     {52, 136, 114, 13});
  // The box's text runs on in the label below it; a screen reader hears both as the box's
  // name. No buddy: Orca would take the label, the second half alone, as the box's name.
  cb_ht->setAccessibleName(cb_ht->text() + QLatin1Char(' ') + Label1->text());
  // Liberation Sans runs a little wider than the face the layout was made for; never clip.
  Label1->resize(std::max(Label1->width(), Label1->sizeHint().width()), Label1->height());
  cb_einfach = kasten(this, "cb_einfach", QStringLiteral("nur einfach Prozentsätze"),
                      {32, 176, 177, 17}, true);
  OKBtn = platziere(new QPushButton(QStringLiteral("OK"), this), "OKBtn", {55, 252, 75, 25});
  OKBtn->setDefault(true);
  CancelBtn = platziere(new QPushButton(QStringLiteral("Abbrechen"), this), "CancelBtn",
                        {143, 252, 75, 25});

  // Esc and the close box reject the dialog already; the result is never looked at.
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  setTabOrder(OKBtn, CancelBtn);
  setTabOrder(CancelBtn, cb_einfach);
  setTabOrder(cb_einfach, cb_pw);
  setTabOrder(cb_pw, cb_gw);
  setTabOrder(cb_gw, cb_ps);
  setTabOrder(cb_ps, cb_ht);
}

void TOKBottomDlg::showEvent(QShowEvent* event) {
  // Before its first showing the dialog has no frame yet; the main window's frame, drawn by the
  // same window manager, stands in for it until the window manager has framed the dialog.
  QMargins rand = windowHandle()->frameMargins();
  if (rand.isNull() && parentWidget() != nullptr && parentWidget()->window()->windowHandle()) {
    rand = parentWidget()->window()->windowHandle()->frameMargins();
  }
  zentriere(rand);
  nachRahmenZentrieren_ = true;
  // OK comes first in the tab order, so it has the focus whenever the dialog opens.
  OKBtn->setFocus();
  QDialog::showEvent(event);
}

void TOKBottomDlg::changeEvent(QEvent* event) {
  // Now the window manager has framed the dialog: its own frame decides, once per showing, so
  // that a dialog the pupil has moved stays where it was put.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && nachRahmenZentrieren_) {
    nachRahmenZentrieren_ = false;
    zentriere(windowHandle()->frameMargins());
  }
  QDialog::changeEvent(event);
}

void TOKBottomDlg::zentriere(const QMargins& rand) {
  // Centred on the screen, not over the main window: the frame, title bar included.
  const QScreen* bildschirm = QGuiApplication::primaryScreen();
  if (bildschirm == nullptr) {
    return;
  }
  QRect rahmen = geometry().marginsAdded(rand);
  rahmen.moveCenter(bildschirm->availableGeometry().center());
  const QPoint innen = rahmen.topLeft() + QPoint(rand.left(), rand.top());
  if (innen != geometry().topLeft()) {
    windowHandle()->setPosition(innen);
  }
}
