#!/usr/bin/env python3
"""The core's paths as ratios from one interleaved run.

Runs engine_bench's path benchmarks, repeated in random order within each
run (and, given --baseline, the 1 MiB core benchmarks of an earlier
engine_bench between the runs), for a few rounds, takes each benchmark's
median over all repetitions, and prints: per model the slicing, PCLMULQDQ and
VPCLMULQDQ rates at 1 MiB with the folding paths' ratios to slicing (and to
the earlier build's core), then at 256 MiB each path against the memory read
bandwidth measured in the same rounds. The load average is printed before
and after.

  bench/crc_fold_ratios.py build/release/bench/engine_bench \
      [--baseline OLD/engine_bench] [--rounds 5]
"""
import argparse
import json
import os
import statistics
import subprocess
from collections import defaultdict


def run(binary, pattern, min_time, samples, side):
    """Adds each repetition's rate in GB/s to samples[(side, name, label)]."""
    out = subprocess.run(
        [binary, f"--benchmark_filter={pattern}", "--benchmark_format=json",
         f"--benchmark_min_time={min_time}", "--benchmark_repetitions=3",
         "--benchmark_enable_random_interleaving=true"],
        check=True, capture_output=True, text=True).stdout
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration" and "bytes_per_second" in b:
            name = b.get("run_name", b["name"])
            samples[(side, name, b.get("label", ""))].append(b["bytes_per_second"] / 1e9)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bench")
    parser.add_argument("--baseline")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()

    print("load average before: %.2f %.2f %.2f" % os.getloadavg())
    samples = defaultdict(list)
    for _ in range(args.rounds):
        run(args.bench, "BM_PathOneMiB", 0.1, samples, "new")
        if args.baseline:
            run(args.baseline, "BM_OneMiB<CrcEngine>|BM_CoreWideOneMiB/0", 0.1, samples, "old")
        run(args.bench, "256MiB", 0.3, samples, "new")
    print("load average after:  %.2f %.2f %.2f" % os.getloadavg())

    median = {k: statistics.median(v) for k, v in samples.items()}
    old = {label: rate for (side, _, label), rate in median.items() if side == "old"}
    one, big, read = defaultdict(dict), defaultdict(dict), {}
    for (side, name, label), rate in median.items():
        if side != "new":
            continue
        if name.startswith("BM_Read"):
            read[name] = rate
        elif label:
            model, path = label.rsplit(" ", 1)
            (one if "OneMiB" in name else big)[model][path] = rate

    print("\n1 MiB, GB/s (median of %d rounds of 3)" % args.rounds)
    print("%-16s %8s %8s %8s %10s %10s %12s" %
          ("model", "slicing", "pclmul", "vpclmul", "pclmul/sl", "vpclmul/sl", "best/earlier"))
    order = ["CRC-32/ISO-HDLC", "CRC-32/ISCSI", "CRC-64/XZ", "CRC-16/KERMIT", "CRC-16/XMODEM",
             "CRC-24/OPENPGP", "CRC-40/GSM"]
    def ordered(table):
        return sorted(table.items(), key=lambda kv: order.index(kv[0]) if kv[0] in order else 99)

    for model, rates in ordered(one):
        s = rates.get("slicing", 0)
        p, v = rates.get("pclmul", 0), rates.get("vpclmul", 0)
        earlier = old.get(model)
        print("%-16s %8.2f %8.2f %8.2f %10.1f %10.1f %12s" %
              (model, s, p, v, p / s, v / s,
               "%.1f" % (max(p, v) / earlier) if earlier else "-"))

    bandwidth = max(read.values()) if read else 0
    print("\n256 MiB, GB/s; memory read %.2f GB/s (%s)" %
          (bandwidth, ", ".join("%s %.2f" % (k, r) for k, r in read.items())))
    print("%-16s %8s %8s %8s %14s" % ("model", "slicing", "pclmul", "vpclmul", "read/best"))
    for model, rates in ordered(big):
        best = max(rates.values())
        print("%-16s %8.2f %8.2f %8.2f %14.2f" %
              (model, rates.get("slicing", 0), rates.get("pclmul", 0), rates.get("vpclmul", 0),
               bandwidth / best))


if __name__ == "__main__":
    main()
