#!/usr/bin/python3
"""Cross-checks the engine's CRC core against python3-crccheck.

Every catalogue model that crccheck also has (matched by its parameters)
computes the CRC of a few hundred random frames of 0 to 64 bytes (fixed
seed); crc_lines, built on the engine, must give the same values.

usage: crccheck_crosscheck.py CRC_LINES CATALOGUE_TSV
"""
import inspect
import random
import sys

import crccheck.crc
from crc_lines_compare import compare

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
    expected = []
    for name, cls in sorted(pairs.items()):
        digits = (cls._width + 3) // 4
        for frame in frames:
            expected.append((name, frame, format(cls.calc(frame), f"0{digits}X")))
    return compare(tool, expected, "crccheck", f"{len(pairs)} models x {FRAMES} frames")

if __name__ == "__main__":
    sys.exit(main())
