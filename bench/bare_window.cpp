// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>

// What any Qt Widgets program of this size pays at start: a main window with a menu bar, a text
// box, a line edit, three buttons and two labels, laid out like the trainer's main window.
int main(int argc, char* argv[]) {
  QApplication anwendung(argc, argv);
  QMainWindow fenster;
  fenster.setWindowTitle(QStringLiteral("Vergleichsfenster"));
  QMenu* menue = fenster.menuBar()->addMenu(QStringLiteral("Neuer Test"));
  menue->addAction(QStringLiteral("5 Minuten"));
  menue->addAction(QStringLiteral("10 Minuten"));
  menue->addAction(QStringLiteral("15 Minuten"));
  fenster.menuBar()->addAction(QStringLiteral("Aufgabentypen"));

  auto* flaeche = new QWidget(&fenster);
  fenster.setCentralWidget(flaeche);
  (new QTextEdit(flaeche))->setGeometry(48, 40, 345, 113);
  (new QLineEdit(flaeche))->setGeometry(48, 184, 137, 28);
  (new QPushButton(QStringLiteral("OK"), flaeche))->setGeometry(208, 184, 89, 33);
  (new QPushButton(QStringLiteral("Start"), flaeche))->setGeometry(304, 184, 89, 33);
  (new QPushButton(QStringLiteral("Lösung"), flaeche))->setGeometry(256, 264, 89, 33);
  (new QLabel(QStringLiteral("0 von 0"), flaeche))->setGeometry(440, 40, 97, 25);
  (new QLabel(QStringLiteral("richtig"), flaeche))->setGeometry(440, 64, 97, 25);
  fenster.resize(583, 340);
  fenster.show();
  return QApplication::exec();
}
