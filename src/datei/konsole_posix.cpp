// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "datei/konsole.h"

#include <QByteArray>

// A terminal reads UTF-8 like any file.
bool schreibeText(std::FILE* datei, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  const bool ganz = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), datei) ==
                    static_cast<size_t>(bytes.size());
  return std::fflush(datei) == 0 && ganz && std::ferror(datei) == 0;
}
