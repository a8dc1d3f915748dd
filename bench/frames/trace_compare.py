#!/usr/bin/python3
"""Times vantrel-crc trace over a Proxmark3 binary trace against
check --model CRC-A over the same frames as lines of hex: trace with the
protocol named, trace with auto, and trace --json against
check --model CRC-A --json. Every contender reads its file on standard
input and writes to a file, interleaved round by round so that the
machine's load falls on all alike; the ratios are of user+system CPU time.
trace writes more bytes than check for the same frames (each line has the
frame's number, side and time, and the model's name), and the kernel's
share of writing them grows with them: with --floor, write_floor writes
each contender's number of bytes beside them, and the ratios are given
again net of those floors.

Usage: trace_compare.py [--frames N] [--rounds R] [--seed S] [--dir DIR] [--old OLD]
                        [--floor WRITE_FLOOR] VANTREL_CRC
"""
import os
import random
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from interleaved import (arguments, load_average, medians, run, scratch_dir,  # noqa: E402
                         scratch_place)

TARGET = 1.15


def crc_a(data):
    """CRC_A of ISO 14443-A: poly 1021 reflected (8408), init 6363 as the
    register starts, no final XOR."""
    crc = 0x6363
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8408 if crc & 1 else crc >> 1
    return crc


def parity_bytes(data):
    """Odd parity of each byte: bit 7-j of parity byte i for data byte 8i+j."""
    parity = bytearray((len(data) - 1) // 8 + 1 if data else 1)
    for k, byte in enumerate(data):
        if bin(byte).count("1") % 2 == 0:
            parity[k // 8] |= 0x80 >> (k % 8)
    return bytes(parity)


def write_frames(binary_path, text_path, count, seed):
    """count frames of 8 to 64 random bytes and their CRC_A as sent (least
    significant byte first), reader and tag in turn: as a binary trace with
    right parity, and as one upper-case hex frame a line."""
    rng = random.Random(seed)
    with open(binary_path, "wb") as binary, open(text_path, "w") as text:
        for i in range(count):
            data = rng.randbytes(rng.randint(8, 64))
            frame = data + crc_a(data).to_bytes(2, "little")
            field = len(frame) | (0x8000 if i % 2 else 0)
            binary.write(struct.pack("<IHH", (i * 1000) & 0xFFFFFFFF, 0, field))
            binary.write(frame + parity_bytes(frame))
            text.write(frame.hex().upper() + "\n")


def main():
    args = arguments(__doc__.splitlines()[0], seed=14443, floor=True)
    tool = args.vantrel_crc
    pairs = [  # (trace's contender, check's contender)
        ("trace --protocol 14a", "check --model CRC-A"),
        ("trace (auto)", "check --model CRC-A"),
        ("trace --json", "check --model CRC-A --json"),
    ]
    contenders = {
        "trace --protocol 14a": ([tool, "trace", "--protocol", "14a"], "binary"),
        "trace (auto)": ([tool, "trace"], "binary"),
        "trace --json": ([tool, "trace", "--json", "--protocol", "14a"], "binary"),
        "check --model CRC-A": ([tool, "check", "--model", "CRC-A"], "text"),
        "check --model CRC-A --json": ([tool, "check", "--model", "CRC-A", "--json"], "text"),
    }
    if args.old:
        for name in ("trace --protocol 14a", "trace (auto)", "trace --json"):
            contenders["old " + name] = ([args.old] + contenders[name][0][1:], "binary")

    with scratch_dir(args.dir) as tmp:
        files = {"binary": os.path.join(tmp, "frames.trace"),
                 "text": os.path.join(tmp, "frames.txt")}
        write_frames(files["binary"], files["text"], args.frames, args.seed)
        # Every frame is right by every contender (exit status 0), and trace
        # finds CRC_A with auto.
        out = os.path.join(tmp, "answer.out")
        run(contenders["trace (auto)"][0], files["binary"], out)
        with open(out) as answer:
            if "crc ok CRC-16/ISO-IEC-14443-3-A" not in answer.read():
                sys.exit("trace (auto) did not find CRC_A")
        if args.floor:
            # Each pair's two outputs written by write_floor alone.
            for trace, check in pairs:
                for name in (trace, check):
                    command, kind = contenders[name]
                    run(command, files[kind], out)
                    contenders["floor " + name] = ([args.floor, str(os.path.getsize(out))], kind)

        # Each contender reads its own file: medians() takes one standard
        # input, so each is wrapped to read its file by name through a shell.
        commands = {name: ["/bin/sh", "-c", 'exec "$0" "$@" < "$VANTREL_IN_' + kind.upper() + '"']
                    + command for name, (command, kind) in contenders.items()}
        os.environ["VANTREL_IN_BINARY"] = files["binary"]
        os.environ["VANTREL_IN_TEXT"] = files["text"]
        load_before = load_average()
        median = medians(commands, args.rounds, os.devnull, os.path.join(tmp, "timed.out"))

    print(f"{args.frames} CRC_A frames of 8 to 64 data bytes, seed {args.seed}; median of "
          f"{args.rounds} interleaved runs, output to a file in {scratch_place(args.dir)}; "
          f"load average {load_before} before, {load_average()} after")
    for name in contenders:
        t = median[name]
        print(f"  {name:<28} wall {t.wall:7.3f} s  user {t.user:6.3f} s  system {t.system:6.3f} s"
              f"  user+sys {t.user + t.system:6.3f} s")
    for trace, check in pairs:
        cpu = (median[trace].user + median[trace].system) / (
            median[check].user + median[check].system)
        wall = median[trace].wall / median[check].wall
        print(f"  {trace} / {check}: user+sys {cpu:5.2f}x, wall {wall:5.2f}x "
              f"(target at most {TARGET:g}x: {'met' if cpu <= TARGET else 'MISSED'})")
    if args.floor:
        for trace, check in pairs:
            net = [median[n].user + median[n].system
                   - median["floor " + n].user - median["floor " + n].system for n in (trace, check)]
            print(f"  {trace} / {check} net of the write floors: user+sys {net[0] / net[1]:5.2f}x")
    if args.old:
        for trace, _ in pairs:
            old, new = median["old " + trace], median[trace]
            print(f"  old {trace} / {trace}: user+sys "
                  f"{(old.user + old.system) / (new.user + new.system):5.2f}x")


if __name__ == "__main__":
    main()
