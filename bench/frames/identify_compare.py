#!/usr/bin/python3
"""Times vantrel-crc identify over a capture of CRC_A frames against
check --model CRC-A on the same frames, against a Python loop with crcmod
that drops the models a frame has ruled out, and optionally against an
older vantrel-crc's identify. All read the same file and write to a file,
interleaved round by round so that the machine's load falls on all alike.

Usage: identify_compare.py [--frames N] [--rounds R] [--seed S] [--old OLD] VANTREL_CRC
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from interleaved import arguments, load_average, medians, run, scratch_dir  # noqa: E402

PYTHON = "/usr/bin/python3"
TARGET_CHECK = 1.5
TARGET_CRCMOD = 8.0


def reflect(value, width):
    return int(f"{value:0{width}b}"[::-1], 2)


def write_frames(path, count, seed):
    """count CRC_A frames: 8 to 64 random bytes and their CRC as sent
    (least significant byte first), one upper-case hex frame a line."""
    import crcmod
    crc_a = crcmod.mkCrcFun(0x11021, initCrc=reflect(0xC6C6, 16), rev=True, xorOut=0)
    rng = random.Random(seed)
    with open(path, "w") as out:
        for _ in range(count):
            data = rng.randbytes(rng.randint(8, 64))
            out.write((data + crc_a(data).to_bytes(2, "little")).hex().upper() + "\n")


def main():
    args = arguments(__doc__.splitlines()[0], seed=14443)

    catalogue = os.path.join(HERE, "..", "..", "engine", "crc", "crc-catalogue.tsv")
    contenders = {
        "identify": [args.vantrel_crc, "identify"],
        "check --model CRC-A": [args.vantrel_crc, "check", "--model", "CRC-A"],
        "crcmod loop": [PYTHON, os.path.join(HERE, "crcmod_identify.py"), catalogue],
    }
    if args.old:
        contenders["old identify"] = [args.old, "identify"]

    with scratch_dir() as tmp:
        frames = os.path.join(tmp, "frames.txt")
        write_frames(frames, args.frames, args.seed)
        # Every one of them finds CRC_A.
        for name in ("identify", "crcmod loop") + (("old identify",) if args.old else ()):
            path = os.path.join(tmp, "answer.out")
            run(contenders[name], frames, path)
            with open(path) as answer:
                text = answer.read()
            if "CRC-16/ISO-IEC-14443-3-A" not in text:
                sys.exit(f"{name} did not find CRC_A:\n{text}")

        # identify ends with 1 when nothing fits, which these frames never
        # cause: any status but 0 stops the benchmark.
        median = medians(contenders, args.rounds, frames, os.path.join(tmp, "timed.out"))

    print(f"{args.frames} CRC_A frames of 8 to 64 data bytes, seed {args.seed}; median of "
          f"{args.rounds} interleaved runs, output to a file; load average {load_average()}")
    for name in contenders:
        t = median[name]
        print(f"  {name:<22} {t.wall:7.3f} s  user {t.user:6.3f} s  system {t.system:6.3f} s")
    identify = median["identify"].wall
    ratio = identify / median["check --model CRC-A"].wall
    print(f"  identify / check --model: {ratio:5.2f}x (target at most {TARGET_CHECK:g}x: "
          f"{'met' if ratio <= TARGET_CHECK else 'MISSED'})")
    ratio = median["crcmod loop"].wall / identify
    print(f"  crcmod loop / identify:   {ratio:5.1f}x (target at least {TARGET_CRCMOD:g}x: "
          f"{'met' if ratio >= TARGET_CRCMOD else 'MISSED'})")
    if args.old:
        print(f"  old identify / identify:  {median['old identify'].wall / identify:5.1f}x")


if __name__ == "__main__":
    main()
