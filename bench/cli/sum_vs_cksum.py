#!/usr/bin/python3
"""Times `vantrel-crc sum FILE` against `cksum FILE` on a 1 GiB file in the
page cache and on a 64 KiB file.

Both read the whole file and write one line (CRC, size, name) to a file.
hyperfine times them in rounds, the order of the two turned about from one
round to the next, so that the machine's load falls on both alike; each
contender's median wall time over all runs and median over the rounds of
its mean CPU time (user and system) are printed with the ratio vantrel-crc / cksum, and the load average before and after.

Usage: sum_vs_cksum.py [--rounds R] [--dir DIR] VANTREL_CRC
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

SIZES = {"1 GiB": 1 << 30, "64 KiB": 64 << 10}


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


def hyperfine(commands, runs, out_file, json_file):
    """One hyperfine run of the commands in the order given; their results."""
    argv = ["hyperfine", "-N", "--warmup", "2", "--runs", str(runs), "--style", "none",
            "--output", out_file, "--export-json", json_file] + [" ".join(c) for c in commands]
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(json_file) as f:
        return json.load(f)["results"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("vantrel_crc")
    parser.add_argument("--rounds", type=int, default=6)
    parser.add_argument("--dir", default=None, help="where to write the files (default: a temp dir)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(dir=args.dir) as tmp:
        print("load average before: %.2f %.2f %.2f" % os.getloadavg())
        for label, size in SIZES.items():
            path = os.path.join(tmp, "image-%d.bin" % size)
            write_file(path, size)
            warm(path)
            contenders = {"vantrel-crc sum": [args.vantrel_crc, "sum", path],
                          "cksum": ["cksum", path]}
            # The two must have read the same file to the end.
            line = subprocess.run(contenders["vantrel-crc sum"], check=True,
                                  capture_output=True, text=True).stdout.split()
            if len(line) != 3 or int(line[1]) != size:
                sys.exit("unexpected output of vantrel-crc sum: %r" % line)
            wall, cpu = {n: [] for n in contenders}, {n: [] for n in contenders}
            runs = 5 if size > 1 << 20 else 40
            for r in range(args.rounds):
                names = list(contenders) if r % 2 == 0 else list(reversed(contenders))
                results = hyperfine([contenders[n] for n in names], runs,
                                    os.path.join(tmp, "out.txt"), os.path.join(tmp, "h.json"))
                for name, result in zip(names, results):
                    wall[name] += result["times"]
                    cpu[name].append(result["user"] + result["system"])  # the round's mean
            print("\n%s file in the page cache, %d rounds of %d runs each" %
                  (label, args.rounds, runs))
            for name in contenders:
                print("  %-16s wall %8.2f ms   cpu %8.2f ms" %
                      (name, 1e3 * statistics.median(wall[name]),
                       1e3 * statistics.median(cpu[name])))
            ratio_wall = statistics.median(wall["vantrel-crc sum"]) / statistics.median(wall["cksum"])
            ratio_cpu = statistics.median(cpu["vantrel-crc sum"]) / statistics.median(cpu["cksum"])
            print("  vantrel-crc sum / cksum: wall %.2f, cpu %.2f" % (ratio_wall, ratio_cpu))
        print("\nload average after:  %.2f %.2f %.2f" % os.getloadavg())


if __name__ == "__main__":
    main()
