"""What the process benchmarks share: each contender run with a file on
standard input and its output to a file, all of them in turn round after
round (each round starting with another) so that the machine's load falls
on all alike, and the median time of each."""
import os
import statistics
import subprocess
import tempfile
import time


def scratch_place(where=None):
    """Where the input and output files go: where when given (a disk's file
    system, as a user's files are), else in memory where the system has
    one, so that the output files cost every contender the same copy and no
    disk's noise, else the system's temporary folder."""
    shm = "/dev/shm"
    if where is None and os.access(shm, os.W_OK):
        where = shm
    return where or tempfile.gettempdir()


def scratch_dir(where=None):
    """A temporary folder in scratch_place(where)."""
    return tempfile.TemporaryDirectory(dir=scratch_place(where))


def run(command, stdin_path, out_path, any_status=False):
    """Wall time, user CPU time and system CPU time of one run of command;
    a failing status stops the benchmark unless any_status."""
    with open(stdin_path, "rb") as stdin, open(out_path, "wb") as stdout:
        start = time.perf_counter()
        child = subprocess.Popen(command, stdin=stdin, stdout=stdout)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0 and not any_status:
        raise subprocess.CalledProcessError(child.returncode, command)
    return Times(wall, usage.ru_utime, usage.ru_stime)


class Times:
    """Seconds of one run: wall, user CPU and system CPU (reading the input
    and writing the output fall mostly in the system's share, the same for
    every contender that reads and writes the same bytes)."""

    def __init__(self, wall, user, system, cpu=None):
        self.wall, self.user, self.system = wall, user, system
        self.cpu = user + system if cpu is None else cpu


def medians(contenders, rounds, stdin_path, out_path, any_status=False, warm=None):
    """The median times of each contender (a dict of commands) over rounds
    interleaved runs, as Times; any_status lets a run end with any status.
    Its CPU time is the median of each run's user + system, not the sum of
    the two medians. With warm, a command
    run untimed before each round: the output file is emptied before every
    run, and the kernel finds the pages the last run freed at hand, so the
    first timed run of a round should follow one that wrote as much as it
    does, as every later one does when all write the same bytes."""
    times = {name: [] for name in contenders}
    names = list(contenders)
    for round_ in range(rounds):
        if warm:
            run(warm, stdin_path, out_path)
        for name in names[round_ % len(names):] + names[:round_ % len(names)]:
            times[name].append(run(contenders[name], stdin_path, out_path, any_status))
    return {name: Times(statistics.median(t.wall for t in runs),
                        statistics.median(t.user for t in runs),
                        statistics.median(t.system for t in runs),
                        statistics.median(t.cpu for t in runs))
            for name, runs in times.items()}


def load_average():
    return " ".join(f"{x:.2f}" for x in os.getloadavg())


def arguments(description, seed, floor=False):
    """The options every process benchmark takes: the vantrel-crc to time,
    an older one to compare with, how many frames, rounds and the seed; with
    floor, a program that only writes a given number of bytes."""
    import argparse
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("vantrel_crc")
    parser.add_argument("--old", help="an older vantrel-crc to compare with")
    if floor:
        parser.add_argument("--floor", help="write_floor, to time beside the others")
    parser.add_argument("--frames", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seed", type=int, default=seed)
    parser.add_argument("--dir", help="where the input and output files go (default: /dev/shm)")
    return parser.parse_args()
