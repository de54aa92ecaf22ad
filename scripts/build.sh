#!/usr/bin/env bash
# Configures and builds one build folder: build.sh <dir> [extra cmake args...]. The program's folder
# `build` has one configuration, the same for ./scripts/run.sh and ./scripts/test.sh, so running one
# after the other rebuilds nothing; the sanitizer and fuzz folders pass their own arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}; [ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"

# The compiler cache keys on paths relative to the checkout, so another clone or a second run on this
# machine rebuilds only what changed; a first run on a bare machine builds everything. It takes a
# source compiled with a precompiled header only with these sloppiness settings: the header's
# compile-time macros and its defines are then keyed by the header's own contents. The inode cache
# keeps the hash of each precompiled header (100 to 200 MB) for the whole build instead of hashing it
# again for every source that includes it.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_INODECACHE=1
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" > /dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
