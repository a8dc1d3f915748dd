#!/usr/bin/python3
"""Times `vantrel-crc sum FILE` against `cksum FILE` on a 1 GiB file in the
page cache and on a 64 KiB file.

Both read the whole file and write one line (CRC, size, name) to a file.
The contenders run one at a time, each round starting with another
(bench/interleaved.py), so that the machine's load falls on all alike:
hundreds of rounds for the small file, where start-up is most of the
time. Printed per contender: the mean CPU time (user and system; the
kernel counts a short process's time in clock ticks, so the mean over many
runs says more than the median) and the median wall time, each with its
ratio to cksum; and the load average before and after. --old times an
earlier vantrel-crc in the same rounds.

Usage: sum_vs_cksum.py [--small-rounds N] [--large-rounds N] [--old OLD] [--dir DIR] VANTREL_CRC
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import interleaved  # noqa: E402


def write_file(path, size):
    """size pseudo-random bytes: a random MiB over and over, then cut."""
    block = os.urandom(min(size, 1 << 20))
    with open(path, "wb") as out:
        left = size
        while left > 0:
            out.write(block[:left])
            left -= len(block)


def warm(path):
    """Reads the file once so that it is in the page cache."""
    with open(path, "rb") as f:
        while f.read(1 << 24):
            pass


def check_line(command, size):
    """The contender must have read the same file to the end."""
    line = subprocess.run(command, check=True, capture_output=True, text=True).stdout.split()
    if len(line) != 3 or int(line[1]) != size:
        sys.exit("unexpected output of %s: %r" % (" ".join(command), line))


def interleaved_runs(contenders, rounds, out_path):
    """Every run's Times per contender, round after round, each round
    starting with the next contender."""
    runs = {name: [] for name in contenders}
    names = list(contenders)
    for round_ in range(rounds):
        for name in names[round_ % len(names):] + names[:round_ % len(names)]:
            runs[name].append(interleaved.run(contenders[name], os.devnull, out_path))
    return runs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("vantrel_crc")
    parser.add_argument("--old", help="an earlier vantrel-crc to time in the same rounds")
    parser.add_argument("--small-rounds", type=int, default=400)
    parser.add_argument("--large-rounds", type=int, default=10)
    parser.add_argument("--dir", default=None, help="where to write the files (default: a temp dir)")
    args = parser.parse_args()

    sizes = [("1 GiB", 1 << 30, args.large_rounds), ("64 KiB", 64 << 10, args.small_rounds)]
    with tempfile.TemporaryDirectory(dir=args.dir) as tmp:
        print("load average before: %s" % interleaved.load_average())
        for label, size, rounds in sizes:
            path = os.path.join(tmp, "image-%d.bin" % size)
            write_file(path, size)
            warm(path)
            contenders = {"cksum": ["cksum", path],
                          "vantrel-crc sum": [args.vantrel_crc, "sum", path]}
            if args.old:
                contenders["earlier sum"] = [args.old, "sum", path]
            for command in contenders.values():
                check_line(command, size)
            runs = interleaved_runs(contenders, rounds, os.path.join(tmp, "out.txt"))
            cpu = {n: statistics.mean(t.user + t.system for t in r) for n, r in runs.items()}
            wall = {n: statistics.median(t.wall for t in r) for n, r in runs.items()}
            print("\n%s file in the page cache, %d interleaved rounds" % (label, rounds))
            for name in contenders:
                print("  %-16s cpu mean %8.3f ms (%.2fx cksum)   wall median %8.3f ms (%.2fx)" %
                      (name, 1e3 * cpu[name], cpu[name] / cpu["cksum"], 1e3 * wall[name],
                       wall[name] / wall["cksum"]))
        print("\nload average after:  %s" % interleaved.load_average())


if __name__ == "__main__":
    main()
