#!/usr/bin/env bash
# Installs what the tests need, builds, starts a private Firebird server for the
# tests that cross stations (its own root under build/, a free port on 127.0.0.1,
# a fresh random SYSDBA password: see scripts/test-server.sh), runs every test with
# CTest and stops that server, whatever the outcome. A Firebird server the machine
# already runs is neither used nor touched.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

# shellcheck source=scripts/test-server.sh
source scripts/test-server.sh
trap test_server_stop EXIT

if test_server_start build; then
  echo "Private Firebird server for this run: $CALYNDRA_TEST_SERVER (PID $TEST_SERVER_PID)."
else
  echo "No Firebird server for this run: the server tests will SKIP." >&2
fi

ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
