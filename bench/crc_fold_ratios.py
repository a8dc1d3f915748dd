#!/usr/bin/env python3
"""The core's paths as ratios from one interleaved run.

Runs engine_bench's path benchmarks (and, given --baseline, the 1 MiB core
benchmarks of an earlier engine_bench) in turn for a few rounds, takes each
benchmark's median, and prints: per model the slicing, PCLMULQDQ and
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


def run(binary, pattern, min_time):
    out = subprocess.run(
        [binary, f"--benchmark_filter={pattern}", "--benchmark_format=json",
         f"--benchmark_min_time={min_time}"],
        check=True, capture_output=True, text=True).stdout
    rates = {}
    for b in json.loads(out)["benchmarks"]:
        if "bytes_per_second" in b:
            rates[(b["name"], b.get("label", ""))] = b["bytes_per_second"] / 1e9
    return rates


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bench")
    parser.add_argument("--baseline")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()

    print("load average before: %.2f %.2f %.2f" % os.getloadavg())
    samples = defaultdict(list)
    for _ in range(args.rounds):
        for key, rate in run(args.bench, "BM_PathOneMiB", 0.1).items():
            samples[("new",) + key].append(rate)
        if args.baseline:
            for key, rate in run(args.baseline, "BM_OneMiB<CrcEngine>|BM_CoreWideOneMiB/0",
                                 0.1).items():
                samples[("old",) + key].append(rate)
        for key, rate in run(args.bench, "256MiB", 0.3).items():
            samples[("new",) + key].append(rate)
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

    print("\n1 MiB, GB/s (median of %d rounds)" % args.rounds)
    print("%-16s %8s %8s %8s %10s %10s %12s" %
          ("model", "slicing", "pclmul", "vpclmul", "pclmul/sl", "vpclmul/sl", "best/earlier"))
    for model, rates in one.items():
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
    for model, rates in big.items():
        best = max(rates.values())
        print("%-16s %8.2f %8.2f %8.2f %14.2f" %
              (model, rates.get("slicing", 0), rates.get("pclmul", 0), rates.get("vpclmul", 0),
               bandwidth / best))


if __name__ == "__main__":
    main()
