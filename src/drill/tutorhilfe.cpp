// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/tutorhilfe.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "drill/fenster.h"
#include "drill/form1.h"
#include "fenster/schrittfenster.h"
#include "plattform/ansage.h"
#include "plattform/platziere.h"
#include "sheet/fm_loesung.h"
#include "tutor/aufgezeichnet.h"
#include "tutor/fehlerarten.h"
#include "tutor/fehlerbild.h"

namespace {

// Below the lowest control ("Lösung" ends at 297), across the window's width.
constexpr QRect hinweisOrt(48, 304, 489, 0);
constexpr int hinweisRand = 8;
// Left of "Lösung", in the free space under the verdict.
constexpr QRect schrittOrt(48, 264, 201, 33);

// Tied to the main window by two callbacks: nachUrteil sets the hint and the button after a
// verdict, urteilWeg takes them away. groessen_, frage_ and nummer_ carry the judged question over
// to a later click on the button. Fm_loesung must exist by the first verdict.
class Tutorhilfe : public QObject {
 public:
  explicit Tutorhilfe(TForm1& form) : QObject(&form), form_(form) {
    QWidget* flaeche = form.centralWidget();
    hinweis_ = platziere(new QLabel(flaeche), "lb_tutorhinweis", hinweisOrt);
    hinweis_->setWordWrap(true);
    hinweis_->setFont(form.lb_bewertung->font());
    hinweis_->setAccessibleName(QStringLiteral("Hinweis zu deinem Fehler"));
    hinweis_->hide();
    schritt_ = platziere(new QPushButton(QStringLiteral("&Schritt für Schritt"), flaeche),
                         "bt_schritte", schrittOrt);
    schritt_->setFont(form.bt_loesung->font());
    schritt_->setAccessibleDescription(
        QStringLiteral("Den Lösungsweg der letzten Aufgabe selbst Schritt für Schritt rechnen"));
    schritt_->hide();
    QWidget::setTabOrder(form.bt_loesung, schritt_);
    connect(schritt_, &QPushButton::clicked, this, [this] { oeffneSchritte(); });
    form.nachUrteil = [this](bool richtig, Real6 getippt) { return geurteilt(richtig, getippt); };
    form.urteilWeg = [this] { weg(); };
    // Works from the entry it is given and not from the last question judged; the record gets the
    // mistake's code, not its sentence.
    form.mitschrift().setzeFehlerbild([](const Eintrag& eintrag) {
      const std::optional<Fehler> fehler = fehlerIn(eintrag);
      return fehler ? fehler->code : QString();
    });
  }

 private:
  // Reads the judged question as the last entry, so it must be in the record before this is
  // called. Resetting groessen_ first leaves oeffneSchritte nothing to open after a right answer.
  QString geurteilt(bool richtig, Real6 getippt) {
    groessen_.reset();
    const QList<Eintrag>& eintraege = form_.mitschrift().protokoll().eintraege;
    if (richtig || eintraege.isEmpty()) {
      zeigeHinweis({});
      return {};
    }
    // Copied, as a new test may have replaced the record by the time the button is clicked.
    frage_ = eintraege.last().frage;
    nummer_ = eintraege.last().nummer;
    groessen_ = groessenAus(eintraege.last());
    const std::optional<Fehler> fehler =
        groessen_ ? erkenneFehler(*groessen_, getippt) : std::nullopt;
    zeigeHinweis(fehler ? fehler->satz : QString());
    // The button needs only the quantities: it shows even when no typical mistake was recognised
    // and the hint stays empty.
    schritt_->setVisible(groessen_.has_value());
    return fehler ? fehler->satz : QString();
  }

  void zeigeHinweis(const QString& satz) {
    hinweis_->setText(satz);
    hinweis_->setAccessibleDescription(satz);
    // The window's own height, as it is made: menu bar and client area down to the hint.
    const int ohne = form_.MainMenu1->sizeHint().height() + hinweisOrt.top() + hinweisRand;
    if (satz.isEmpty()) {
      hinweis_->hide();
      // Takes back only what a hint has added, so clearing twice leaves the height alone.
      if (gewachsen_) {
        form_.resize(form_.width(), ohne);
        gewachsen_ = false;
      }
    } else {
      const int hoehe = hinweis_->heightForWidth(hinweisOrt.width());
      hinweis_->setGeometry(hinweisOrt.left(), hinweisOrt.top(), hinweisOrt.width(), hoehe);
      hinweis_->show();
      // Counted from the bare height, not the current one: a hint of 32 pixels after one of 16
      // makes the window 32 taller, not 48.
      form_.resize(form_.width(), ohne + hoehe);
      gewachsen_ = true;
      ansagen(hinweis_);
    }
    Fm_loesung->setzeHinweis(satz);
  }

  void weg() {
    if (hinweis_->isVisibleTo(&form_)) {
      // Copied first, because zeigeHinweis({}) empties both the label and the solution window.
      const QString satz = hinweis_->text();
      zeigeHinweis({});
      // The worked solution still belongs to the question judged while "Lösung" stays.
      if (form_.bt_loesung->isVisibleTo(&form_)) {
        Fm_loesung->setzeHinweis(satz);
      }
    }
    // Needed even with the hint already hidden: an earlier call may have left the sentence in the
    // solution window while "Lösung" stayed.
    if (!form_.bt_loesung->isVisibleTo(&form_)) {
      Fm_loesung->setzeHinweis({});
      schritt_->hide();
    }
  }

  void oeffneSchritte() {
    if (!groessen_) {
      return;
    }
    Schrittfenster fenster(*groessen_, frage_, &form_);
    fenster.exec();
    // Kept only while the question is still in the test's record: a new test may have begun
    // while "Lösung" stayed.
    const QList<Eintrag>& eintraege = form_.mitschrift().protokoll().eintraege;
    // The number alone would not do: a new test can use it again for another question.
    const bool imTest = std::ranges::any_of(eintraege, [this](const Eintrag& e) {
      return e.nummer == nummer_ && e.frage == frage_ && e.gezaehlt();
    });
    if (fenster.folge().fertig() && imTest) {
      form_.mitschrift().schritteGeuebt(nummer_, fenster.folge().bilanz());
    }
    if (form_.bt_next->isEnabled()) {
      form_.bt_next->setFocus();
    }
  }

  TForm1& form_;
  QLabel* hinweis_ = nullptr;
  QPushButton* schritt_ = nullptr;
  std::optional<Groessen> groessen_;
  QString frage_;
  int nummer_ = 0;
  bool gewachsen_ = false;
};

}  // namespace

void erstelleTutorhilfe(TForm1& form) {
  // The form is its QObject parent and deletes it.
  new Tutorhilfe(form);
}
