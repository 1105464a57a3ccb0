#!/usr/bin/env bash
# Installs what Calyndra needs, builds it, lays out an installation folder and
# starts the program on its local database (Firebird's embedded engine: no server).
#
#   sudo scripts/run.sh [installation folder]          (default: /opt/calyndra)
#   sudo scripts/run.sh --demo [installation folder]   (default: /opt/calyndra-demo)
#
# DADOS.FDB is created from the schema only when the folder has none; an existing
# database is never touched. The per-user settings CaminhoNP (the folder) and, when
# none is stored yet, CaminhoBD (the database file) are written for the user who
# called sudo. With --demo the database is filled with a few hundred sample
# patients and the settings are kept inside the folder, apart from the user's own.
# CALYNDRA_RUN_ARGS passes arguments to the program (for example --verificar,
# which checks the installation and ends without a window).
#
# The folder must be new, empty, or an earlier installation (it holds the marker
# file .calyndra-instalacao); anything else, and every system folder, is refused
# before anything is written (scripts/install-folder.sh). Only that folder is
# given to the user. The program keeps the embedded engine's lock files in a
# folder of the user's own, so the user joins no group.
set -euo pipefail
cd "$(dirname "$0")/.."
demo=false
if [ "${1:-}" = "--demo" ]; then
  demo=true
  shift
fi
default_target=/opt/calyndra
$demo && default_target=/opt/calyndra-demo
target="$(realpath -m "${1:-$default_target}")"
# shellcheck source=scripts/install-folder.sh
source scripts/install-folder.sh
require_install_folder "$target"

scripts/install-deps.sh
scripts/build.sh
mkdir -p "$target"
touch "$target/$INSTALL_MARKER"
cmake --install build --prefix "$target" >/dev/null
mkdir -p "$target/HELP"

# Settings: the user's own, or (demo) a folder of the installation.
env_settings=()
if $demo; then
  mkdir -p "$target/config"
  env_settings=(env "XDG_CONFIG_HOME=$target/config")
fi

# The user the program runs as: the one who called sudo, or root.
user="${SUDO_USER:-root}"
run_as=()
if [ "$user" != "root" ] && [ "$(id -u)" -eq 0 ]; then
  # The database file must be the user's: the installation folder (accepted above,
  # so never a system folder) is handed over, without following links.
  chown -R -P "$user" "$target"
  # The user's own runtime folder, where the program keeps its lock files.
  runtime="/run/user/$(id -u "$user")"
  if [ -d "$runtime" ]; then
    run_as=(runuser -u "$user" -- env "XDG_RUNTIME_DIR=$runtime")
  else
    run_as=(runuser -u "$user" -- env -u XDG_RUNTIME_DIR)
  fi
fi

if $demo && [ ! -e "$target/DADOS.FDB" ]; then
  "${run_as[@]}" "$target/calyndra-gerador" --banco "$target/DADOS.FDB" --criar \
    --pacientes 300 --consultas 5 --semente 2026
fi
"${run_as[@]}" "${env_settings[@]}" "$target/calyndra-install" "$target"
echo "Starting Calyndra ($target)..."
# shellcheck disable=SC2086
exec "${run_as[@]}" "${env_settings[@]}" "$target/calyndra" ${CALYNDRA_RUN_ARGS:-}
