// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// A look at SQLite's write-ahead log (the store's "-wal" file) without SQLite. SQLite replays
// the log's frames only up to the first one whose checksum fails, takes that for the torn end
// of an interrupted write, ignores the rest and deletes them at the next checkpoint: one byte
// changed in the middle of the log would silently take every answer after it. A torn end has
// no sound transaction behind it; a damaged frame has, and that is how the two are told apart.
//
// Frames are counted from 1, as SQLite counts them.

namespace speicherintern {

struct Walbefund {
  int rahmen = 0;  // whole frames in the file
  // The first frame SQLite would not replay; 0 if it replays all. 1 with a header it rejects.
  int bruch = 0;
  int dahinter = 0;  // frames after the break that carry the salts of the header
  // SQLite would drop transactions that were on the disk whole: a sound commit follows the
  // transaction the break falls in. A break in the last one passes for its torn end.
  bool beschaedigt = false;
  // The pages of frames whose content did not check out and could not be mended: their rows
  // may be damaged. Frames whose page number, salts or checksum alone were changed are mended.
  QList<quint32> unsichereSeiten;
};

Walbefund pruefeWal(QByteArrayView wal);

// The log rewritten so that SQLite replays all it still holds: every frame of the current
// generation up to the last sound one, the damaged ones included, with the header and the
// checksums computed anew and the fields a frame's checksum shows to be changed set back.
// Empty if the header cannot be made out (SQLite would ignore such a log as a whole).
QByteArray repariereWal(QByteArrayView wal);

}  // namespace speicherintern
