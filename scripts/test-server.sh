# shellcheck shell=bash
# Sourced by scripts/test.sh (and by the check of this file): a private Firebird
# server for one test run. Everything it uses lives in one new folder under the
# given build folder: its configuration (firebird.conf, databases.conf), its own
# security database with a fresh random SYSDBA password, its lock folder and the
# tests' data. It listens on 127.0.0.1 on a free port (never the standard 3050),
# so several runs on one machine and a Firebird server of the machine itself
# coexist; nothing under /etc/firebird or /var/lib/firebird is read or changed.
#
#   test_server_start BUILD_DIR   starts it and exports what the tests read:
#     CALYNDRA_TEST_SERVER=127.0.0.1/PORT, ISC_USER, ISC_PASSWORD, FIREBIRD (the
#     root: a client reading its firebird.conf reaches "127.0.0.1:path" on PORT),
#     FIREBIRD_LOCK and TMPDIR (inside the root).
#   test_server_stop              stops that server by its PID and removes the root.
#
# Returns non-zero (and explains on stderr) when no server could be started.

TEST_SERVER_PID=""
TEST_SERVER_ROOT=""
TEST_SERVER_PORT=""
TEST_SERVER_OLD_TMPDIR=""

# Path of the packaged message file, in the packaged Firebird folder.
_test_server_msg() {
  local d
  for d in /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0 /opt/firebird; do
    [ -f "$d/firebird.msg" ] && { echo "$d/firebird.msg"; return 0; }
  done
  return 1
}

# Inodes of the sockets listening on 127.0.0.1:PORT (or any address) over TCP.
_test_server_listen_inodes() {
  local hex
  hex=$(printf '%04X' "$1")
  awk -v p=":$hex" '$4 == "0A" && substr($2, length($2) - 4) == p { print $10 }' \
    /proc/net/tcp /proc/net/tcp6 2>/dev/null
}

# True when process PID owns a socket listening on PORT.
_test_server_owns_port() {
  local pid=$1 port=$2 inode fd
  for inode in $(_test_server_listen_inodes "$port"); do
    for fd in "/proc/$pid/fd"/*; do
      [ "$(readlink "$fd" 2>/dev/null)" = "socket:[$inode]" ] && return 0
    done
  done
  return 1
}

# A port in 20000..32767 (below Linux's ephemeral range) nobody listens on.
_test_server_free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$((20000 + (RANDOM % 12768)))
    [ -z "$(_test_server_listen_inodes "$port")" ] && { echo "$port"; return 0; }
  done
  return 1
}

_test_server_write_config() {
  local root=$1 port=$2
  cat >"$root/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $root/security3.fdb
UdfAccess = None
EOF
  : >"$root/databases.conf"
}

# The security database: created empty through the embedded engine (with the
# private configuration), then SYSDBA with the run's password. The password goes
# through a pipe, never a file.
_test_server_make_security() {
  local root=$1
  echo "CREATE DATABASE '$root/security3.fdb'; COMMIT;" |
    isql-fb -q -user SYSDBA >>"$root/server.log" 2>&1 || return 1
  printf "CREATE USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$ISC_PASSWORD" |
    isql-fb -q -user SYSDBA "$root/security3.fdb" >>"$root/server.log" 2>&1
}

# Starts /usr/sbin/firebird on PORT; true once it (that PID) listens there.
_test_server_launch() {
  local port=$1
  /usr/sbin/firebird >>"$TEST_SERVER_ROOT/server.log" 2>&1 &
  TEST_SERVER_PID=$!
  for _ in $(seq 1 100); do
    _test_server_alive "$TEST_SERVER_PID" || break
    _test_server_owns_port "$TEST_SERVER_PID" "$port" && return 0
    sleep 0.1
  done
  _test_server_kill
  return 1
}

# True while PID runs (an ended child stays a zombie until waited for).
_test_server_alive() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# SIGTERM, then SIGKILL when it has not ended within 10 s: after a failed attach
# the server sometimes never finishes its orderly shutdown. Its data is the run's own.
_test_server_kill() {
  [ -n "$TEST_SERVER_PID" ] || return 0
  kill "$TEST_SERVER_PID" 2>/dev/null || true
  for _ in $(seq 1 100); do
    _test_server_alive "$TEST_SERVER_PID" || break
    sleep 0.1
  done
  kill -KILL "$TEST_SERVER_PID" 2>/dev/null || true
  wait "$TEST_SERVER_PID" 2>/dev/null || true
  TEST_SERVER_PID=""
}

test_server_start() {
  local build=$1 msg port
  if ! command -v isql-fb >/dev/null || [ ! -x /usr/sbin/firebird ]; then
    echo "Firebird server or isql-fb not installed." >&2
    return 1
  fi
  msg=$(_test_server_msg) || { echo "firebird.msg not found." >&2; return 1; }
  mkdir -p "$build"
  TEST_SERVER_ROOT=$(umask 077 && mktemp -d "$(realpath "$build")/test-server.XXXXXX") || return 1
  (umask 077 && mkdir "$TEST_SERVER_ROOT/lock" "$TEST_SERVER_ROOT/data")
  # The packaged messages and character sets (fbintl.conf names $(root)/intl; the
  # engine ignores a linked character set module, so that one is copied).
  ln -s "$msg" "$TEST_SERVER_ROOT/firebird.msg"
  (umask 077 && mkdir "$TEST_SERVER_ROOT/intl" &&
    cp "$(dirname "$msg")/intl/libfbintl.so" "$TEST_SERVER_ROOT/intl/")
  export FIREBIRD="$TEST_SERVER_ROOT" FIREBIRD_LOCK="$TEST_SERVER_ROOT/lock"
  export ISC_USER=SYSDBA
  ISC_PASSWORD="t$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
  export ISC_PASSWORD
  for _ in 1 2 3 4 5; do
    port=$(_test_server_free_port) || break
    (umask 077 && _test_server_write_config "$TEST_SERVER_ROOT" "$port")
    if [ ! -e "$TEST_SERVER_ROOT/security3.fdb" ]; then
      (umask 077 && _test_server_make_security "$TEST_SERVER_ROOT") || break
    fi
    if _test_server_launch "$port"; then
      # shellcheck disable=SC2034  # read by the scripts that source this file
      TEST_SERVER_PORT=$port
      export CALYNDRA_TEST_SERVER="127.0.0.1/$port"
      TEST_SERVER_OLD_TMPDIR=${TMPDIR-}
      export TMPDIR="$TEST_SERVER_ROOT/data"
      return 0
    fi
  done
  echo "The private Firebird server did not start; its log:" >&2
  cat "$TEST_SERVER_ROOT/server.log" >&2
  return 1
}

test_server_stop() {
  _test_server_kill
  if [ -n "$TEST_SERVER_ROOT" ] && [ -d "$TEST_SERVER_ROOT" ]; then
    rm -rf "$TEST_SERVER_ROOT"
  fi
  TEST_SERVER_ROOT=""
  unset CALYNDRA_TEST_SERVER FIREBIRD FIREBIRD_LOCK ISC_PASSWORD TMPDIR
  [ -n "${TEST_SERVER_OLD_TMPDIR-}" ] && export TMPDIR="$TEST_SERVER_OLD_TMPDIR"
  return 0
}
