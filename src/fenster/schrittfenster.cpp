// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/schrittfenster.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "plattform/ansage.h"
#include "tutor/schritte.h"

namespace {

// Two texts said one after the other as two sentences: a line of the worked solution ends in
// its value, and a screen reader would run it into the next question.
QString dannNoch(const QString& gesagt, const QString& weiter) {
  if (gesagt.isEmpty()) {
    return weiter;
  }
  const QChar letztes = gesagt.back();
  const bool satzende = letztes == u'.' || letztes == u'!' || letztes == u'?' || letztes == u':';
  return gesagt + (satzende ? QStringLiteral(" ") : QStringLiteral(". ")) + weiter;
}

}  // namespace

Schrittfenster::Schrittfenster(const Groessen& groessen, const QString& frage, QWidget* parent)
    : QDialog(parent), folge_(schritteFuer(groessen)) {
  setObjectName(QStringLiteral("Schrittfenster"));
  setWindowTitle(QStringLiteral("Schritt für Schritt"));
  auto* spalte = new QVBoxLayout(this);

  lb_frage = new QLabel(frage, this);
  lb_frage->setObjectName(QStringLiteral("lb_frage"));
  lb_frage->setWordWrap(true);
  lb_frage->setAccessibleName(QStringLiteral("Aufgabe"));
  spalte->addWidget(lb_frage);

  auto* raster = new QGridLayout;
  spalte->addLayout(raster);
  const QList<Schritt>& schritte = folge_.schritte();
  for (qsizetype i = 0; i < schritte.size(); ++i) {
    const QString name = QStringLiteral("Schritt ") + QString::number(i + 1);
    auto* frageText = new QLabel(schritte.at(i).frage, this);
    auto* feld = new QLineEdit(this);
    feld->setObjectName(QStringLiteral("ed_schritt") + QString::number(i + 1));
    feld->setAccessibleName(name);
    feld->setAccessibleDescription(schritte.at(i).frage);
    // No buddy: a screen reader would name the field by the label, and not say which step it is.
    auto* zeile = new QLabel(this);
    zeile->setWordWrap(true);
    const int reihe = static_cast<int>(i);
    raster->addWidget(frageText, reihe, 0);
    raster->addWidget(feld, reihe, 1);
    raster->addWidget(zeile, reihe, 2);
    frageText->hide();
    feld->hide();
    zeile->hide();
    feld->installEventFilter(this);
    lb_schritte.append(frageText);
    ed_schritte.append(feld);
    lb_zeilen.append(zeile);
  }
  raster->setColumnStretch(2, 1);
  // Room for the longest line from the start, so that the window neither grows nor breaks a
  // line of the worked solution in two while the pupil works.
  int breiteste = 0;
  for (const Schritt& schritt : schritte) {
    breiteste = std::max(breiteste, fontMetrics().horizontalAdvance(schritt.zeile));
  }
  raster->setColumnMinimumWidth(2, breiteste);

  lb_meldung = new QLabel(this);
  lb_meldung->setObjectName(QStringLiteral("lb_meldung"));
  lb_meldung->setWordWrap(true);
  spalte->addWidget(lb_meldung);
  lb_bilanz = new QLabel(this);
  lb_bilanz->setObjectName(QStringLiteral("lb_bilanz"));
  lb_bilanz->hide();
  spalte->addWidget(lb_bilanz);

  bt_schliessen = new QPushButton(QStringLiteral("Schließen"), this);
  bt_schliessen->setObjectName(QStringLiteral("bt_schliessen"));
  // Enter belongs to the step fields; only the end makes the button the default.
  bt_schliessen->setAutoDefault(false);
  connect(bt_schliessen, &QPushButton::clicked, this, &QDialog::accept);
  spalte->addWidget(bt_schliessen, 0, Qt::AlignRight);

  ansage_ = new Ansage(this);
  // The question first, as the window comes up; the focused field then says its step.
  sageBeimErscheinen(this, QStringLiteral("Aufgabe: ") + frage);
  zeigeSchritt();
}

bool Schrittfenster::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(ereignis)->key();
    if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) &&
        ed_schritte.contains(qobject_cast<QLineEdit*>(objekt))) {
      pruefe();
      return true;
    }
  }
  return QDialog::eventFilter(objekt, ereignis);
}

void Schrittfenster::zeigeSchritt() {
  if (folge_.fertig()) {
    zeigeEnde();
    return;
  }
  const qsizetype i = folge_.aktueller();
  lb_schritte.at(i)->show();
  QLineEdit* feld = ed_schritte.at(i);
  feld->show();
  feld->setFocus();
}

void Schrittfenster::pruefe() {
  if (folge_.fertig()) {
    return;
  }
  const qsizetype i = folge_.aktueller();
  QLineEdit* feld = ed_schritte.at(i);
  const Schrittfolge::Rueckmeldung antwort = folge_.pruefe(feld->text());
  QString gesagt = antwort.meldung;
  switch (antwort.urteil) {
    case Schrittfolge::Urteil::richtig:
      feld->setReadOnly(true);
      lb_zeilen.at(i)->setText(folge_.schritte().at(i).zeile);
      lb_zeilen.at(i)->show();
      break;
    case Schrittfolge::Urteil::aufgeloest:
      feld->setReadOnly(true);
      lb_zeilen.at(i)->setText(antwort.zeile);
      lb_zeilen.at(i)->show();
      gesagt += QStringLiteral(" So geht es: ") + antwort.zeile;
      break;
    case Schrittfolge::Urteil::falsch:
      gesagt += QStringLiteral(" Versuch es noch einmal.");
      feld->selectAll();
      break;
    case Schrittfolge::Urteil::unlesbar:
    case Schrittfolge::Urteil::ueberlauf:
    case Schrittfolge::Urteil::fertig:
      break;
  }
  lb_meldung->setText(gesagt);
  if (folge_.fertig()) {
    zeigeEnde();
    gesagt = dannNoch(gesagt, lb_bilanz->text());
  } else if (folge_.aktueller() != i) {
    zeigeSchritt();
    gesagt = dannNoch(gesagt, folge_.schritte().at(folge_.aktueller()).frage);
  }
  ansagen(lb_meldung);
  ansage_->sage(gesagt);
}

void Schrittfenster::zeigeEnde() {
  const qsizetype anzahl = folge_.schritte().size();
  for (qsizetype i = 0; i < anzahl; ++i) {
    lb_schritte.at(i)->show();
    ed_schritte.at(i)->show();
    ed_schritte.at(i)->setReadOnly(true);
    lb_zeilen.at(i)->setText(folge_.schritte().at(i).zeile);
    lb_zeilen.at(i)->show();
  }
  lb_bilanz->setText(QString::number(folge_.richtigBeimErstenVersuch()) + QStringLiteral(" von ") +
                     QString::number(anzahl) +
                     QStringLiteral(" Schritten beim ersten Versuch richtig"));
  lb_bilanz->show();
  bt_schliessen->setDefault(true);
  bt_schliessen->setFocus();
}
