# shellcheck shell=bash
# Sourced by scripts/run.sh: which folders an installation may write into.
# A folder is accepted when it does not exist yet, is empty, or holds the marker
# file an earlier installation left (INSTALL_MARKER); never a system folder
# (/, a folder right under /, or anything under the folders of the system itself),
# whatever it holds. Only an accepted folder is ever given to the user.

INSTALL_MARKER=".calyndra-instalacao"

# Prints why FOLDER (an absolute path without links) may not be used; returns 1 then.
install_folder_refusal() {
  local folder=$1 system
  case "$folder" in
    /) echo "a raiz do sistema" ; return 1 ;;
  esac
  if [ "$(dirname "$folder")" = / ]; then
    echo "uma pasta do sistema"
    return 1
  fi
  for system in /bin /boot /dev /etc /lib /lib32 /lib64 /libx32 /proc /run /sbin /sys /usr /var; do
    case "$folder/" in
      "$system"/*) echo "uma pasta do sistema ($system)" ; return 1 ;;
    esac
  done
  if [ -L "$folder" ]; then
    echo "um link"
    return 1
  fi
  if [ -e "$folder" ] && [ ! -d "$folder" ]; then
    echo "um arquivo, não uma pasta"
    return 1
  fi
  if [ -d "$folder" ] && [ ! -f "$folder/$INSTALL_MARKER" ] &&
    [ -n "$(ls -A "$folder" 2>/dev/null)" ]; then
    echo "uma pasta que não está vazia e não é uma instalação do Calyndra"
    return 1
  fi
  return 0
}

# Exits with a clear message when FOLDER may not be used.
require_install_folder() {
  local why
  if ! why=$(install_folder_refusal "$1"); then
    echo "Instalação recusada: $1 é $why." >&2
    echo "Escolha uma pasta nova, vazia ou de uma instalação anterior do Calyndra." >&2
    exit 1
  fi
}
