// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/seitenfund.h"

#include <algorithm>

#include "fortschritt/antwort.h"
#include "fortschritt/frageformat.h"
#include "fortschritt/pruefsumme.h"
#include "fortschritt/seitenleser.h"

namespace speicherintern {

namespace {

const QString einstellungSchueler = QStringLiteral("schueler");

bool istNull(const QVariant& wert) {
  return !wert.isValid();
}

bool istZahl(const QVariant& wert) {
  return wert.typeId() == QMetaType::LongLong;
}

bool istText(const QVariant& wert) {
  return wert.typeId() == QMetaType::QString && !wert.isNull();
}

bool istBlob(const QVariant& wert) {
  return wert.typeId() == QMetaType::QByteArray;
}

}  // namespace

bool istSchuelerZeile(const QVariantList& zeile) {
  return zeile.size() == 2 && istZahl(zeile[0]) && zeile[0].toLongLong() > 0 && istText(zeile[1]);
}

bool istTestZeile(const QVariantList& zeile) {
  constexpr qsizetype spalten = 8;
  return zeile.size() == spalten && std::all_of(zeile.cbegin(), zeile.cend(), istZahl) &&
         zeile[0].toLongLong() > 0;
}

std::optional<QVariantList> frageZeile(const QVariantList& werte) {
  constexpr qsizetype ohneTutor = 4;
  constexpr qsizetype mitTutor = 6;
  if (werte.size() < ohneTutor || werte.size() > mitTutor + 1 || !istZahl(werte[0]) ||
      !istZahl(werte[1]) || !istZahl(werte[2]) || !istBlob(werte[3])) {
    return std::nullopt;
  }
  for (qsizetype i = ohneTutor; i < werte.size(); ++i) {
    if (i < mitTutor ? !istText(werte[i]) : !istZahl(werte[i])) {
      return std::nullopt;
    }
  }
  // A row that no longer matches its checksum is damaged, however well it decodes.
  Antwort antwort;
  if ((werte.size() > mitTutor && !pruefsummeStimmt(werte)) ||
      !entpackeFrage(werte[3].toByteArray(), antwort, Lesart::zumZaehlen)) {
    return std::nullopt;
  }
  QVariantList zeile = werte.first(ohneTutor);
  for (qsizetype i = ohneTutor; i < mitTutor; ++i) {
    // Never a null string: bound as NULL, it would not fit the column.
    const QString text = i < werte.size() ? werte[i].toString() : QString();
    zeile.append(text.isNull() ? QStringLiteral("") : text);
  }
  return zeile;
}

namespace {

template <typename Schluessel>
void nimm(QMap<Schluessel, Seitenzeile>& ziel, const Schluessel& schluessel, Seitenzeile zeile) {
  const auto da = ziel.constFind(schluessel);
  if (da == ziel.cend() || (zeile.imBaum && !da->imBaum)) {
    ziel.insert(schluessel, std::move(zeile));
  }
}

// Takes the rows of ours on one page into `fund`; whether there was a question.
bool nimmSeite(const Seiteninhalt& inhalt, int seite, const QString& baum, Seitenfund& fund) {
  bool unsere = false;
  // A page of no known b-tree may hold rows of any table; one of a tree only that tree's.
  const auto zeile = [&](const char* tabelle, QVariantList werte) {
    return Seitenzeile{std::move(werte), seite, baum == QLatin1String(tabelle)};
  };
  const auto passt = [&baum](const char* tabelle) {
    return baum.isEmpty() || baum == QLatin1String(tabelle);
  };
  const bool tabelle = inhalt.art == Seitenart::tabelleBlatt;
  for (const Datensatz& satz : inhalt.saetze) {
    const QVariantList& w = satz.werte;
    if (tabelle) {
      // A rowid table keeps its INTEGER PRIMARY KEY as the rowid and NULL in the record.
      if (satz.rowid <= 0 || w.isEmpty() || !istNull(w[0])) {
        continue;
      }
      QVariantList werte = w;
      werte[0] = satz.rowid;
      if (istSchuelerZeile(werte) && passt("schueler")) {
        nimm(fund.schueler, satz.rowid, zeile("schueler", std::move(werte)));
      } else if (istTestZeile(werte) && passt("test")) {
        nimm(fund.tests, satz.rowid, zeile("test", std::move(werte)));
      }
      continue;
    }
    if (std::optional<QVariantList> frage = passt("frage") ? frageZeile(w) : std::nullopt) {
      const std::pair schluessel{w[0].toLongLong(), w[1].toLongLong()};
      nimm(fund.fragen, schluessel, zeile("frage", std::move(*frage)));
      unsere = true;
    } else if (w.size() == 2 && istZahl(w[0]) && istZahl(w[1]) && passt("test_schueler")) {
      fund.testSchueler.insert(w[1].toLongLong(), w[0].toLongLong());
    } else if (w.size() == 2 && istText(w[0]) && istZahl(w[1])) {
      // The index of names and the settings hold rows of the same shape; off their trees, a
      // setting is known by its key.
      const bool einstellung = baum == QLatin1String("einstellung") ||
                               (baum.isEmpty() && w[0].toString() == einstellungSchueler);
      if (einstellung && w[0].toString() == einstellungSchueler) {
        Seitenzeile gefunden = zeile("einstellung", {w[1]});
        if (!fund.aktueller || (gefunden.imBaum && !fund.aktueller->imBaum)) {
          fund.aktueller = std::move(gefunden);
        }
      } else if (!einstellung && passt("sqlite_autoindex_schueler_1")) {
        nimm(fund.namen, w[1].toLongLong(), zeile("sqlite_autoindex_schueler_1", {w[1], w[0]}));
      }
    }
  }
  return unsere;
}

// Reads the pages in order; with `bisZumErsten`, only until the first question.
Seitenfund durchsuche(const QString& pfad, bool bisZumErsten) {
  Seitenfund fund;
  Seitenleser leser;
  if (!leser.oeffne(pfad)) {
    return fund;
  }
  fund.gelesen = true;
  for (int seite = 1; seite <= leser.seitenzahl(); ++seite) {
    const QString baum = leser.baeume().value(seite);
    if (leser.frei(seite) || baum == QLatin1String("sqlite_master")) {
      continue;
    }
    if (nimmSeite(leser.lies(seite), seite, baum, fund) && bisZumErsten) {
      break;
    }
  }
  return fund;
}

}  // namespace

Seitenfund durchsucheSeiten(const QString& pfad) {
  return durchsuche(pfad, false);
}

bool enthaeltUnsereZeilen(const QString& pfad) {
  return !durchsuche(pfad, true).fragen.isEmpty();
}

}  // namespace speicherintern
