#!/usr/bin/env bash
# Installs what the tests need, builds, starts a Firebird server on 127.0.0.1:3050
# for the tests that cross stations, runs every test with CTest and stops the
# server it started, whatever the outcome.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

export ISC_USER=SYSDBA
ISC_PASSWORD="t$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')"
export ISC_PASSWORD

FB_PID=""
stop_server() {
  if [ -n "$FB_PID" ]; then
    kill "$FB_PID" 2>/dev/null || true
    wait "$FB_PID" 2>/dev/null || true
  fi
}
trap stop_server EXIT

port_busy() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }

if port_busy; then
  echo "Port 3050 is taken by a server this run did not start: the server tests will SKIP." >&2
else
  # The SYSDBA password is set while no server runs, through the embedded engine.
  printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$ISC_PASSWORD" \
    > build/set-sysdba.sql
  isql-fb -q -user SYSDBA -i build/set-sysdba.sql /var/lib/firebird/3.0/system/security3.fdb
  rm -f build/set-sysdba.sql
  /usr/sbin/firebird > build/firebird-server.log 2>&1 &
  FB_PID=$!
  for _ in $(seq 1 100); do
    port_busy && break
    sleep 0.1
  done
  if port_busy; then
    export CALYNDRA_TEST_SERVER=1
  else
    echo "The Firebird server did not start (see build/firebird-server.log): the server tests will SKIP." >&2
  fi
fi

ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
