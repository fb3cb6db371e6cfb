// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The settings of `anwendung` for this account, where the system keeps such settings: on Linux
// $XDG_CONFIG_HOME/<organisation>/<anwendung>.conf (or ~/.config), on Windows the registry, or,
// where XDG_CONFIG_HOME names a folder there too, the same file under it as on Linux, so that a
// test or a portable start keeps its settings in a folder of its own.
std::unique_ptr<QSettings> kontoEinstellungen(const QString& organisation,
                                              const QString& anwendung);
