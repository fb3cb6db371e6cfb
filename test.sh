#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#
# Installs what is missing, builds, and runs every test headless. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

scripts/pakete.sh cmake ninja-build g++ qt6-base-dev fonts-liberation
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev
