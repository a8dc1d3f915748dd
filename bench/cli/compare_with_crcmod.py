#!/usr/bin/python3
"""Times the batch of vantrel-crc against a Python script with crcmod over
the same file of random frames, each output form against the script writing
that same form (--tsv, the human form, --json), and optionally against an
older vantrel-crc and against write_floor, which only writes as many bytes
as the form's output holds (the kernel's share of writing the file, which
no contender can go below). Every contender writes to a file; all run the
same number of times, interleaved round by round within each form so that
the load of the machine falls on all of them alike. Prints the median times
and the ratios on two clocks: wall time, and user + system CPU time.

Usage: compare_with_crcmod.py [--frames N] [--rounds R] [--seed S] [--dir DIR] [--old OLD]
                              [--floor WRITE_FLOOR] VANTREL_CRC
"""
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from interleaved import (arguments, load_average, medians, run, scratch_dir,  # noqa: E402
                         scratch_place)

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


def flag(form):
    return [] if form == "human" else [form]


def main():
    args = arguments(__doc__.splitlines()[0], seed=20261221, floor=True)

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

    with scratch_dir(args.dir) as tmp:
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
            if args.floor:
                contenders[("floor", form)] = [args.floor, str(len(outputs["new"]))]

        # Each form on its own: every timed run then follows one that wrote
        # the same number of bytes to the same file, so that none finds
        # more or fewer of the pages it needs already at hand than another.
        median = {}
        for form in FORMS:
            of_form = {name: command for name, command in contenders.items() if name[1] == form}
            median.update(medians(of_form, args.rounds, frames, os.path.join(tmp, "timed.out"),
                                  warm=contenders[("new", form)]))

    print(f"{args.frames} frames of 8 to 64 bytes, seed {args.seed}; median of {args.rounds} "
          f"interleaved runs, output to a file in {scratch_place(args.dir)}; crcmod {extension}; "
          f"load average {load_average()}")
    for clock, of in (("wall", lambda t: t.wall), ("user + system CPU", lambda t: t.cpu)):
        print(f"  ratios on {clock}:")
        for form in FORMS:
            new = of(median[("new", form)])
            line = f"    {form:<7} new {new:7.3f} s ({args.frames / new:>11,.0f} frames/s)"
            ratio = of(median[("crcmod", form)]) / new
            verdict = "met" if ratio >= TARGET_CRCMOD else "MISSED"
            line += f"  {ratio:5.1f}x crcmod (target {TARGET_CRCMOD:g}x: {verdict})"
            if args.old:
                ratio = of(median[("old", form)]) / new
                verdict = "met" if ratio >= TARGET_OLD else "MISSED"
                line += f"  {ratio:5.2f}x old (target {TARGET_OLD:g}x: {verdict})"
            print(line)
            if args.floor:
                # A contender that did its work in no time would still take
                # the floor's time: the most any ratio can reach.
                floor = of(median[("floor", form)])
                line = f"            floor {floor:7.3f} s; at the floor new would be"
                line += f" {of(median[('crcmod', form)]) / floor:5.1f}x crcmod"
                if args.old:
                    line += f", {of(median[('old', form)]) / floor:5.2f}x old"
                print(line)
    print("  wall, user CPU and system CPU (reading and writing) of each, median:")
    for name in contenders:
        t = median[name]
        print(f"    {name[0]:<6} {name[1]:<7} {t.wall:7.3f} s  user {t.user:7.3f} s  "
              f"system {t.system:6.3f} s")
    if args.old:
        print("  user CPU, old / new: " + ", ".join(
            f"{form} {median[('old', form)].user / max(median[('new', form)].user, 1e-3):.1f}x"
            for form in FORMS))


if __name__ == "__main__":
    main()
