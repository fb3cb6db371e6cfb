// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

// Where no printer is installed Qt prints into a PDF file. Qt's own print dialog on Linux offers
// that file; Windows' dialog shows only for an installed printer, and Qt gives it up without a
// word. Empty where the dialog shows, else why nothing can be printed, for the user.
QString ohneDruckerKeinDruckdialog();
