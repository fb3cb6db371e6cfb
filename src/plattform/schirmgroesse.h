// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QSize>

class QWidget;

// `wunsch`, but no larger than the free area of the screen the window opens on: the parent's,
// or the primary one.
QSize aufDemSchirm(QSize wunsch, const QWidget* eltern);
