// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

#include "generation/aufgabenarten.h"

class QPageLayout;
class QPainter;
class QPagedPaintDevice;

// What a teacher asks for: `klasse` worksheets with the test numbers nummer, nummer + 1, ...,
// each with the first `aufgaben` questions of the drill test with that number and these kinds.
struct Auftrag {
  static constexpr int hoechstensAufgaben = 40;
  static constexpr int hoechstensKlasse = 60;

  int nummer = 1;
  int aufgaben = 20;
  Aufgabenarten arten;
  int klasse = 1;
};

enum class Fassung { schueler, loesungen };

// Sets the worksheets (or their answer keys) on A4 pages of the device, each worksheet starting
// on a page of its own. `schonSeiten` says the device already holds pages, so the first one
// also starts a new page; a print job takes both documents one after the other that way.
void setzeArbeitsblaetter(QPainter& maler, QPagedPaintDevice& geraet, const Auftrag& auftrag,
                          Fassung fassung, bool schonSeiten = false);

// "blatt.pdf" gives "blatt-loesungen.pdf" beside it.
QString loesungsPfad(const QString& pfad);

// Writes the pupils' sheets to `pfad` and the answer keys beside it, each through a temporary
// file, and puts both in place only when both are complete: a failure leaves no file
// half-written and the old sheet and key as they were. Only regular files are replaced, never a
// device, a pipe or a folder. On failure `fehler` says why, naming the file.
bool schreibeArbeitsblaetter(const Auftrag& auftrag, const QString& pfad, QString& fehler);

// Both documents one after the other in one PDF on pages of `seite`, as a print job into a file
// gets them, written as safely as the worksheets.
bool schreibeDruckdatei(const Auftrag& auftrag, const QString& pfad, const QPageLayout& seite,
                        const QString& titel, QString& fehler);
