#!/usr/bin/env bash
# Runs one Qt Test program (the arguments) and keeps its exit code, except that a
# program in which every test function skipped and nothing failed ends with 77,
# which CTest reports as skipped (SKIP_RETURN_CODE). initTestCase and
# cleanupTestCase do not count as test functions. A program with any failure
# fails, whatever else skipped; one with any function that passed passes.
set -uo pipefail
log=$(mktemp) || exit 1
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
[ "$rc" -eq 0 ] || exit "$rc"
if grep -qE '^SKIP   : ' "$log" &&
  ! grep -E '^(PASS   |XFAIL  |BPASS  |BFAIL  |XPASS  ): ' "$log" |
  grep -qvE '::(initTestCase|cleanupTestCase)\(\)'; then
  exit 77
fi
exit 0
