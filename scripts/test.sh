#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: the normal build with each test in a process of
# its own, the sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer) and the ThreadSanitizer
# build of the whole program with every suite and the journeys in a few long processes (any report fails
# the stage and is printed whole), the fuzz targets for a short bounded run (10 s each; any report fails
# the stage and keeps its reproducer), the picture dump and the screen grabs. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

JOBS=$(nproc)
export QT_QPA_PLATFORM=offscreen
export CI=${CI:-1}
export XDG_CONFIG_HOME=$(mktemp -d)
export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"' EXIT

build() { ./scripts/build.sh "$@"; }  # build <dir> [extra cmake args...]
stage() { echo "== $* ($(date +%T), ${SECONDS}s)"; }
stage "normal build"
build build
stage "normal tests"
ctest --test-dir build --output-on-failure -j "$JOBS"

# Each test ran alone just now. The sanitizer stages run them again in a few long processes: a sanitizer
# build starts slowly, and one process per test spent most of those stages starting. Under the address
# sanitizer every suite but the journeys runs in a shuffled order, so a test that relies on what an earlier
# one left behind fails there; the order's number comes from the commit, so a failure repeats with the
# same checkout (SHUFFLE_SEED sets another). Under the thread sanitizer they run in their own order.
SHUFFLE_SEED=${SHUFFLE_SEED:-$(( 16#$(git rev-parse --short=4 HEAD 2>/dev/null || echo 1) % 99999 + 1 ))}
export SHUFFLE_SEED
# The journeys, each of which starts the whole program against an emulator, run in JOURNEY_PARTS processes
# (the test framework's own sharding: part i of n runs every n-th journey from the i-th), which share the
# cores with the other suites' processes until the stage ends.
export JOURNEY_PARTS=${JOURNEY_PARTS:-4}
# Each process has SUITE_LIMIT seconds. One that hangs, in a test or inside a sanitizer's own report, is
# sent TERM then and KILL half a minute later (a process stuck in the sanitizer's runtime may never act on
# TERM), and fails with its name and what it wrote so far. It stays in the command's process group, so
# Ctrl+C still ends it. The slowest, test_app under the thread sanitizer, takes about three minutes on two
# busy cores; the limit is five times that.
export SUITE_LIMIT=${SUITE_LIMIT:-900}
# whole <how> <suite>[:<part>] [test options...]: runs the suite, or that part of the journeys, in one
# process, prints its failures and fails with it.
whole() {
  local how=$1 suite=${2%%:*} part=${2#*:} log start=$SECONDS; shift 2; log=$(mktemp)
  if [ "$part" != "$suite" ]; then
    how="$how, part $((part + 1)) of $JOURNEY_PARTS"
    export GTEST_TOTAL_SHARDS=$JOURNEY_PARTS GTEST_SHARD_INDEX=$part
  fi
  if ! timeout --foreground --kill-after=30 "$SUITE_LIMIT" "$suite" "$@" > "$log" 2>&1; then
    if (( SECONDS - start >= SUITE_LIMIT )); then
      echo "-- $suite did not end within $SUITE_LIMIT s $how; what it wrote so far:"
    else
      echo "-- $suite failed $how:"
    fi
    grep -E "^\[  FAILED|Failure|SUMMARY: " "$log" | head -40
    # A sanitizer's report, whole from its first line to its summary with the stacks that say where,
    # ends the process in the test named last.
    awk '/ERROR: (Address|Leak)Sanitizer|WARNING: ThreadSanitizer|runtime error:/ { on = 1 }
         on { print } /^SUMMARY: / { on = 0 }' "$log" | head -400
    grep -E "^\[ RUN" "$log" | tail -1
    rm -f "$log"; return 1
  fi
  echo "-- $suite: passed $how ($((SECONDS - start)) s)"; rm -f "$log"
}
export -f whole
# runs <build> <how> [options...]: JOBS processes at a time, the journeys' parts first as the longest, then
# every other suite of the build in one process with the options.
runs() {
  local dir=$1 how=$2 i; shift 2
  { for ((i = 0; i < JOURNEY_PARTS; i++)); do echo "$dir/tests/journeys/test_journeys:$i"; done
    ls "$dir"/tests/*/test_* | grep -v -e journeys -e '\.cmake$' | sed "s|\$| $*|"; } |
    TAVRO_TEST=1 xargs -P "$JOBS" -I{} bash -c 'whole "$0" {}' "$how"
}

stage "sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer)"
build build-asan -DTAVRO_SANITIZE=ON -DTAVRO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
stage "sanitizer tests (each suite in one process, shuffled; the journeys in $JOURNEY_PARTS parts)"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
runs build-asan "under the sanitizers" --gtest_shuffle --gtest_random_seed="$SHUFFLE_SEED"
unset ASAN_OPTIONS UBSAN_OPTIONS

stage "thread sanitizer build (the whole program and every suite)"
build build-tsan -DTAVRO_TSAN=ON -DTAVRO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
stage "thread sanitizer tests (each suite in one process; the journeys in $JOURNEY_PARTS parts)"
# Each suite in one process, as under the other sanitizers: threads of one test then also meet the next.
# The first report ends its process with a failure; the suppressions hold only what Qt and the glib event
# dispatcher under it, neither built with the sanitizer, do out of its sight.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp"
runs build-tsan "under the thread sanitizer"
unset TSAN_OPTIONS

stage "fuzz targets (clang, libFuzzer)"
CC=clang CXX=clang++ build build-fuzz -DTAVRO_FUZZ=ON -DCMAKE_BUILD_TYPE=Release
# A run that reports anything (a crash, a leak, undefined behaviour: the fuzz build stops at the first
# report) fails the stage; its whole log and the input that caused it stay in build-fuzz/findings.
findings=build-fuzz/findings
mkdir -p "$findings"
fuzz_failed=0
for f in build-fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus=$(mktemp -d)
  log="$findings/$name.log"
  echo "-- $name"
  status=0
  "$f" -max_total_time=10 -rss_limit_mb=2048 -artifact_prefix="$findings/$name-" "$corpus" > "$log" 2>&1 || status=$?
  rm -rf "$corpus"
  if [ "$status" -ne 0 ] || grep -qE "runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY: " "$log"; then
    echo "!! $name reported a fault (exit $status); log and reproducer in $findings:"
    grep -E "runtime error:|ERROR:|SUMMARY:|Test unit written to" "$log" | head -n 20
    fuzz_failed=1
  else
    tail -n 3 "$log"
  fi
done
[ "$fuzz_failed" -eq 0 ] || { echo "fuzz targets reported faults"; exit 1; }

if [ -x build/tools/dump_pictures ]; then
  stage "picture dump"
  build/tools/dump_pictures "build/pictures"
fi
stage "screen grabs on a virtual display (build/grabs)"
./scripts/grabs.sh
if [ -x build/tools/box_grabs ] && command -v Xvfb >/dev/null && command -v openbox >/dev/null; then
  stage "message box grabs"
  scripts/grabs-boxes.sh
fi
stage "all tests passed"
