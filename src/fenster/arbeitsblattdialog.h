// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "arbeitsblatt/arbeitsblatt.h"
#include "plattform/meldungszeile.h"

class Aufgabenartwahl;
class QPrinter;

// "Arbeitsblatt": worksheets for a class with their answer keys and results table, for the
// tests with consecutive numbers from the one given; saved as PDF or printed.
class ArbeitsblattDialog : public QDialog {
  Q_OBJECT

 public:
  ArbeitsblattDialog(const Aufgabenarten& arten, int nummer, QWidget* parent = nullptr);

  Auftrag auftrag() const;
  // What "Drucken…" sends: the parts whose boxes are ticked.
  Teile druckTeile() const;
  // The sheets and, beside them, their answer keys; false with the reason shown.
  bool speichereNach(const QString& pfad);
  // The name the file dialog gave: ".pdf" added if it has no ending, and a question before
  // the worksheet or its answer key is replaced. False if nothing was saved.
  bool speichereUnter(const QString& name);
  // The chosen parts in one print job; false with the reason shown.
  bool drucke(QPrinter& drucker);

  QSpinBox* ed_aufgaben = nullptr;
  QCheckBox* cb_pw = nullptr;
  QCheckBox* cb_gw = nullptr;
  QCheckBox* cb_ps = nullptr;
  QCheckBox* cb_ht = nullptr;
  QCheckBox* cb_einfach = nullptr;
  QSpinBox* ed_nummer = nullptr;
  QSpinBox* ed_klasse = nullptr;
  QCheckBox* cb_kompakt = nullptr;
  QCheckBox* cb_beidseitig = nullptr;
  QCheckBox* cb_nurErgebnisse = nullptr;
  QCheckBox* cb_druckBlaetter = nullptr;
  QCheckBox* cb_druckLoesungen = nullptr;
  QCheckBox* cb_druckErgebnisse = nullptr;
  QPushButton* bt_speichern = nullptr;
  QPushButton* bt_drucken = nullptr;
  QPushButton* bt_schliessen = nullptr;
  Meldungszeile* lb_meldung = nullptr;

 private:
  void speichernClick();
  void druckenClick();
  void klasseGeaendert(int klasse);
  void auswahlGeaendert();

  Aufgabenartwahl* typen_ = nullptr;
};
