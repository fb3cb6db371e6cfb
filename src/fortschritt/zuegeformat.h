// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <optional>

#include "protokoll/testprotokoll.h"

// The draws of a question in a few bytes for the store: n and value of each draw in turn, each
// as a zigzag varint (7 bits a byte, the high bit set on all but the last). A question's draws
// are small numbers, so one byte each is the rule.
QByteArray packeZuege(const Zuege& zuege);

// Nothing unless the bytes are whole pairs of well-formed varints within int.
std::optional<Zuege> entpackeZuege(const QByteArray& bytes);
