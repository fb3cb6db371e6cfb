#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Installs what is missing, builds the release build and starts the program.
set -euo pipefail
cd "$(dirname "$0")"

scripts/pakete.sh cmake ninja-build g++ qt6-base-dev fonts-liberation qt6-translations-l10n \
  libqt6sql6-sqlite libsqlite3-dev
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/src/prozenttrainer "$@"
