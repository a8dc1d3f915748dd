#!/usr/bin/python3
"""Cross-checks the engine's algorithms beside the CRCs against Python.

Each algorithm is defined here again from its published description (the
sums, RFC 1071, Fletcher's two sums) or taken from Python's zlib
(ADLER-32), and computed over a few hundred random frames of 0 to 300
bytes (fixed seed), with a few long frames that make the sums wrap;
crc_lines, built on the engine, must give the same values.

usage: checksum_crosscheck.py CRC_LINES
"""
import random
import subprocess
import sys
import zlib


def internet16(data):
    """RFC 1071: ones'-complement sum of big-endian words, complemented."""
    padded = data + b"\0" * (len(data) % 2)
    total = sum((padded[i] << 8) | padded[i + 1] for i in range(0, len(padded), 2))
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    return ~total & 0xFFFF


def fletcher(units, modulus, bits):
    sum1 = sum2 = 0
    for unit in units:
        sum1 = (sum1 + unit) % modulus
        sum2 = (sum2 + sum1) % modulus
    return (sum2 << bits) | sum1


def fletcher32(data):
    padded = data + b"\0" * (len(data) % 2)
    words = [padded[i] | (padded[i + 1] << 8) for i in range(0, len(padded), 2)]
    return fletcher(words, 65535, 16)


def xor8(data):
    value = 0
    for byte in data:
        value ^= byte
    return value


ALGORITHMS = {
    "XOR-8": (2, xor8),
    "BCC": (2, xor8),
    "SUM-8": (2, lambda d: sum(d) % 256),
    "SUM-16": (4, lambda d: sum(d) % 65536),
    "SUM-32": (8, lambda d: sum(d) % 2**32),
    "LRC-8": (2, lambda d: -sum(d) % 256),
    "SUM-8/ONES": (2, lambda d: ~sum(d) & 0xFF),
    "INTERNET-16": (4, internet16),
    "FLETCHER-16": (4, lambda d: fletcher(d, 255, 8)),
    "FLETCHER-32": (8, fletcher32),
    "ADLER-32": (8, zlib.adler32),
}


def main():
    tool = sys.argv[1]
    rng = random.Random(20261225)
    frames = [bytes(rng.randrange(256) for _ in range(rng.randrange(301))) for _ in range(300)]
    frames += [b"\xff" * 70000, bytes(rng.randrange(256) for _ in range(20000)), b"123456789"]
    lines, expected = [], []
    for name, (digits, compute) in ALGORITHMS.items():
        for frame in frames:
            lines.append(f"{name} {frame.hex() or '-'}")
            expected.append((name, frame, format(compute(frame), f"0{digits}X")))
    out = subprocess.run([tool], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.split()
    if len(out) != len(expected):
        print(f"crc_lines gave {len(out)} values for {len(expected)} frames", file=sys.stderr)
        return 1
    bad = [(n, f, want, got) for (n, f, want), got in zip(expected, out) if want != got]
    for name, frame, want, got in bad[:10]:
        print(f"{name} {frame[:16].hex()}… ({len(frame)} bytes): python {want}, engine {got}",
              file=sys.stderr)
    print(f"{len(ALGORITHMS)} algorithms x {len(frames)} frames: {len(expected) - len(bad)} agree, "
          f"{len(bad)} differ")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
