"""Adjacent-pair timing of two commands through bench_spawn, shared by the
comparisons of one way of listing against another (text forms, images)."""

import statistics
import subprocess


def spawn_time(spawn, path):
    line = subprocess.run([spawn, path], stdout=subprocess.PIPE, text=True, check=True).stdout
    total_ns, _, failed = (int(x) for x in line.split())
    if failed:
        raise RuntimeError("a command of %s did not exit with 0" % path)
    return total_ns / 1e9


def job_file(name, argv):
    with open(name, "w") as out:
        out.write("\t".join(argv) + "\n")
    return name


def measure(spawn, base_argv, other_argv, runs):
    """Median times of the base and the other run, and the median of the
    pairs' ratios other/base. The order within a pair alternates, and both
    runs of a pair see the same load on the machine, which drifts."""
    base_file, other_file = job_file("base-job.tsv", base_argv), job_file("other-job.tsv", other_argv)
    spawn_time(spawn, base_file)  # warm-up
    spawn_time(spawn, other_file)
    base_times, other_times, ratios = [], [], []
    for i in range(runs):
        if i % 2:
            other_time = spawn_time(spawn, other_file)
            base_time = spawn_time(spawn, base_file)
        else:
            base_time = spawn_time(spawn, base_file)
            other_time = spawn_time(spawn, other_file)
        base_times.append(base_time)
        other_times.append(other_time)
        ratios.append(other_time / base_time)
    return statistics.median(base_times), statistics.median(other_times), statistics.median(ratios)
