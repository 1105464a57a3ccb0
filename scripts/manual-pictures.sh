#!/usr/bin/env bash
# Regenerates the manual's pictures (help/img) from the program's own windows: a
# demo database made with a fixed seed and base date, the windows rendered by
# calyndra-gallery under the offscreen platform, and the pictures the manual
# shows copied into help/img.
#
#   scripts/manual-pictures.sh [build folder]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
cmake --build "$build" --target calyndra-gallery calyndra-gerador >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/calyndra-gerador" --banco "$work/DADOS.FDB" --criar --pacientes 40 --consultas 5 \
  --semente 2026 --data-base 01/12/2026 >/dev/null
mkdir -p "$work/config/Calyndra"
printf '[General]\nCaminhoBD=%s\n' "$work/DADOS.FDB" >"$work/config/Calyndra/Calyndra20.conf"
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM="offscreen:size=1280x1024" \
  "$build/tests/support/calyndra-gallery" "$work/pictures" >/dev/null 2>&1
mkdir -p help/img
for picture in menu paciente-0 paciente-1 paciente-2 config-geral sobre; do
  cp "$work/pictures/$picture.png" "help/img/$picture.png"
done
echo "help/img: $(ls help/img | wc -l) pictures"
