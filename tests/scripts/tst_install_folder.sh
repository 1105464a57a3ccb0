#!/usr/bin/env bash
# Checks which folders the installation command accepts: new, empty or marked by
# an earlier installation; refused: system folders (even empty ones), folders
# holding anything else, files and links. scripts/run.sh refuses before it
# builds or writes anything, and the refused folder keeps its owner and content.
#   tst_install_folder.sh SOURCE_DIR WORK_DIR
set -uo pipefail
src=$1
work=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=../../scripts/install-folder.sh
source "$src/scripts/install-folder.sh"

rm -rf "$work" && mkdir -p "$work"
work=$(realpath "$work")
mkdir "$work/empty" "$work/earlier" "$work/other"
touch "$work/earlier/$INSTALL_MARKER" "$work/earlier/DADOS.FDB" "$work/other/notas.txt" "$work/file"
ln -s "$work/empty" "$work/link"

accepted=("$work/new" "$work/new/deeper" "$work/empty" "$work/earlier" /opt/calyndra-teste-inexistente)
refused=(/ /usr /usr/local/calyndra /etc/calyndra /var/lib/calyndra /opt /home /tmp /mnt
  "$work/other" "$work/file" "$work/link")
for f in "${accepted[@]}"; do
  why=$(install_folder_refusal "$f") || fail "$f refused ($why)"
done
for f in "${refused[@]}"; do
  if why=$(install_folder_refusal "$f"); then
    fail "$f accepted"
  else
    echo "refused $f: $why"
  fi
done

# The whole command: refused at once, nothing written, owners kept.
for f in /usr "$work/other"; do
  before=$(stat -c '%u:%g %a' "$f"; ls -A "$f" | md5sum)
  out=$(bash "$src/scripts/run.sh" "$f" 2>&1 </dev/null)
  rc=$?
  [ "$rc" -ne 0 ] || fail "run.sh $f ended with 0"
  grep -q "Instalação recusada: $f" <<<"$out" || fail "run.sh $f said: $out"
  [ "$(stat -c '%u:%g %a' "$f"; ls -A "$f" | md5sum)" = "$before" ] || fail "$f changed"
done
[ "$failures" -eq 0 ]
