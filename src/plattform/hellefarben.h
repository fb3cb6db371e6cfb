// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QPalette>

// The colours of the main window's client area. Its controls were designed with black text,
// so they get the light backgrounds that go with it on every desktop theme, dark ones included;
// the menu bar, the dialog and the solution window keep the theme's colours. Disabled controls
// show grey text, as they do on a light desktop.
QPalette helleFarben();
