// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

class QCoreApplication;

// Qt's own texts, the buttons of a message box and the file and print dialogs, in the language
// of the locale (QLocale(), the system's unless a default was set); in German where Qt has no
// translation for it, and for English and the C locale too, since the program's own texts are
// German and a dialog half in English would read oddly. Called again, it replaces the
// translations it loaded before.
void ladeQtUebersetzungen(QCoreApplication& anwendung);
