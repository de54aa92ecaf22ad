#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build
if [ -x build/app/Narvel ]; then
  exec build/app/Narvel "$@"
fi
if [ -x build/tools/tavro_emulator ]; then
  echo "The program has no window yet. Starting the device emulator on 127.0.0.1 (Ctrl+C stops it)."
  exec build/tools/tavro_emulator "$@"
fi
echo "The program has no window yet; the build finished and the tests can be run with ./scripts/test.sh."
