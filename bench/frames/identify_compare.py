#!/usr/bin/python3
"""Times vantrel-crc identify over a capture of CRC_A frames against
check --model CRC-A on the same frames, against a Python loop with crcmod
that drops the models a frame has ruled out, and optionally against an
older vantrel-crc's identify. All read the same file and write to a file,
interleaved round by round so that the machine's load falls on all alike.

Usage: identify_compare.py [--frames N] [--rounds R] [--seed S] [--old OLD] VANTREL_CRC
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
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


def run(command, frames, output):
    """Wall time of one run; identify ends with 1 when nothing fits, which
    these frames never cause, so any status but 0 is a failure."""
    with open(frames, "rb") as stdin, open(output, "wb") as stdout:
        start = time.perf_counter()
        subprocess.run(command, stdin=stdin, stdout=stdout, check=True)
        return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("vantrel_crc")
    parser.add_argument("--old", help="an older vantrel-crc to compare with")
    parser.add_argument("--frames", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seed", type=int, default=14443)
    args = parser.parse_args()

    catalogue = os.path.join(HERE, "..", "..", "engine", "crc", "crc-catalogue.tsv")
    contenders = {
        "identify": [args.vantrel_crc, "identify"],
        "check --model CRC-A": [args.vantrel_crc, "check", "--model", "CRC-A"],
        "crcmod loop": [PYTHON, os.path.join(HERE, "crcmod_identify.py"), catalogue],
    }
    if args.old:
        contenders["old identify"] = [args.old, "identify"]

    with tempfile.TemporaryDirectory() as tmp:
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

        times = {name: [] for name in contenders}
        names = list(contenders)
        out = os.path.join(tmp, "timed.out")
        for round_ in range(args.rounds):
            for name in names[round_ % len(names):] + names[:round_ % len(names)]:
                times[name].append(run(contenders[name], frames, out))

    print(f"{args.frames} CRC_A frames of 8 to 64 data bytes, seed {args.seed}; median of "
          f"{args.rounds} interleaved runs, output to a file; load average "
          f"{' '.join(f'{x:.2f}' for x in os.getloadavg())}")
    median = {name: statistics.median(t) for name, t in times.items()}
    for name in names:
        print(f"  {name:<22} {median[name]:7.3f} s")
    identify = median["identify"]
    ratio = identify / median["check --model CRC-A"]
    print(f"  identify / check --model: {ratio:5.2f}x (target at most {TARGET_CHECK:g}x: "
          f"{'met' if ratio <= TARGET_CHECK else 'MISSED'})")
    ratio = median["crcmod loop"] / identify
    print(f"  crcmod loop / identify:   {ratio:5.1f}x (target at least {TARGET_CRCMOD:g}x: "
          f"{'met' if ratio >= TARGET_CRCMOD else 'MISSED'})")
    if args.old:
        print(f"  old identify / identify:  {median['old identify'] / identify:5.1f}x")


if __name__ == "__main__":
    main()
