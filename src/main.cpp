// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "drill/programm.h"

int main(int argc, char* argv[]) { return programm(argc, argv); }
