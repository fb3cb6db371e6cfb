// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "fenster/verlaufsbild.h"
#include "fenster/verlaufstabelle.h"
#include "fortschritt/antwort.h"
#include "fortschritt/speicher.h"
#include "fortschritt/stufen.h"
#include "fortschritt/verlauf.h"

// The window "Fortschritt": a pupil's level per question area, the share right over the days,
// the past tests (each opens its review), the Fehlerheft, practice of the weak areas, the
// export and the pupils of a shared computer. What to practise it hands back through exec()
// and zuUeben(); it never starts a test itself.
class FortschrittFenster : public QDialog {
  Q_OBJECT

 public:
  // What exec() returns when the pupil chose to practise.
  static constexpr int fehlerheftUeben = QDialog::Accepted + 1;
  static constexpr int gezieltUeben = QDialog::Accepted + 2;
  static constexpr int fehlerUeben = QDialog::Accepted + 3;

  // `stoerung` says what went wrong with the store while the drill wrote to it, if anything;
  // `minuten` is the length of the current test, proposed for practice.
  FortschrittFenster(Speicher& speicher, const QString& stoerung, int minuten,
                     QWidget* parent = nullptr);

  // The questions to ask first: the Fehlerheft's, or the mistakes of a past test.
  const QList<Eintrag>& zuUeben() const;
  int minuten() const;
  // The levels per area of the chosen pupil, for the weights of "Gezielt üben".
  const QList<Stufe>& stufen() const { return stufen_; }
  // The pupil whose test is running in the drill, 0 for none: that pupil cannot be deleted
  // until the test is over, or the rest of the test would be lost.
  void setzeLaufenderTest(int schuelerId) { laufenderTest_ = schuelerId; }

  QComboBox* cb_schueler = nullptr;
  QPushButton* bt_neuerSchueler = nullptr;
  QPushButton* bt_loeschen = nullptr;
  QTableWidget* tb_stufen = nullptr;
  Verlaufsbild* im_verlauf = nullptr;
  QTableView* tb_verlauf = nullptr;
  QTableWidget* tb_tests = nullptr;
  QPushButton* bt_oeffnen = nullptr;
  QLabel* lb_empfehlung = nullptr;
  QLabel* lb_fehlerheft = nullptr;
  QLabel* lb_fehlerarten = nullptr;  // the pupil's most frequent typical mistakes
  QComboBox* cb_dauer = nullptr;
  QPushButton* bt_fehlerheft = nullptr;
  QPushButton* bt_gezielt = nullptr;
  QLabel* lb_gezielt = nullptr;
  QPushButton* bt_exportieren = nullptr;
  QPushButton* bt_schliessen = nullptr;
  QLabel* lb_meldung = nullptr;

  // Seams for tests: the same as the buttons, with the file or name given.
  bool exportiereNach(const QString& pfad);
  bool legeAn(const QString& name);

 protected:
  // Enter on a past test opens its review and goes no further.
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void erstelleControls();
  void fuelleSchueler();
  void zeigeSchueler();
  void fuelleStufen(const QList<Antwort>& antworten);
  void fuelleTests(const QHash<int, Testergebnis>& ergebnisse);
  void melde(const QString& text);
  void neuerSchuelerClick();
  void loeschenClick();
  void oeffnenClick();
  void exportierenClick();

  Speicher& speicher_;
  Verlaufstabelle* verlaufstabelle_ = nullptr;
  int bereichBreite_ = 0;       // the day table's area column: each name on two lines at most
  QLayout* koerper_ = nullptr;  // the panes inside the part that scrolls
  int laufenderTest_ = 0;
  QList<Testuebersicht> tests_;
  // The window counts the Fehlerheft from answers read without their texts; its questions are
  // read whole only when practice asks for them.
  mutable QList<Eintrag> zuUeben_;
  mutable bool heftOhneTexte_ = false;
  QList<Stufe> stufen_;
};
