#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

program=build/release/src/geoquiz
if [[ ! -x $program ]]; then
  echo "geoquiz 1.0.54: the program itself is not part of this build yet."
  exit 0
fi
exec "$program" "$@"
