// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fenster/seitendrucker.h"

#include <QPainter>
#include <QPrinter>

#include "arbeitsblatt/arbeitsblatt.h"
#include "arbeitsblatt/seitendruck.h"

namespace {

// As much as Qt tells of a job on a printer: one that cannot be opened, and one that ends in
// an error or aborted.
bool druckeAuf(QPrinter& drucker, const QList<Seite>& seiten, QString& fehler) {
  const QString name = drucker.printerName().isEmpty()
                           ? QStringLiteral("Der Drucker")
                           : QStringLiteral("Der Drucker „%1“").arg(drucker.printerName());
  QPainter maler;
  if (!maler.begin(&drucker)) {
    fehler = name + QStringLiteral(" nimmt den Auftrag nicht an.");
    return false;
  }
  const bool gesetzt = zeichneSeiten(maler, drucker, seiten);
  const bool beendet = maler.end();
  if (!gesetzt || !beendet || drucker.printerState() == QPrinter::Error ||
      drucker.printerState() == QPrinter::Aborted) {
    fehler = name + QStringLiteral(" hat den Auftrag nicht zu Ende gebracht.");
    return false;
  }
  return true;
}

// Copies the printer cannot make itself, and those of a print job into a file, which is ours
// to write, are made here: only of the chosen pages, as a whole or page by page.
QList<Seite> vervielfaeltige(const QList<Seite>& seiten, int kopien, bool sortiert) {
  QList<Seite> alle;
  alle.reserve(seiten.size() * kopien);
  if (sortiert) {
    for (int k = 0; k < kopien; ++k) {
      alle += seiten;
    }
    return alle;
  }
  for (const Seite& seite : seiten) {
    for (int k = 0; k < kopien; ++k) {
      alle.append(seite);
    }
  }
  return alle;
}

}  // namespace

bool druckeSeiten(QPrinter& drucker, const QList<Seite>& seiten, QString& fehler) {
  if (drucker.outputFormat() == QPrinter::PdfFormat && !drucker.outputFileName().isEmpty()) {
    // Qt's own PDF output reports no failed write and empties an old file first.
    return schreibeDruckdatei(vervielfaeltige(seiten, drucker.copyCount(), drucker.collateCopies()),
                              drucker.outputFileName(), drucker.pageLayout(), drucker.docName(),
                              fehler);
  }
  if (drucker.supportsMultipleCopies()) {
    return druckeAuf(drucker, seiten, fehler);
  }
  return druckeAuf(drucker, vervielfaeltige(seiten, drucker.copyCount(), drucker.collateCopies()),
                   fehler);
}
