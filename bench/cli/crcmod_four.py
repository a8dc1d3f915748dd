#!/usr/bin/python3
# The yardstick of the command-line benchmark: the window's four CRC-16
# results (start 0000h) of every hex frame on standard input, one
# tab-separated line each as `vantrel-crc --tsv` writes it, with crcmod.
import sys
import crcmod

crcs = [crcmod.mkCrcFun(0x18005, rev=True, initCrc=0), crcmod.mkCrcFun(0x11021, rev=True, initCrc=0),
        crcmod.mkCrcFun(0x11021, rev=False, initCrc=0), crcmod.mkCrcFun(0x18005, rev=False, initCrc=0)]
write = sys.stdout.write
for line in sys.stdin:
    frame = line.strip()
    a, b, c, d = (crc(bytes.fromhex(frame)) for crc in crcs)
    # The reverse results show the register's low byte first.
    write("%s\t%02X%02X\t%02X%02X\t%04X\t%04X\n" % (frame, a & 255, a >> 8, b & 255, b >> 8, c, d))
