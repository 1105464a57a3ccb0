#!/usr/bin/env python3
"""Writes municipios.txt: one Brazilian municipality a line, "NAME;UF".

Input: cidades.json of the IBGE municipality list kept in the shared data folder
(../shared/data/cities/raw/cidades.json, see SOURCE.md there). Names are written
as the shared cidades.txt writes them: upper case, diacritics dropped, single
spaces; sorted by their UTF-8 bytes, then by state.

Usage: python3 make_municipios.py CIDADES_JSON [OUT_FILE]
"""
import json
import sys
import unicodedata

APOSTROPHES = {"\u2019": "'", "\u2018": "'", "\u00b4": "'", "\u0060": "'"}


def normalize(name: str) -> str:
    for src, dst in APOSTROPHES.items():
        name = name.replace(src, dst)
    name = " ".join(name.split())
    decomposed = unicodedata.normalize("NFD", name)
    stripped = "".join(ch for ch in decomposed if not unicodedata.combining(ch))
    return unicodedata.normalize("NFC", stripped).upper()


def main() -> int:
    source = sys.argv[1]
    out_file = sys.argv[2] if len(sys.argv) > 2 else "municipios.txt"
    with open(source, encoding="utf-8") as fh:
        records = json.load(fh)
    rows = sorted({(normalize(r["nome"]), r["uf"]) for r in records},
                  key=lambda p: (p[0].encode("utf-8"), p[1]))
    assert len(records) == 5570, len(records)
    assert len({uf for _, uf in rows}) == 27
    assert all(name and ";" not in name for name, _ in rows)
    with open(out_file, "w", encoding="utf-8", newline="\n") as fh:
        fh.write("".join(f"{name};{uf}\n" for name, uf in rows))
    print(f"{len(rows)} municipalities -> {out_file}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
