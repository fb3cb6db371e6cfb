// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

// Qt's own debug lines and warnings ("This plugin does not support propagateSizeHints()",
// qt.qpa.*, a style it cannot load) are English notes for developers; a pupil or a teacher at a
// terminal must not see them. Call at program start: from then on they are dropped, and a fatal
// error gives a German line before Qt ends the program as always. With
// PROZENTTRAINER_QT_MELDUNGEN=1 or QT_LOGGING_RULES in the environment nothing is changed, so
// that a developer sees everything Qt says.
void filtereQtMeldungen();
