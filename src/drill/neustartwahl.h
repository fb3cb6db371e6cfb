// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>

class TForm1;

// What a start anew at another size keeps of the drill, so that a pupil who makes the windows
// larger finds them as they were: the question types, the test length, and a numbered test
// that has not begun yet (the class works from the number on the board). A test under way or a
// practice set up for the next one is never ended by a change of size (it waits for the next
// start), so there is no more to keep.
QByteArray drillWahl(TForm1& form);

// Sets what drillWahl gave once the window is shown; a text that is not one of ours (it
// comes through the environment) changes nothing.
void setzeDrillWahl(TForm1& form, const QByteArray& wahl);
