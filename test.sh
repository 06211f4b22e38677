#!/usr/bin/env bash
# Installs what is missing, builds the test configuration and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

flags=()
[[ -n "${CI:-}" ]] && flags+=(-DGQ_WERROR=ON)
cmake --preset dev "${flags[@]}"
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"
