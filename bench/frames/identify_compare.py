#!/usr/bin/python3
"""Times vantrel-crc identify over a capture of CRC_A frames against
check --model CRC-A on the same frames, against a Python loop with crcmod
that drops the models a frame has ruled out, and optionally against an
older vantrel-crc's identify. All read the same file and write to a file,
interleaved round by round so that the machine's load falls on all alike.
Each time is taken by the same clocks for all: wall time around the child,
and its user and system CPU time from wait4. The ratios are given in both
(CPU time is the steadier on a shared machine), and once more with each
contender's start-up (its run on an empty input, timed alike) taken off.

Usage: identify_compare.py [--frames N] [--rounds R] [--seed S] [--dir DIR] [--old OLD] VANTREL_CRC
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from interleaved import (arguments, load_average, medians, run, scratch_dir,  # noqa: E402
                         scratch_place)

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

    with scratch_dir(args.dir) as tmp:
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
        # cause: any status but 0 stops the benchmark. On an empty input it
        # ends with 1 (no frame), so that one is timed without the check.
        median = medians(contenders, args.rounds, frames, os.path.join(tmp, "timed.out"))
        empty = os.path.join(tmp, "empty.txt")
        open(empty, "w").close()
        start = medians(contenders, args.rounds, empty, os.path.join(tmp, "timed.out"),
                        any_status=True)

    print(f"{args.frames} CRC_A frames of 8 to 64 data bytes, seed {args.seed}; median of "
          f"{args.rounds} interleaved runs, output to a file in {scratch_place(args.dir)}; "
          f"load average {load_average()}")
    for name in contenders:
        t, e = median[name], start[name]
        print(f"  {name:<22} {t.wall:7.3f} s  user {t.user:6.3f} s  system {t.system:6.3f} s"
              f"  (start-up: CPU {1000 * e.cpu:5.1f} ms)")

    def ratio_lines(label, slow, fast, target, at_least):
        """The ratio slow / fast in wall time, CPU time, and CPU time less
        each one's start-up, against the target."""
        for clock, a, b in (("wall", median[slow].wall, median[fast].wall),
                            ("CPU", median[slow].cpu, median[fast].cpu),
                            ("CPU less start-up", median[slow].cpu - start[slow].cpu,
                             median[fast].cpu - start[fast].cpu)):
            if a <= 0 or b <= 0:  # a few frames, lost in the start-up's noise
                print(f"  {label + ' (' + clock + '):':<48}   n/a")
                continue
            ratio = a / b
            met = ratio >= target if at_least else ratio <= target
            bound = "at least" if at_least else "at most"
            print(f"  {label + ' (' + clock + '):':<48} {ratio:5.2f}x (target {bound} "
                  f"{target:g}x: {'met' if met else 'MISSED'})")

    ratio_lines("identify / check --model", "identify", "check --model CRC-A", TARGET_CHECK,
                False)
    ratio_lines("crcmod loop / identify", "crcmod loop", "identify", TARGET_CRCMOD, True)
    if args.old:
        old, new = median["old identify"], median["identify"]
        print(f"  {'old identify / identify:':<48} {old.wall / new.wall:5.2f}x (wall), "
              f"{old.cpu / new.cpu:5.2f}x (CPU)")

if __name__ == "__main__":
    main()
