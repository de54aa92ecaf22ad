#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: the normal build, the sanitizer build, the
# ThreadSanitizer build of the whole program with every suite and the journeys (any report fails the
# stage and is printed whole), the fuzz targets for a short bounded run (10 s each; any report fails the
# stage and keeps its reproducer), the picture dump and the screen grabs. Exits non-zero on any failure.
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

stage "shuffled suites (each in one process, in an order of its own)"
# Every suite but the journeys runs once more in one process in a shuffled order, so a test that relies
# on what an earlier one left behind fails here. The order's number comes from the commit, so a failure repeats
# with the same checkout (SHUFFLE_SEED sets another).
SHUFFLE_SEED=${SHUFFLE_SEED:-$(( 16#$(git rev-parse --short=4 HEAD 2>/dev/null || echo 1) % 99999 + 1 ))}
export SHUFFLE_SEED
# Each suite run in one process has SUITE_LIMIT seconds, in every stage. A suite that hangs, in a test or
# inside a sanitizer's own report, is sent TERM then and KILL half a minute later (a process stuck in the
# sanitizer's runtime may never act on TERM), and fails with its name and what it wrote so far. It stays in
# the command's process group, so Ctrl+C still ends it. The slowest, test_app under the thread sanitizer,
# takes about three minutes on two busy cores; the limit is five times that.
export SUITE_LIMIT=${SUITE_LIMIT:-900}
whole() {  # whole <how> <suite> <test options...>: runs the suite in one process, prints its failures, fails with it
  local how=$1 suite=$2 log start=$SECONDS; shift 2; log=$(mktemp)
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
  echo "-- $suite: passed $how"; rm -f "$log"
}
export -f whole
suites() { ls "$1"/tests/*/test_* | grep -v -e journeys -e '\.cmake$'; }
suites build | TAVRO_TEST=1 xargs -P "$JOBS" -I{} bash -c \
  'whole "in shuffled order $SHUFFLE_SEED" {} --gtest_shuffle --gtest_random_seed=$SHUFFLE_SEED'

stage "sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer)"
build build-asan -DTAVRO_SANITIZE=ON -DTAVRO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
stage "sanitizer tests"
# A sanitizer build starts slowly: one process per test spent most of this stage starting. Every suite but
# the journeys runs in one process (each test alone already ran in the normal stage); the journeys, each
# of which starts the whole program against an emulator, keep one process per test.
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
suites build-asan | TAVRO_TEST=1 xargs -P "$JOBS" -I{} bash -c 'whole "under the sanitizers" {}'
ctest --test-dir build-asan/tests/journeys --output-on-failure -j "$JOBS"
unset ASAN_OPTIONS UBSAN_OPTIONS

stage "thread sanitizer build (the whole program and every suite)"
build build-tsan -DTAVRO_TSAN=ON -DTAVRO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
stage "thread sanitizer tests (every suite in one process, the journeys one process per test)"
# Each suite in one process, as under the other sanitizers: threads of one test then also meet the next.
# The first report ends its process with a failure; the suppressions hold only what Qt and the glib event
# dispatcher under it, neither built with the sanitizer, do out of its sight. A journey's report fails that
# test and ctest prints it whole; so does a journey that has not ended after its 300 s (tests/CMakeLists.txt).
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp"
suites build-tsan | TAVRO_TEST=1 xargs -P "$JOBS" -I{} bash -c 'whole "under the thread sanitizer" {}'
ctest --test-dir build-tsan/tests/journeys --output-on-failure -j "$JOBS"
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
