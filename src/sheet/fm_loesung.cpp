// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "sheet/fm_loesung.h"

#include "sheet/schrift.h"
#include "sheet/vorlesetext.h"

namespace {

constexpr int clientBreite = 427;  // 435 x 300 outside, less frame and caption
constexpr int clientHoehe = 273;
constexpr QPoint fensterOrt(96, 125);
constexpr QRect bildOrt(8, 8, Blatt::breite, Blatt::hoehe);
// On top of the sheet's lower right corner, hiding its pixels x 344 to 392, y 216 to 248.
constexpr QRect knopfOrt(352, 224, 49, 33);
constexpr int hinweisAbstand = 6;

}  // namespace

TFm_loesung::TFm_loesung(QWidget* parent)
    : QDialog(parent), Image1(erzeugeBild()), blatt_(Image1->canvas()) {
  setObjectName(QStringLiteral("Fm_loesung"));
  setWindowTitle(QStringLiteral("Lösungsweg"));
  setFont(schrift(QStringLiteral("MS Sans Serif"), pixel8Punkt));
  resize(clientBreite, clientHoehe);
  move(fensterOrt);

  Button1 = new QPushButton(QStringLiteral("ok"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(knopfOrt);
  Button1->setDefault(true);
  Button1->raise();
  connect(Button1, &QPushButton::clicked, this, &TFm_loesung::Button1Click);

  lb_hinweis = new QLabel(this);
  lb_hinweis->setObjectName(QStringLiteral("lb_hinweis"));
  lb_hinweis->setWordWrap(true);
  lb_hinweis->setAccessibleName(QStringLiteral("Hinweis zu deinem Fehler"));
  lb_hinweis->hide();

  FormCreate();
}

Bild* TFm_loesung::erzeugeBild() {
  auto* bild = new Bild(bildOrt.size(), this);
  bild->setObjectName(QStringLiteral("Image1"));
  bild->move(bildOrt.topLeft());
  bild->setAccessibleName(QStringLiteral("Lösungsblatt"));
  bild->setAccessibleDescription(QStringLiteral("Der Lösungsweg der aktuellen Aufgabe"));
  return bild;
}

// Only the font is set here; the sheet keeps its white and the cursor stays at (0, 0) until the
// first question clears the sheet.
void TFm_loesung::FormCreate() {
  Image1->canvas().setFontName(QStringLiteral("arial"));
}

void TFm_loesung::showEvent(QShowEvent* event) {
  const QString worte = blatt_.inWorten();
  if (!worte.isEmpty()) {
    Image1->setAccessibleDescription(worte);
  }
  // The sheet cannot take the focus, so a screen reader would never read its description; the
  // button has the focus when the window opens, and its description is read with it.
  Button1->setAccessibleDescription(
      worte.isEmpty()
          ? QString()
          : (lb_hinweis->isVisibleTo(this) ? lb_hinweis->text() + QLatin1Char(' ') : QString()) +
                QStringLiteral("Lösungsweg: ") + inSaetzen(worte));
  QDialog::showEvent(event);
}

void TFm_loesung::setzeHinweis(const QString& hinweis) {
  if (hinweis == lb_hinweis->text()) {
    return;  // a window without a hint keeps whatever size it has
  }
  lb_hinweis->setText(hinweis);
  lb_hinweis->setAccessibleDescription(hinweis);
  int versatz = 0;
  if (!hinweis.isEmpty()) {
    const int hoehe = lb_hinweis->heightForWidth(bildOrt.width());
    lb_hinweis->setGeometry(bildOrt.left(), bildOrt.top(), bildOrt.width(), hoehe);
    versatz = hoehe + hinweisAbstand;
  }
  lb_hinweis->setVisible(!hinweis.isEmpty());
  Image1->move(bildOrt.topLeft() + QPoint(0, versatz));
  Button1->move(knopfOrt.topLeft() + QPoint(0, versatz));
  resize(clientBreite, clientHoehe + versatz);
}

void TFm_loesung::Button1Click() {
  close();
}
