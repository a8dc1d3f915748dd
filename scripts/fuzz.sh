#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs each one from its seed
# corpus in fuzz/corpus/<target>.
#   scripts/fuzz.sh [-j N] [SECONDS]   each target for SECONDS (default 60),
#                                      N targets at a time (default 1)
#   scripts/fuzz.sh --brief            about 30 s in all, for scripts/test.sh
# The seeds are copied into a working corpus under build/fuzz, so the
# committed corpus stays small. Exits non-zero when a target finds a crash,
# a leak, undefined behaviour, a wrong result or a hang; the input that did
# it is left in build/fuzz/artifacts/<target>/ and the log names it.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 [-j N] [SECONDS] | --brief" >&2
  exit 2
}

seconds=60
jobs=1
while (($# > 0)); do
  case "$1" in
    --brief) seconds=10 ;;
    -j) (($# >= 2)) || usage; jobs="$2"; shift ;;
    -j*) jobs="${1#-j}" ;;
    -h | --help) usage ;;
    *) [[ "$1" =~ ^[0-9]+$ ]] || usage; seconds="$1" ;;
  esac
  shift
done
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || usage

if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
  echo "error: clang is missing; scripts/deps.sh test installs it" >&2
  exit 1
fi

build=build/fuzz
targets=(calc_run crc_engine frames cli)

echo "== Building the fuzz targets in $build"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTREL_ENGINE_ONLY=ON -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF \
  -DVANTREL_BUILD_FUZZ=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -fno-sanitize-coverage=trace-cmp" \
  >/dev/null
cmake --build "$build" -j 4 --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/logs"
work=$(mktemp -d "$build/work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Runs one target for the given time from a copy of its seed corpus.
run_target() {
  local name=$1
  local binary="$build/fuzz/fuzz_$name"
  local corpus="$work/$name"
  local artifacts="$build/artifacts/$name/"
  local log="$build/logs/$name.log"
  local extra=()
  mkdir -p "$corpus" "$artifacts"
  cp fuzz/corpus/"$name"/* "$corpus"/
  [[ -f "fuzz/$name.dict" ]] && extra+=("-dict=fuzz/$name.dict")
  "$binary" "$corpus" "${extra[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts" >"$log" 2>&1
}

# One line per target: executions, speed, or where the failure is.
report() {
  local name=$1 status=$2
  local log="$build/logs/$name.log"
  local runs rate
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  if ((status == 0)); then
    echo "fuzz_$name: ${runs:-?} executions in ${seconds} s, ${rate:-?} per second"
  else
    echo "fuzz_$name: FAILED (exit $status); log $log" >&2
    grep -E '^(==[0-9]+==ERROR|SUMMARY|calc_run_fuzz:|crc_engine_fuzz:|cli_fuzz:|.*runtime error)|Test unit written' \
      "$log" | head -n 20 >&2 || true
  fi
}

echo "== Running each target for $seconds s, $jobs at a time"
failed=0
pending=("${targets[@]}")
declare -A pids=()
while ((${#pending[@]} > 0 || ${#pids[@]} > 0)); do
  while ((${#pending[@]} > 0 && ${#pids[@]} < jobs)); do
    name=${pending[0]}
    pending=("${pending[@]:1}")
    run_target "$name" &
    pids[$name]=$!
  done
  wait -n || true
  for name in "${!pids[@]}"; do
    if ! kill -0 "${pids[$name]}" 2>/dev/null; then
      status=0
      wait "${pids[$name]}" || status=$?
      report "$name" "$status"
      ((status == 0)) || failed=1
      unset "pids[$name]"
    fi
  done
done

if ((failed)); then
  echo "== A fuzz target failed" >&2
  exit 1
fi
echo "== Fuzz targets passed"
