// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <QString>

#include "arbeitsblatt/seite.h"

class QPrinter;

// Prints laid-out pages as the print dialog set up `drucker`: a print job into a PDF file is
// written by us, as safely as a saved file and with its copies made here; on a printer that
// cannot make copies itself they are made here too, as a whole or page by page. False with a
// German reason in `fehler` when the file could not be written or the printer did not take or
// finish the job.
bool druckeSeiten(QPrinter& drucker, const QList<Seite>& seiten, QString& fehler);
