// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/aufgabenartwahl.h"

#include <QVBoxLayout>

// Fills five boxes from an Aufgabenarten and reads them back into one, so the choice lives in the
// boxes alone, while each toggle goes out as geaendert for the owning dialog to ask again.
Aufgabenartwahl::Aufgabenartwahl(const Aufgabenarten& arten, QWidget* parent)
    : QGroupBox(QStringLiteral("Aufgabentypen"), parent) {
  auto* spalte = new QVBoxLayout(this);
  const auto kasten = [this, spalte](const char* name, const QString& text, bool an) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QLatin1String(name));
    box->setChecked(an);
    spalte->addWidget(box);
    // Connected after setChecked, so presetting a box sends no signal.
    connect(box, &QCheckBox::toggled, this, &Aufgabenartwahl::geaendert);
    return box;
  };
  cb_pw = kasten("cb_pw", QStringLiteral("Prozentwertberechnung"), arten.mitPW);
  cb_gw = kasten("cb_gw", QStringLiteral("Grundwertberechnung"), arten.mitGW);
  cb_ps = kasten("cb_ps", QStringLiteral("Prozentsatzberechnung"), arten.mitPS);
  cb_ht = kasten("cb_ht", QStringLiteral("Einbeziehung von erhöhten und erniedrigten Werten"),
                 arten.mitHT);
  cb_einfach = kasten("cb_einfach", QStringLiteral("nur einfach Prozentsätze"), arten.nurEinfach);
  spalte->addStretch();
}

// The values are matched by position, so their order must follow the fields of Aufgabenarten.
Aufgabenarten Aufgabenartwahl::arten() const {
  return {cb_pw->isChecked(), cb_gw->isChecked(), cb_ps->isChecked(), cb_ht->isChecked(),
          cb_einfach->isChecked()};
}

bool Aufgabenartwahl::etwasGewaehlt() const {
  return cb_pw->isChecked() || cb_gw->isChecked() || cb_ps->isChecked();
}

// ArbeitsblattDialog compares its message line with this text to recognise its own hint, so the
// wording must be the same on each call.
QString Aufgabenartwahl::nichtsGewaehltText() {
  return QStringLiteral(
      "Wähle mindestens eine der Berechnungen: Prozentwert, Grundwert oder Prozentsatz.");
}
