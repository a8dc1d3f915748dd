#!/usr/bin/python3
"""Times vantrel-crc against a Python script with crcmod over the same file
of random frames: --tsv, the human output and --json, each run the same
number of times, interleaved round by round so that the load of the machine
falls on all of them alike. Prints frames per second and the ratios to the
Python script.

Usage: compare_with_crcmod.py [--frames N] [--rounds R] [--seed S] VANTREL_CRC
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
# The Debian package puts crcmod under the system's Python.
PYTHON = "/usr/bin/python3"
TARGETS = {"--tsv": 10.0, "human": 5.0, "--json": 3.0}


def write_frames(path, count, seed):
    """count frames of 8 to 64 random bytes, one upper-case hex frame a line."""
    rng = random.Random(seed)
    with open(path, "w") as out:
        for _ in range(count):
            out.write(rng.randbytes(rng.randint(8, 64)).hex().upper() + "\n")


def run(command, frames, output=subprocess.DEVNULL):
    """Wall time of one run of command with the frames on standard input."""
    with open(frames, "rb") as stdin:
        start = time.perf_counter()
        subprocess.run(command, stdin=stdin, stdout=output, check=True)
        return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("vantrel_crc")
    parser.add_argument("--frames", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seed", type=int, default=20261221)
    args = parser.parse_args()

    try:
        subprocess.run([PYTHON, "-c", "import crcmod._crcfunext"], check=True,
                       stderr=subprocess.DEVNULL)
        extension = "with its C extension"
    except subprocess.CalledProcessError:
        extension = "WITHOUT its C extension"

    contenders = {
        "--tsv": [args.vantrel_crc, "--tsv"],
        "human": [args.vantrel_crc],
        "--json": [args.vantrel_crc, "--json"],
        "crcmod": [PYTHON, os.path.join(HERE, "crcmod_four.py")],
    }
    with tempfile.TemporaryDirectory() as tmp:
        frames = os.path.join(tmp, "frames.txt")
        write_frames(frames, args.frames, args.seed)

        # Both compute the same four results: their tab-separated texts agree.
        outputs = {}
        for name in ("--tsv", "crcmod"):
            path = os.path.join(tmp, name.strip("-") + ".out")
            with open(path, "wb") as out:
                run(contenders[name], frames, out)
            with open(path, "rb") as result:
                outputs[name] = result.read()
        if outputs["--tsv"] != outputs["crcmod"]:
            sys.exit("vantrel-crc --tsv and the crcmod script disagree")

        times = {name: [] for name in contenders}
        names = list(contenders)
        for round_ in range(args.rounds):
            # Each round starts with another contender.
            for name in names[round_ % len(names):] + names[:round_ % len(names)]:
                times[name].append(run(contenders[name], frames))

    print(f"{args.frames} frames of 8 to 64 bytes, seed {args.seed}; median of {args.rounds} "
          f"interleaved runs; crcmod {extension}; load average {os.getloadavg()[0]:.1f}")
    rate = {name: args.frames / statistics.median(t) for name, t in times.items()}
    for name in contenders:
        line = f"  {name:<8} {statistics.median(times[name]):7.3f} s  {rate[name]:>11,.0f} frames/s"
        if name in TARGETS:
            ratio = rate[name] / rate["crcmod"]
            verdict = "met" if ratio >= TARGETS[name] else "MISSED"
            line += f"  {ratio:5.1f}x crcmod (target {TARGETS[name]:g}x: {verdict})"
        print(line)


if __name__ == "__main__":
    main()
