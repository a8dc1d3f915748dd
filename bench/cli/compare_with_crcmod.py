#!/usr/bin/python3
"""Times the batch of vantrel-crc against a Python script with crcmod over
the same file of random frames, each output form against the script writing
that same form (--tsv, the human form, --json), and optionally against an
older vantrel-crc. Every contender writes to a file; all run the same
number of times, interleaved round by round so that the load of the machine
falls on all of them alike. Prints the median times and the ratios.

Usage: compare_with_crcmod.py [--frames N] [--rounds R] [--seed S] [--old OLD] VANTREL_CRC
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
FORMS = ["--tsv", "human", "--json"]
TARGET_CRCMOD = 15.0
TARGET_OLD = 2.0


def write_frames(path, count, seed):
    """count frames of 8 to 64 random bytes, one upper-case hex frame a line."""
    rng = random.Random(seed)
    with open(path, "w") as out:
        for _ in range(count):
            out.write(rng.randbytes(rng.randint(8, 64)).hex().upper() + "\n")


def run(command, frames, output):
    """Wall time of one run of command, the frames on standard input and its
    output to the file output."""
    with open(frames, "rb") as stdin, open(output, "wb") as stdout:
        start = time.perf_counter()
        subprocess.run(command, stdin=stdin, stdout=stdout, check=True)
        return time.perf_counter() - start


def flag(form):
    return [] if form == "human" else [form]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("vantrel_crc")
    parser.add_argument("--old", help="an older vantrel-crc to compare with")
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

    contenders = {}
    for form in FORMS:
        contenders[("new", form)] = [args.vantrel_crc] + flag(form)
        if args.old:
            contenders[("old", form)] = [args.old] + flag(form)
        contenders[("crcmod", form)] = [PYTHON, os.path.join(HERE, "crcmod_batch.py")] + flag(form)

    with tempfile.TemporaryDirectory() as tmp:
        frames = os.path.join(tmp, "frames.txt")
        write_frames(frames, args.frames, args.seed)

        # In each form every contender writes the same bytes.
        for form in FORMS:
            outputs = {}
            for who in ("new", "old", "crcmod"):
                if (who, form) not in contenders:
                    continue
                path = os.path.join(tmp, f"{who}{form}.out")
                run(contenders[(who, form)], frames, path)
                with open(path, "rb") as result:
                    outputs[who] = result.read()
            for who, output in outputs.items():
                if output != outputs["new"]:
                    sys.exit(f"vantrel-crc {form} and {who} write different outputs")

        times = {name: [] for name in contenders}
        names = list(contenders)
        out = os.path.join(tmp, "timed.out")
        for round_ in range(args.rounds):
            # Each round starts with another contender.
            for name in names[round_ % len(names):] + names[:round_ % len(names)]:
                times[name].append(run(contenders[name], frames, out))

    print(f"{args.frames} frames of 8 to 64 bytes, seed {args.seed}; median of {args.rounds} "
          f"interleaved runs, output to a file; crcmod {extension}; load average "
          f"{' '.join(f'{x:.2f}' for x in os.getloadavg())}")
    median = {name: statistics.median(t) for name, t in times.items()}
    for form in FORMS:
        new = median[("new", form)]
        line = f"  {form:<7} new {new:7.3f} s ({args.frames / new:>11,.0f} frames/s)"
        ratio = median[("crcmod", form)] / new
        verdict = "met" if ratio >= TARGET_CRCMOD else "MISSED"
        line += f"  {ratio:5.1f}x crcmod (target {TARGET_CRCMOD:g}x: {verdict})"
        if args.old:
            ratio = median[("old", form)] / new
            verdict = "met" if ratio >= TARGET_OLD else "MISSED"
            line += f"  {ratio:5.2f}x old (target {TARGET_OLD:g}x: {verdict})"
        print(line)
    for name in names:
        print(f"    {name[0]:<6} {name[1]:<7} {median[name]:7.3f} s")


if __name__ == "__main__":
    main()
