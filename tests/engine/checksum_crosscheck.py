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
import sys
import zlib

from crc_lines_compare import compare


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
    expected = []
    for name, (digits, compute) in ALGORITHMS.items():
        for frame in frames:
            expected.append((name, frame, format(compute(frame), f"0{digits}X")))
    return compare(tool, expected, "python",
                   f"{len(ALGORITHMS)} algorithms x {len(frames)} frames")

if __name__ == "__main__":
    sys.exit(main())
