#!/usr/bin/python3
"""The yardstick of identify: which models fit every frame on standard input
(hex, the CRC at the end as sent), over the window's 24 settings and the
catalogue models that crcmod can express (widths 8, 16, 24, 32 and 64 with
refin equal to refout). Each line is parsed once; a model that a frame
rules out is dropped and never computed again, in either byte order.
Prints the frame count and the models that fit.

Usage: crcmod_identify.py CATALOGUE_TSV < FRAMES
"""
import sys

import crcmod


def reflect(value, width):
    return int(f"{value:0{width}b}"[::-1], 2)


def models(catalogue):
    """(name, width, poly, init, refin, xorout) of every model to try."""
    found = []
    for variant, poly, rev in (("Reverse CRC-16", 0x8005, True), ("Reverse CCITT", 0x1021, True),
                               ("Forward CCITT", 0x1021, False), ("Forward CRC-16", 0x8005, False)):
        for start, init in (("0000h", 0), ("FFFFh", 0xFFFF), ("3791h", 0x89EC)):
            for complement in (False, True):
                name = f"window {variant} {start}" + (" complemented" if complement else "")
                found.append((name, 16, poly, init, rev, 0xFFFF if complement else 0))
    with open(catalogue) as rows:
        next(rows)
        for row in rows:
            name, width, poly, init, refin, refout, xorout = row.split("\t")[:7]
            width = int(width)
            if width not in (8, 16, 24, 32, 64) or refin != refout:
                continue
            found.append((name, width, int(poly, 16), int(init, 16), refin == "true",
                          int(xorout, 16)))
    return found


def main():
    live = []
    for name, width, poly, init, rev, xorout in models(sys.argv[1]):
        start = (reflect(init, width) if rev else init) ^ xorout
        crc = crcmod.mkCrcFun((1 << width) | poly, initCrc=start, rev=rev, xorOut=xorout)
        # [name, function, bytes of the CRC, its byte order as sent, fit so far]
        live.append([name, crc, width // 8, "little" if rev else "big", None])
    frames = 0
    for line in sys.stdin:
        frames += 1
        if not live:
            continue
        frame = bytes.fromhex(line.strip())
        kept = []
        for model in live:
            name, crc, units, order, fit = model
            if len(frame) < units:
                continue
            value = crc(frame[:-units])
            sent = frame[-units:]
            if int.from_bytes(sent, order) == value:
                match = "exact"
            elif units > 1 and int.from_bytes(sent[::-1], order) == value:
                match = "swapped"
            else:
                continue
            if fit is None:
                model[4] = match
            elif fit != match:
                continue
            kept.append(model)
        live = kept
    print(f"Frames: {frames}")
    for name, _, _, _, fit in live:
        print(f"{name}: {fit}")


if __name__ == "__main__":
    main()
