"""Runs crc_lines on lines "NAME HEX" and compares its values with those a
reference gave, for the cross-checks beside it."""
import subprocess
import sys


def compare(tool, expected, reference, summary):
    """expected: (name, frame, hex value) triples. Prints what differs and
    the summary with the counts; returns the exit status."""
    lines = [f"{name} {frame.hex() or '-'}" for name, frame, _ in expected]
    out = subprocess.run([tool], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.split()
    if len(out) != len(expected):
        print(f"crc_lines gave {len(out)} values for {len(expected)} frames", file=sys.stderr)
        return 1
    bad = [(n, f, want, got) for (n, f, want), got in zip(expected, out) if want != got]
    for name, frame, want, got in bad[:10]:
        shown = frame.hex() if len(frame) <= 64 else f"{frame[:16].hex()}… ({len(frame)} bytes)"
        print(f"{name} {shown}: {reference} {want}, engine {got}", file=sys.stderr)
    print(f"{summary}: {len(expected) - len(bad)} agree, {len(bad)} differ")
    return 1 if bad else 0
