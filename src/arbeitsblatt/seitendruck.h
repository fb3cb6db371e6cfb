// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>

#include "arbeitsblatt/seite.h"

class QPainter;
class QPagedPaintDevice;

// Draws laid-out pages on a PDF or a printer, one device page each. Every A4 page is scaled to
// the device's page as large as it goes without changing its shape, so that a different paper
// or the printer's margins never move a page break. `schonSeiten` says the device already
// holds pages, so that the first page starts a new one too. False if the device refused a new
// page.
bool zeichneSeiten(QPainter& maler, QPagedPaintDevice& geraet, const QList<Seite>& seiten,
                   bool schonSeiten = false);
