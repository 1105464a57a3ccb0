#!/usr/bin/env bash
# Checks the private Firebird server of the test command: it listens on a free
# port of 127.0.0.1 other than 3050, from a root of its own under the build folder
# whose files only their owner reads, accepts the run's password and refuses
# another; once stopped, its process and root are gone, a server already
# listening on 3050 still listens, and the machine's own security database is
# byte-identical.
#   tst_test_server.sh SOURCE_DIR WORK_DIR       (exit 77: cannot run here)
set -uo pipefail
src=$1
work=$2
system_security=/var/lib/firebird/3.0/system/security3.fdb
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! command -v isql-fb >/dev/null || [ ! -x /usr/sbin/firebird ]; then
  echo "SKIP: the Firebird server or isql-fb is not installed"
  exit 77
fi
# Where strace works, the whole check runs under it and every file the server,
# isql and this script opened is listed: nothing under /etc/firebird or
# /var/lib/firebird may appear. (The machine's security database can change
# meanwhile through other programs' embedded engines; the byte comparison below
# is exact only on a machine where nothing else uses Firebird.)
if [ -z "${TST_TEST_SERVER_TRACED-}" ] && command -v strace >/dev/null &&
  strace -qq -o /dev/null true 2>/dev/null; then
  mkdir -p "$(dirname "$work")"
  trace="$work.trace"
  TST_TEST_SERVER_TRACED=1 strace -f -qq -e trace=open,openat,creat -o "$trace" \
    bash "$0" "$@"
  rc=$?
  touched=$(grep -E '"(/etc/firebird|/var/lib/firebird)' "$trace")
  rm -f "$trace"
  if [ -n "$touched" ]; then
    echo "FAIL: files of the machine's Firebird opened:"
    echo "$touched"
    exit 1
  fi
  [ "$rc" -ne 0 ] || echo "PASS: nothing under /etc/firebird or /var/lib/firebird opened"
  exit "$rc"
fi

# A run of the test command exported its own server: this check starts another.
unset CALYNDRA_TEST_SERVER FIREBIRD FIREBIRD_LOCK ISC_USER ISC_PASSWORD
# shellcheck source=../../scripts/test-server.sh
source "$src/scripts/test-server.sh"

sum_before=""
[ -z "${TST_TEST_SERVER_TRACED-}" ] && [ -r "$system_security" ] && sum_before=$(sha256sum "$system_security" | cut -d' ' -f1)
listen_3050_before=$(_test_server_listen_inodes 3050 | sort | tr '\n' ' ')

rm -rf "$work" && mkdir -p "$work"
if ! test_server_start "$work"; then
  echo "FAIL: the private server did not start"
  exit 1
fi
root=$TEST_SERVER_ROOT
pid=$TEST_SERVER_PID
port=$TEST_SERVER_PORT
trap test_server_stop EXIT

[ "$port" != 3050 ] || fail "the private server took port 3050"
[ "$CALYNDRA_TEST_SERVER" = "127.0.0.1/$port" ] || fail "CALYNDRA_TEST_SERVER=$CALYNDRA_TEST_SERVER"
case "$root" in "$(realpath "$work")"/*) ;; *) fail "root $root outside $work" ;; esac
if [ "$FIREBIRD" != "$root" ] || [ "$FIREBIRD_LOCK" != "$root/lock" ]; then
  fail "FIREBIRD/FIREBIRD_LOCK not the root"
fi
open_files=$(find "$root" -mindepth 1 ! -type l -perm /077 ! -path "$root/lock/*" ! -name security3.fdb)
[ -z "$open_files" ] || fail "readable by others: $open_files"
[ "$(stat -c %a "$root")" = 700 ] || fail "root mode $(stat -c %a "$root")"
grep -rqs "$ISC_PASSWORD" "$root" && fail "the password is written in a file of the root"

# The run's password reaches the private server, through its address and through
# the client's default port (the root's firebird.conf).
out=$(echo "CREATE DATABASE '$CALYNDRA_TEST_SERVER:$TMPDIR/a.fdb';
SELECT 'SERVER=' || MON\$SERVER_PID FROM MON\$ATTACHMENTS WHERE MON\$ATTACHMENT_ID = CURRENT_CONNECTION;" |
  isql-fb -q 2>&1)
grep -q "SERVER=$pid" <<<"$out" || fail "no attachment through $CALYNDRA_TEST_SERVER: $out"
out=$(echo "SELECT 'SERVER=' || MON\$SERVER_PID FROM MON\$ATTACHMENTS WHERE MON\$ATTACHMENT_ID = CURRENT_CONNECTION;" |
  isql-fb -q "127.0.0.1:$TMPDIR/a.fdb" 2>&1)
grep -q "SERVER=$pid" <<<"$out" || fail "default port does not reach the private server: $out"
out=$(echo "SELECT 1 FROM RDB\$DATABASE;" |
  isql-fb -q -user SYSDBA -password "x$ISC_PASSWORD" "$CALYNDRA_TEST_SERVER:$TMPDIR/a.fdb" 2>&1)
grep -q "password are not defined" <<<"$out" || fail "a wrong password was not refused: $out"

test_server_stop
trap - EXIT
[ ! -e "/proc/$pid" ] || fail "server $pid still runs"
[ ! -e "$root" ] || fail "root $root left behind"
[ -z "${CALYNDRA_TEST_SERVER-}" ] || fail "CALYNDRA_TEST_SERVER still set"
listen_3050_after=$(_test_server_listen_inodes 3050 | sort | tr '\n' ' ')
[ "$listen_3050_before" = "$listen_3050_after" ] ||
  fail "listeners on 3050 changed: '$listen_3050_before' -> '$listen_3050_after'"
if [ -n "$sum_before" ]; then
  [ "$(sha256sum "$system_security" | cut -d' ' -f1)" = "$sum_before" ] ||
    fail "$system_security changed"
fi
[ "$failures" -eq 0 ] || exit 1
echo "PASS: private server on 127.0.0.1/$port (PID $pid), 3050 listeners: '${listen_3050_before}'"
