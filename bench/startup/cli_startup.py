#!/usr/bin/python3
"""Start-up of vantrel-crc against RevEng: the CPU time (user + system, as
the kernel counts it for the child) of `vantrel-crc --version` and of
`reveng -h`, run alternately many times so that the machine's load falls on
both alike. Prints the medians, the ratio and the load average.

Usage: cli_startup.py [--runs N] [--reveng PATH] VANTREL_CRC [MORE_VANTREL_CRC...]
Further binaries (an older build, say) are timed in the same rounds.
"""
import argparse
import os
import statistics
import sys
import time

DEFAULT_REVENG = "/work/shared/peers/reveng"
TARGET = 1.1


def run_once(argv):
    """CPU seconds and wall seconds of one run of argv, output discarded.
    posix_spawn starts the child without copying this process, so the
    child's CPU time is its own start-up and nothing of Python's."""
    actions = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
               (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    # RevEng ends its help with status 1; only a failed start counts.
    if os.waitstatus_to_exitcode(status) == 127:
        sys.exit(f"cannot run {argv[0]}")
    return usage.ru_utime + usage.ru_stime, wall


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("vantrel_crc", nargs="+")
    parser.add_argument("--runs", type=int, default=2000)
    parser.add_argument("--reveng", default=DEFAULT_REVENG)
    args = parser.parse_args()
    if not os.access(args.reveng, os.X_OK):
        print(f"skipped: RevEng not found at {args.reveng}")
        return

    contenders = {"reveng -h": [args.reveng, "-h"]}
    for i, path in enumerate(args.vantrel_crc):
        contenders[f"vantrel-crc --version [{i}]" if i else "vantrel-crc --version"] = [
            os.path.abspath(path), "--version"]
    names = list(contenders)
    cpu = {name: [] for name in names}
    wall = {name: [] for name in names}
    for name in names:  # one warm-up run each: page cache, dynamic loader
        run_once(contenders[name])
    for round_ in range(args.runs):
        for name in names[round_ % len(names):] + names[:round_ % len(names)]:
            c, w = run_once(contenders[name])
            cpu[name].append(c)
            wall[name].append(w)

    print(f"{args.runs} interleaved runs each; load average "
          f"{' '.join(f'{x:.2f}' for x in os.getloadavg())}")
    # The kernel counts CPU time in ticks of its clock for short processes,
    # so the mean over many runs says more than the median.
    base = statistics.mean(cpu["reveng -h"])
    for name in names:
        line = (f"  {name:<28} CPU mean {1e3 * statistics.mean(cpu[name]):6.3f} ms, "
                f"wall median {1e3 * statistics.median(wall[name]):6.3f} ms")
        if name != "reveng -h":
            ratio = statistics.mean(cpu[name]) / base
            verdict = "met" if ratio <= TARGET else "MISSED"
            line += f"  {ratio:5.2f}x RevEng's CPU time (target {TARGET:g}x: {verdict})"
        print(line)
    for i, path in enumerate(args.vantrel_crc):
        print(f"  [{i}] {path}")


if __name__ == "__main__":
    main()
