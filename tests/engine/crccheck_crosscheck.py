#!/usr/bin/python3
"""Cross-checks the engine's CRC core against python3-crccheck.

Every catalogue model that crccheck also has (matched by its parameters)
computes the CRC of a few hundred random frames of 0 to 64 bytes (fixed
seed); crc_lines, built on the engine, must give the same values.

usage: crccheck_crosscheck.py CRC_LINES CATALOGUE_TSV
"""
import inspect
import random
import subprocess
import sys

import crccheck.crc

FRAMES = 300


def catalogue(path):
    """(width, poly, init, refin, refout, xorout) -> primary name."""
    models = {}
    with open(path, encoding="ascii") as tsv:
        next(tsv)
        for line in tsv:
            f = line.rstrip("\n").split("\t")
            key = (int(f[1]), int(f[2], 16), int(f[3], 16), f[4] == "true", f[5] == "true",
                   int(f[6], 16))
            models[key] = f[0]
    return models


def crccheck_models():
    """(key, class) for every parametrised crccheck CRC class."""
    for _, cls in inspect.getmembers(crccheck.crc, inspect.isclass):
        if issubclass(cls, crccheck.crc.CrcBase) and getattr(cls, "_width", 0) > 0:
            key = (cls._width, cls._poly, cls._initvalue, bool(cls._reflect_input),
                   bool(cls._reflect_output), cls._xor_output)
            yield key, cls


def main():
    tool, tsv = sys.argv[1], sys.argv[2]
    names = catalogue(tsv)
    pairs = {}
    for key, cls in crccheck_models():
        if key in names:
            pairs.setdefault(names[key], cls)
    if len(pairs) < 80:
        print(f"only {len(pairs)} catalogue models found in crccheck", file=sys.stderr)
        return 1

    rng = random.Random(20261222)
    frames = [bytes(rng.randrange(256) for _ in range(rng.randrange(65))) for _ in range(FRAMES)]
    lines, expected = [], []
    for name, cls in sorted(pairs.items()):
        digits = (cls._width + 3) // 4
        for frame in frames:
            lines.append(f"{name} {frame.hex() or '-'}")
            expected.append((name, frame, format(cls.calc(frame), f"0{digits}X")))

    out = subprocess.run([tool], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.split()
    if len(out) != len(expected):
        print(f"crc_lines gave {len(out)} values for {len(expected)} frames", file=sys.stderr)
        return 1
    bad = [(n, f, want, got) for (n, f, want), got in zip(expected, out) if want != got]
    for name, frame, want, got in bad[:10]:
        print(f"{name} {frame.hex()}: crccheck {want}, engine {got}", file=sys.stderr)
    print(f"{len(pairs)} models x {FRAMES} frames: {len(expected) - len(bad)} agree, "
          f"{len(bad)} differ")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
