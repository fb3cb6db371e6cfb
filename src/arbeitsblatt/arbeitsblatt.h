// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <QString>

#include "arbeitsblatt/auftrag.h"
#include "arbeitsblatt/fragensatz.h"
#include "arbeitsblatt/seite.h"

class QIODevice;
class QPageLayout;

// Which parts of a class set a document holds; they follow in this order.
struct Teile {
  bool blaetter = false;
  bool loesungen = false;
  bool ergebnisse = false;
};

// The pages of the chosen parts, all laid out from the one set.
QList<Seite> seitenDerTeile(const Fragensatz& satz, Satzweise weise, Teile teile);

// "blatt.pdf" gives "blatt-loesungen.pdf" beside it.
QString loesungsPfad(const QString& pfad);

// Draws the class set once and writes the pupils' sheets to `pfad` and beside it the answer
// keys followed by the results table, or the table alone with `nurErgebnisse`; each through a
// temporary file, and both put in place only when both are complete: a failure leaves no file
// half-written and the old sheet and key as they were. Only regular files are replaced, never a
// device, a pipe or a folder. On failure `fehler` says why, naming the file.
bool schreibeArbeitsblaetter(const Auftrag& auftrag, const QString& pfad, QString& fehler);

// Pages as a PDF into `datei`. False if the PDF could not be set at all; whether its bytes
// arrived, the file checks.
bool schreibePdf(QIODevice& datei, const QList<Seite>& seiten, const QPageLayout& seite,
                 const QString& titel);
// A4 upright without margins: the pages bring their own.
QPageLayout a4Hochformat();

// Pages in one PDF on pages of `seite`, as a print job into a file gets them, written as
// safely as the worksheets.
bool schreibeDruckdatei(const QList<Seite>& seiten, const QString& pfad, const QPageLayout& seite,
                        const QString& titel, QString& fehler);
