// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/neustartwahl.h"

#include <QCheckBox>
#include <QList>

#include "drill/fenster.h"
#include "drill/form1.h"
#include "drill/lehrkraefte.h"
#include "drill/okbottomdlg.h"
#include "generation/testnummerzufall.h"

namespace {

constexpr int sekundenProMinute = 60;

// The boxes of "Aufgabentypen" in a fixed order, one character each.
QList<QCheckBox*> kaesten() {
  return {OKBottomDlg->cb_pw, OKBottomDlg->cb_gw, OKBottomDlg->cb_ps, OKBottomDlg->cb_ht,
          OKBottomDlg->cb_einfach};
}

}  // namespace

// "10011 600 4711": the boxes, the test length in seconds, the test number or 0.
QByteArray drillWahl(TForm1& form) {
  QByteArray typen;
  for (const QCheckBox* kasten : kaesten()) {
    typen += kasten->isChecked() ? '1' : '0';
  }
  // The record's number, not the form's: that one outlives the numbered test when practice
  // from the review or "Fortschritt" starts the next one.
  const Testprotokoll& protokoll = form.mitschrift().protokoll();
  const int wartend = protokoll.eintraege.isEmpty() ? protokoll.testNummer : 0;
  return typen + ' ' + QByteArray::number(form.testSekunden) + ' ' + QByteArray::number(wartend);
}

void setzeDrillWahl(TForm1& form, const QByteArray& wahl) {
  const QByteArrayList teile = wahl.split(' ');
  if (teile.size() != 3 || teile[0].size() != kaesten().size()) {
    return;
  }
  bool zahl = false;
  const int sekunden = teile[1].toInt(&zahl);
  if (!zahl || (sekunden != 5 * sekundenProMinute && sekunden != 10 * sekundenProMinute &&
                sekunden != 15 * sekundenProMinute)) {
    return;
  }
  const int nummer = teile[2].toInt(&zahl);
  if (!zahl || (nummer != 0 &&
                (nummer < Testnummerzufall::kleinste || nummer > Testnummerzufall::groesste))) {
    return;
  }
  for (const char stelle : teile[0]) {
    if (stelle != '0' && stelle != '1') {
      return;
    }
  }
  const QList<QCheckBox*> alle = kaesten();
  for (qsizetype i = 0; i < alle.size(); ++i) {
    alle[i]->setChecked(teile[0][i] == '1');
  }
  form.testSekunden = sekunden;
  if (nummer != 0) {
    starteTestMitNummer(form, nummer, sekunden / sekundenProMinute);
  } else {
    form.neuerTest();
  }
}
