#!/usr/bin/python3
"""vantrel-crc search beside RevEng 3.0.5 on the same frames, interleaved.

Each case is a set of frames built here with a catalogue model; both tools
search it in turn, round after round, and the process time (user + system)
of each run is taken from the kernel. Printed per case: the median of
each tool, their ratio, and the ratio of what each takes beyond its own
start-up (vantrel-crc --version, RevEng -h, timed in the same rounds), and
whether each found the model. RevEng is given
the CRC's byte order (-l for models that send it least significant byte
first), so it searches less than vantrel-crc, which tries both orders.

Every tool timed is first copied into one temporary folder, as an install
would copy it, and run from there: a program written by the linker piece
by piece starts measurably slower (about 0.2-0.4 ms here) than the same
bytes copied in one stream, which is how RevEng came to ../shared/peers.
--in-place times the files where they are.

usage: search_vs_reveng.py VANTREL_CRC [REVENG] [--rounds N] [--baseline OLD_VANTREL_CRC]
                           [--in-place]
With --baseline an earlier build is timed on the same cases too (old/new).
The search without a width, which RevEng does not do, is timed for
vantrel-crc alone.
The peer is looked for in ../shared/peers/reveng (from the project's
parent) unless given; without it the vantrel-crc times alone are printed.
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CATALOGUE = os.path.join(HERE, "..", "engine", "crc", "crc-catalogue.tsv")
DEFAULT_PEER = os.path.join(HERE, "..", "..", "..", "shared", "peers", "reveng")


def catalogue():
    models = {}
    with open(CATALOGUE, encoding="ascii") as tsv:
        next(tsv)
        for line in tsv:
            f = line.rstrip("\n").split("\t")
            models[f[0]] = (int(f[1]), int(f[2], 16), int(f[3], 16), f[4] == "true",
                            f[5] == "true", int(f[6], 16))
    return models


def reflect(value, width):
    return int(format(value, f"0{width}b")[::-1], 2)


def crc(model, data):
    """Bit by bit, from the parameters: the plain definition."""
    width, poly, init, refin, refout, xorout = model
    reg, top, mask = init, 1 << (width - 1), (1 << width) - 1
    for byte in data:
        if refin:
            byte = reflect(byte, 8)
        for bit in range(7, -1, -1):
            fed = (byte >> bit) & 1
            out = 1 if reg & top else 0
            reg = (reg << 1) & mask
            if out ^ fed:
                reg ^= poly
    if refout:
        reg = reflect(reg, width)
    return reg ^ xorout


def frames(model, lengths, seed):
    rng = random.Random(seed)
    width, refout = model[0], model[4]
    n = (width + 7) // 8
    out = []
    for length in lengths:
        data = bytes(rng.randrange(256) for _ in range(length))
        value = crc(model, data).to_bytes(n, "little" if refout else "big")
        out.append((data + value).hex().upper())
    return out


CASES = [
    ("width 16, five frames", "CRC-16/ARC", [12, 17, 22, 27, 32]),
    ("width 16, five frames", "CRC-16/XMODEM", [12, 17, 22, 27, 32]),
    ("width 16, five frames", "CRC-16/ISO-IEC-14443-3-A", [12, 17, 22, 27, 32]),
    ("width 32, six frames, two equal-length pairs", "CRC-32/ISO-HDLC", [12, 12, 20, 20, 26, 32]),
    ("width 32, six frames, two equal-length pairs", "CRC-32/BZIP2", [12, 12, 20, 20, 26, 32]),
    ("width 32, six frames, two equal-length pairs", "CRC-32/ISCSI", [12, 12, 20, 20, 26, 32]),
    ("width 64, six frames", "CRC-64/XZ", [10, 14, 19, 25, 31, 40]),
    ("width 64, six frames", "CRC-64/ECMA-182", [10, 14, 19, 25, 31, 40]),
    ("width 16, frames of 200, 200 and 50 bytes", "CRC-16/ARC", [200, 200, 50]),
]


def timed(argv):
    """(process seconds, standard output) of one run."""
    with subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL) as p:
        out = p.stdout.read().decode("utf-8", "replace")
        _, _, usage = os.wait4(p.pid, 0)
        p.returncode = 0
    return usage.ru_utime + usage.ru_stime, out


def found(out, model, name):
    """Whether a tool's output names the model or, unnamed, gives its poly."""
    width, poly = model[0], model[1]
    digits = (width + 3) // 4
    return name in out or format(poly, f"0{digits}x") in out.lower()


def installed(path, folder, name):
    """A copy of the program at path in folder, written in one stream."""
    copy = os.path.join(folder, name)
    shutil.copy2(path, copy)
    return copy


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vantrel")
    parser.add_argument("reveng", nargs="?", default=DEFAULT_PEER)
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--baseline")
    parser.add_argument("--in-place", action="store_true")
    args = parser.parse_args()
    have_peer = os.access(args.reveng, os.X_OK)
    if not have_peer:
        print(f"RevEng not found at {args.reveng}: vantrel-crc alone", file=sys.stderr)
    with tempfile.TemporaryDirectory() as folder:
        if not args.in_place:
            args.vantrel = installed(args.vantrel, folder, "vantrel-crc")
            if args.baseline:
                args.baseline = installed(args.baseline, folder, "vantrel-crc-baseline")
            if have_peer:
                args.reveng = installed(args.reveng, folder, "reveng")
        return measure(args, have_peer)


def measure(args, have_peer):
    """Times every case, round after round, and prints the table."""
    models = catalogue()
    runs = []
    for i, (title, name, lengths) in enumerate(CASES):
        model = models[name]
        f = frames(model, lengths, 100 + i)
        ours = [args.vantrel, "search", "--width", str(model[0])] + f
        peer = [args.reveng, "-w", str(model[0])] + (["-l"] if model[4] else []) + ["-s"] + f
        if len(lengths) == 3:
            peer.insert(1, "-F")  # every fit, as vantrel-crc lists them
        runs.append((title, name, ours, peer, [], [], [False, False]))
    # Six frames of up to 64 bytes, no width given: every width and algorithm.
    hdlc = models["CRC-32/ISO-HDLC"]
    nowidth = frames(hdlc, [20, 31, 40, 47, 55, 60], 77)
    nowidth_runs = [("no width, six frames of up to 64 bytes", [args.vantrel, "search"] + nowidth, []),
                    ("the same, --range auto",
                     [args.vantrel, "search", "--range", "auto"] + nowidth, [])]
    old_times = [[] for _ in runs]
    start_ours, start_peer = [], []
    load_before = os.getloadavg()[0]
    for _ in range(args.rounds):
        start_ours.append(timed([args.vantrel, "--version"])[0])
        if have_peer:
            start_peer.append(timed([args.reveng, "-h"])[0])
        for title, argv, times in nowidth_runs:
            times.append(timed(argv)[0])
        for i, (title, name, ours, peer, ours_t, peer_t, named) in enumerate(runs):
            if args.baseline:
                old_times[i].append(timed([args.baseline] + ours[1:])[0])
            t, out = timed(ours)
            ours_t.append(t)
            named[0] = named[0] or found(out, models[name], name)
            if have_peer:
                t, out = timed(peer)
                peer_t.append(t)
                named[1] = named[1] or found(out, models[name], name)
    print(f"load average before and after: {load_before:.1f}, {os.getloadavg()[0]:.1f}; "
          f"{args.rounds} rounds, medians of process time (user + system); "
          + ("run where they are" if args.in_place else "each run from a fresh copy"))
    s_ours = statistics.median(start_ours) * 1000
    s_peer = statistics.median(start_peer) * 1000 if have_peer else 0
    print(f"start-up: vantrel-crc --version {s_ours:.2f} ms" +
          (f", RevEng -h {s_peer:.2f} ms" if have_peer else ""))
    print(f"{'case':46} {'model':26} {'vantrel ms':>10} {'reveng ms':>10} {'ratio':>6} "
          f"{'beyond start-up':>15}")
    for title, name, ours, peer, ours_t, peer_t, named in runs:
        a = statistics.median(ours_t) * 1000
        line = f"{title:46} {name:26} {a:10.2f}"
        if have_peer:
            b = statistics.median(peer_t) * 1000
            ratio = a / b if b > 0 else float("inf")
            # "-" where RevEng's median run is no longer than its start-up.
            beyond = f"{(a - s_ours) / (b - s_peer):15.2f}" if b > s_peer else f"{'-':>15}"
            line += f" {b:10.2f} {ratio:6.2f} {beyond}"
        if args.baseline:
            old = statistics.median(old_times[runs.index((title, name, ours, peer, ours_t, peer_t,
                                                         named))]) * 1000
            line += f"  old {old:7.2f} ms, new/old {a / old:5.2f}"
        line += "" if named[0] else "  (vantrel-crc did not find it)"
        line += "" if not have_peer or named[1] else "  (RevEng did not find it)"
        print(line)
    for title, argv, times in nowidth_runs:
        print(f"{title:46} {'CRC-32/ISO-HDLC':26} {statistics.median(times) * 1000:10.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
