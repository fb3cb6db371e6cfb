// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/programm.h"
#include "plattform/prozessende.h"

int main(int argc, char* argv[]) {
  beendeProzess(programm(argc, argv));
}
