// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "generation/aufgabenarten.h"
#include "moodle/varianten.h"

// What a teacher asks for: a question bank for Moodle's quiz with `varianten` questions of each
// chosen type, all drawn from `nummer`.
struct Bankauftrag {
  static constexpr int hoechstensVarianten = 200;

  int nummer = 1;
  Aufgabenarten arten;
  int varianten = 20;
};

// Every question of the bank, type after type in ascending order; empty, with `fehler` saying
// which option is wrong, for a wrong order.
QList<Variante> bankVarianten(const Bankauftrag& auftrag, QString& fehler);

// The questions as a Moodle XML file: per type a category under $course$/top/Prozentrechnung/
// named as the review names its areas ("Grundwert mit Preisänderung"; types 1 and 3 in
// "Prozentwert/einfache Prozentsätze" and "Prozentwert/schwierige Prozentsätze"), then its
// numerical questions, named and numbered like "GW-4711-017", with the result and the worked
// solution as an embedded picture in the general feedback. The same questions give the same
// bytes.
QByteArray moodleXml(int nummer, const QList<Variante>& varianten);

// bankVarianten and moodleXml together; empty, with `fehler` set, for a wrong order.
QByteArray moodleBank(const Bankauftrag& auftrag, QString& fehler);

// Writes the bank to `pfad` through a temporary file, so a failure leaves no file half-written
// and an existing file as it was. Only a regular file or a new name in an existing folder is
// written. On failure `fehler` says why, in German.
bool schreibeMoodleBank(const Bankauftrag& auftrag, const QString& pfad, QString& fehler);

// A PHP installation in its default settings takes uploads up to 2 MB (upload_max_filesize),
// and Moodle no larger file: a bank of 7 types with 200 questions each is about 8.5 MB.
constexpr qint64 phpUploadGrenze = 2 * 1024 * 1024;

// For the teacher after writing a bank of `bytes`: its size ("Größe: 7,8 MB.") and, above the
// upload limit, that the site's limit may need raising or fewer questions per type help.
QString groessenHinweis(qint64 bytes);
