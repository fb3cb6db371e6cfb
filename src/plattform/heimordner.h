// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

// Whether the user has a home folder that Qt finds. Without one (HOME unset or empty on Linux)
// Qt takes "/" for it; Windows gives every user a profile, which Qt finds without HOME.
bool hatHeimordner();
