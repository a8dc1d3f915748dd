#!/usr/bin/python3
"""The yardstick of the batch: the window's four CRC-16 results (start
0000h, no complement) of every hex frame on standard input, with crcmod,
written in the same form as vantrel-crc writes it: --tsv, the human form or
--json. Each line is parsed once and its four CRCs computed from the same
bytes, as a careful script would.

Usage: crcmod_batch.py [--tsv | --json]   (neither: the human form)
"""
import sys

import crcmod

# Read and written in blocks of the size vantrel-crc reads and writes,
# whatever the environment says of the standard streams' buffering
# (PYTHONUNBUFFERED would make it one write per record).
BLOCK = 256 * 1024

# The four results in the window's order, with their catalogue names and
# the JSON members of their models.
VARIANTS = [
    ("Reverse CRC-16", crcmod.mkCrcFun(0x18005, rev=True, initCrc=0), True, "CRC-16/ARC", "8005"),
    ("Reverse CCITT", crcmod.mkCrcFun(0x11021, rev=True, initCrc=0), True, "CRC-16/KERMIT", "1021"),
    ("Forward CCITT", crcmod.mkCrcFun(0x11021, rev=False, initCrc=0), False, "CRC-16/XMODEM", "1021"),
    ("Forward CRC-16", crcmod.mkCrcFun(0x18005, rev=False, initCrc=0), False, "CRC-16/UMTS", "8005"),
]
(ARC, KERMIT, XMODEM, UMTS) = (v[1] for v in VARIANTS)

# The JSON record with the entry and the eight hex texts left open.
JSON = ('{"entry": "%s", "mode": "byte", "start": "0000h", "complement": false, "results": ['
        + ", ".join(
            '{"name": "%s", "text": "%%s", "register": "%%s", "model": "%s", "width": 16, '
            '"poly": "%s", "init": "0000", "refin": %s, "refout": %s, "xorout": "0000"}'
            % (name, model, poly, "true" if rev else "false", "true" if rev else "false")
            for name, _, rev, model, poly in VARIANTS)
        + "]}\n")
HUMAN = ("Entry: %s\n"
         + "".join("%-14s  %%s  %s\n" % (name, model) for name, _, _, model, _ in VARIANTS))


def main():
    form = sys.argv[1] if len(sys.argv) > 1 else "human"
    frames = open(sys.stdin.fileno(), "r", buffering=BLOCK, encoding="ascii", closefd=False)
    frames._CHUNK_SIZE = BLOCK  # the text layer's reads, 8 KiB otherwise
    out = open(sys.stdout.fileno(), "w", buffering=BLOCK, encoding="ascii", newline="\n",
               closefd=False)
    write = out.write
    first = True
    for line in frames:
        frame = line.strip()
        data = bytes.fromhex(frame)
        a, b, c, d = ARC(data), KERMIT(data), XMODEM(data), UMTS(data)
        # A reverse result shows the register's low byte first.
        ta = "%02X%02X" % (a & 255, a >> 8)
        tb = "%02X%02X" % (b & 255, b >> 8)
        tc, td = "%04X" % c, "%04X" % d
        if form == "--tsv":
            write("%s\t%s\t%s\t%s\t%s\n" % (frame, ta, tb, tc, td))
        elif form == "--json":
            write(JSON % (frame, ta, "%04X" % a, tb, "%04X" % b, tc, tc, td, td))
        else:
            if not first:
                write("\n")
            first = False
            write(HUMAN % (frame, ta, tb, tc, td))
    out.flush()


if __name__ == "__main__":
    main()
