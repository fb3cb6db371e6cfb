// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Which file a name stands for now, whatever it is called: a file renamed keeps it, a new file
// under the old name gets another. Links are not followed.
struct Dateikennung {
  quint64 geraet = 0;
  quint64 knoten = 0;
  bool operator==(const Dateikennung&) const = default;
};

// Nothing if there is no file under the name.
std::optional<Dateikennung> dateiKennung(const QString& pfad);

// The same for the file at the end of the name's links, which writing through the name changes.
std::optional<Dateikennung> zielKennung(const QString& pfad);
