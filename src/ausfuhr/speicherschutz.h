// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <QStringList>

// The files the pupils' progress lives in: the store at `speicher`, the companions SQLite
// keeps beside it and the store's copies. No output of the command line may ever be written
// over one of them.
QStringList speicherDateien(const QString& speicher);
// The same for the store in its usual place.
QStringList speicherDateien();
