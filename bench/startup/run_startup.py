#!/usr/bin/env python3
"""Runs the Tavrin start-up and the one-window baseline alternately and compares them.

Usage: run_startup.py <bin-dir> [runs]
Prints median wall time and peak memory of each and the ratios (targets: <= 1.25 each).
"""
import os, statistics, sys, time

bindir = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 41
env = dict(os.environ)
env.setdefault("QT_QPA_PLATFORM", "offscreen")

def run(prog):
    start = time.perf_counter()
    pid = os.spawnve(os.P_NOWAIT, prog, [prog], env)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{prog} failed with status {status}")
    return wall, usage.ru_maxrss  # KiB

results = {"baseline": [], "tavrin": []}
progs = {"baseline": os.path.join(bindir, "bench_startup_baseline"),
         "tavrin": os.path.join(bindir, "bench_startup_tavrin")}
for name in progs:  # warm the page cache once
    run(progs[name])
for _ in range(runs):
    for name, prog in progs.items():
        results[name].append(run(prog))

med = {n: (statistics.median(w for w, _ in r), statistics.median(m for _, m in r)) for n, r in results.items()}
for n, (w, m) in med.items():
    print(f"{n:9s} wall {w*1000:7.1f} ms   peak {m/1024:6.1f} MiB")
# The machine's load drifts: each Tavrin run is compared with the baseline run just before it.
pair = statistics.median(t[0] / b[0] for t, b in zip(results["tavrin"], results["baseline"]))
print(f"ratio     wall {pair:.2f} (median of run pairs)   peak {med['tavrin'][1]/med['baseline'][1]:.2f}   (targets <= 1.25)")
