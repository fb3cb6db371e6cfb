// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFile>
#include <cerrno>
#include <cstdio>

#include "datei/umbenennen.h"

// The encoded names are temporaries that live until rename() has returned; the two questions below
// have fixed answers and ask the system nothing.
int benenneUm(const QString& von, const QString& nach) {
  return std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0
             ? 0
             : errno;
}

bool offeneDateiUmbenennbar() {
  return true;
}

bool vonAnderemGehalten(const QString&) {
  return false;
}
