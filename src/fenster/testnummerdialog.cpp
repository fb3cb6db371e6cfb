// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/testnummerdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "generation/testnummertext.h"
#include "plattform/meldungszeile.h"

// Asks for a test number and one of three lengths, and closes as accepted only once the typed text
// reads as a number. The start button reaches the overridden accept() through the button box; it
// parses the field, then either stores the result in nummer_ or shows the message line and leaves
// the dialog open. nummer() is therefore 0 until an accept has succeeded, while minuten() reads
// the radio buttons as they stand.
TestnummerDialog::TestnummerDialog(int nummer, int minuten, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TestnummerDialog"));
  setWindowTitle(QStringLiteral("Test mit Testnummer"));

  // A line edit, not a spin box: a spin box silently clamps or drops what a teacher pastes.
  ed_nummer = new QLineEdit(QString::number(nummer), this);
  ed_nummer->setObjectName(QStringLiteral("ed_nummer"));
  // Far more than six digits, because the field cuts a longer paste: at a limit of 6, 1234567
  // would become 123456 and pass as valid.
  ed_nummer->setMaxLength(40);
  ed_nummer->setAccessibleName(QStringLiteral("Testnummer"));
  ed_nummer->setAccessibleDescription(
      QStringLiteral("Dieselbe Nummer gibt allen dieselben Aufgaben, auch auf dem Arbeitsblatt"));

  auto* dauer = new QHBoxLayout;
  // All three buttons get the dialog as parent, which makes them exclude one another without a
  // button group.
  const auto knopf = [this, dauer](const char* name, int mins) {
    auto* rb = new QRadioButton(QStringLiteral("%1 Minuten").arg(mins), this);
    rb->setObjectName(QLatin1String(name));
    dauer->addWidget(rb);
    return rb;
  };
  rb_5Minuten = knopf("rb_5Minuten", 5);
  rb_10Minuten = knopf("rb_10Minuten", 10);
  rb_15Minuten = knopf("rb_15Minuten", 15);
  (minuten == 15 ? rb_15Minuten : minuten == 10 ? rb_10Minuten : rb_5Minuten)->setChecked(true);

  auto* formular = new QFormLayout;
  auto* beschriftung = new QLabel(QStringLiteral("&Testnummer:"), this);
  beschriftung->setBuddy(ed_nummer);
  formular->addRow(beschriftung, ed_nummer);
  formular->addRow(QStringLiteral("Testzeit:"), dauer);

  lb_fehler = new Meldungszeile(this);
  lb_fehler->setObjectName(QStringLiteral("lb_fehler"));
  lb_fehler->setAccessibleDescription(QStringLiteral("Warum die Nummer nicht passt"));
  lb_fehler->hide();

  auto* knoepfe = new QDialogButtonBox(this);
  bt_ok = knoepfe->addButton(QStringLiteral("Test starten"), QDialogButtonBox::AcceptRole);
  bt_ok->setObjectName(QStringLiteral("bt_ok"));
  bt_ok->setDefault(true);
  bt_abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  bt_abbrechen->setObjectName(QStringLiteral("bt_abbrechen"));
  // The pointer names the base class, but accept is virtual, so the check below runs.
  connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* spalte = new QVBoxLayout(this);
  // A message line that appears or grows makes the dialog taller rather than squeezing the rest.
  spalte->setSizeConstraint(QLayout::SetMinimumSize);
  spalte->addLayout(formular);
  spalte->addWidget(lb_fehler);
  spalte->addWidget(knoepfe);
  ed_nummer->setFocus();
  ed_nummer->selectAll();
}

// One button is checked from the constructor on, so neither 15 nor 10 means 5.
int TestnummerDialog::minuten() const {
  if (rb_15Minuten->isChecked()) {
    return 15;
  }
  return rb_10Minuten->isChecked() ? 10 : 5;
}

void TestnummerDialog::accept() {
  const std::optional<int> gelesen = leseTestnummer(ed_nummer->text());
  if (!gelesen) {
    lb_fehler->melde(QStringLiteral("„%1“ ist keine Testnummer. Eine Testnummer ist eine "
                                    "ganze Zahl von 1 bis 999 999.")
                         .arg(ed_nummer->text().trimmed()));
    lb_fehler->show();
    ed_nummer->setFocus();
    ed_nummer->selectAll();
    return;
  }
  // Stored first, because QDialog::accept() emits signals whose receivers may already ask for
  // nummer().
  nummer_ = *gelesen;
  QDialog::accept();
}
