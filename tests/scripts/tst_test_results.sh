#!/usr/bin/env bash
# Checks how CTest reports Qt Test programs registered like every test of the
# project: one failing and one skipping function fail the run; only skipping
# functions are reported as skipped; passing and skipping functions pass.
#   tst_test_results.sh CTEST SAMPLE_TESTS_DIR
set -uo pipefail
ctest_cmd=$1
dir=$2
failures=0

# expect NAME EXIT(0|nonzero) STATUS-TEXT
expect() {
  local out rc
  out=$("$ctest_cmd" --test-dir "$dir" -R "^$1\$" --output-on-failure 2>&1)
  rc=$?
  echo "$out"
  if [ "$2" = 0 ] && [ "$rc" -ne 0 ]; then
    echo "FAIL: $1 made ctest exit $rc"; failures=$((failures + 1))
  elif [ "$2" = nonzero ] && [ "$rc" -eq 0 ]; then
    echo "FAIL: $1 made ctest exit 0"; failures=$((failures + 1))
  fi
  if ! grep -qE "Test +#[0-9]+: $1 \.+.*$3" <<<"$out"; then
    echo "FAIL: $1 not reported as '$3'"; failures=$((failures + 1))
  fi
}

expect sample_fails_and_skips nonzero "Failed"
expect sample_only_skips 0 "Skipped"
expect sample_passes_and_skips 0 "Passed"
expect sample_only_passes 0 "Passed"
[ "$failures" -eq 0 ]
