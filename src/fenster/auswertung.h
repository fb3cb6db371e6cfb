// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

#include "protokoll/testprotokoll.h"
#include "sheet/bild.h"
#include "sheet/blatt.h"

class QBoxLayout;

// The window "Auswertung": every question of the test with the answer given, the right answer
// and the verdict, and the worked solution of the chosen row drawn again from its record.
class Auswertung : public QDialog {
  Q_OBJECT

 public:
  // What exec() returns when the pupil chose "Fehler üben".
  static constexpr int fehlerUeben = QDialog::Accepted + 1;

  enum Spalte {
    spNr,
    spAufgabe,
    spAntwort,
    spRichtigWaere,
    spBewertung,
    spZeit,
    spHinweis,  // the tutor's sentence about a wrong answer's mistake
    spaltenzahl
  };

  Auswertung(Testprotokoll protokoll, QWidget* parent);

  // Shows the record as it is now, keeping the chosen row: the test may end while the window
  // is open.
  void aktualisiere(Testprotokoll protokoll);

  // Hears when the chosen question was worked through step by step to the end, with its number
  // and the steps right at the first try ("3/4"). Unset, nothing is kept.
  std::function<void(int nummer, const QString& bilanz)> schritteGeuebt;

  QLabel* lb_ergebnis = nullptr;  // the score as the headline
  QLabel* lb_zusammenfassung = nullptr;
  QTableWidget* tb_aufgaben = nullptr;
  QLabel* lb_aufgabe = nullptr;
  Bild* im_loesung = nullptr;
  QPushButton* bt_fehlerUeben = nullptr;
  QPushButton* bt_schritte = nullptr;  // "Schritt für Schritt" for the chosen judged question
  QLabel* lb_tutor = nullptr;          // the sentence above the sheet, where there is one
  QPushButton* bt_schliessen = nullptr;

 protected:
  // Home and End go to the first and last question, F3 (Shift+F3) to the next (previous) one
  // that was wrong or not answered.
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  void springeZumFehler(int richtung);
  void erstelleControls();
  void fuelleZusammenfassung();
  void fuelleTabelle();
  // The hints' column as wide as its longest sentence where the table has room, and each row
  // with a sentence as high as its lines there.
  void passeHinweisAn();
  int lesbarerHinweis() const;  // the hints' column at its narrowest with wrapped lines
  int ohneHinweis() const;      // the other columns, the question's at its narrowest
  // What the table needs beside the sheet: every column, the question's at its narrowest.
  int tabelleNebenBlatt() const;
  void waehleErsteZeile();
  void pruefeFehlerUeben();
  void fehlerUebenClick();
  void zeigeLoesung(int zeile);
  void zeigeBlatt(int zeile);
  void pruefeSchritte(int zeile);
  void schritteClick();

  Testprotokoll protokoll_;
  Blatt blatt_;
  QBoxLayout* mitte_ = nullptr;  // the table beside the sheet, or above it on a small screen
  int hinweisKopf_ = 0;          // the hints' column without a sentence: its header
  int laengsterSatz_ = 0;        // the longest hint on one line
  int hinweisWunsch_ = 0;        // for the longest sentence, up to a line's length
  int hinweisBreite_ = -1;       // what the rows were last measured for
};

// The hint a screen reader hears at the end of a test.
inline const QString auswertungHinweis =
    QStringLiteral("Die Auswertung des Tests öffnest du mit F2.");
