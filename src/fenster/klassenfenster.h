// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>

#include "klasse/klassendaten.h"
#include "klasse/uebersichtsdatei.h"
#include "plattform/meldungszeile.h"

class QPrinter;

// "Klassenübersicht": the pupils' exports chosen, read and shown as the overview's tables, each
// sortable by any column, the pupils below a chosen share right marked; saved as a PDF or
// printed as the command line writes it.
class KlassenFenster : public QDialog {
  Q_OBJECT

 public:
  explicit KlassenFenster(QWidget* parent = nullptr);

  // Reads these exports in place of the ones read before and shows them.
  void lies(const QStringList& dateien);
  // Writes the overview as a PDF; false with the reason in the message line.
  bool speichereNach(const QString& pfad);
  // As "Als PDF speichern…" does with the name chosen: ".pdf" added where it is missing, and
  // asked before a file of that name is replaced.
  bool speichereUnter(const QString& name);
  // Prints the overview's pages as the print dialog set up `drucker`; the outcome in the
  // message line.
  bool drucke(QPrinter& drucker);

  QPushButton* bt_dateien = nullptr;
  QSpinBox* ed_testnummer = nullptr;
  QSpinBox* ed_grenze = nullptr;
  QLabel* lb_stand = nullptr;
  QTabWidget* tb_tabellen = nullptr;
  Meldungszeile* lb_meldung = nullptr;
  QPushButton* bt_speichern = nullptr;
  QPushButton* bt_drucken = nullptr;
  QPushButton* bt_schliessen = nullptr;

  // The column of the pupils' table that marks, as its header says.
  static const QString anteilSpalte;

 private:
  void dateienClick();
  void zeige();
  void markiere();
  void speichernClick();
  void druckenClick();

  QStringList dateien_;
  Klassendaten klasse_;
  Uebersichtsausgabe ausgabe_;
  QTableWidget* schuelerTabelle_ = nullptr;
};
