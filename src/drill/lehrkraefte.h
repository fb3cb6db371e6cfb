// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

class TForm1;

// The menu "Lehrkräfte" after the drill's own menus: a test drawn from a test number, and
// worksheets with answer keys for the same numbers.
void erstelleLehrkraefteMenue(TForm1& form);

// Starts a new test whose draws all follow from the number, as a class on paper gets them.
void starteTestMitNummer(TForm1& form, int nummer, int minuten);
