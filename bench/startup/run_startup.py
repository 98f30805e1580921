#!/usr/bin/env python3
"""Runs the Tavrin start-up in German and in English and the one-window baseline in turn and
compares each language with the baseline.

Usage: run_startup.py <bin-dir> [runs]
Prints median wall time, CPU time and peak memory of each and the ratios (targets: wall and
peak <= 1.25; CPU time, steadier than wall time on a busy machine, for reading the figures).
The English run loads the program's catalogues from TAVRIN_TRANSLATIONS_DIR, or from the
build's share/tavrin/translations beside <bin-dir>, as the program itself looks for them.
"""
import os, statistics, subprocess, sys, time

bindir = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 41
env = dict(os.environ)
env.setdefault("QT_QPA_PLATFORM", "offscreen")
catalogues = env.get("TAVRIN_TRANSLATIONS_DIR") or os.path.normpath(
    os.path.join(bindir, "..", "share", "tavrin", "translations"))
if not os.path.exists(os.path.join(catalogues, "tavrin_en.qm")):
    sys.exit(f"no English catalogue (tavrin_en.qm) in {catalogues}: build the tavrin_translations target")
env["TAVRIN_TRANSLATIONS_DIR"] = catalogues

tavrin = os.path.join(bindir, "bench_startup_tavrin")
progs = {"baseline": (os.path.join(bindir, "bench_startup_baseline"), env),
         "tavrin de": (tavrin, dict(env, TAVRIN_LANGUAGE="de")),
         "tavrin en": (tavrin, dict(env, TAVRIN_LANGUAGE="en"))}

def run(prog, prog_env):
    start = time.perf_counter()
    pid = os.spawnve(os.P_NOWAIT, prog, [prog], prog_env)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{prog} failed with status {status}")
    return wall, usage.ru_maxrss, usage.ru_utime + usage.ru_stime  # s, KiB, s

# Each language once with its messages read (a catalogue Qt or Tavrin could not load is warned
# about, and the run would measure the wrong program); this also warms the page cache.
for name, (prog, prog_env) in progs.items():
    done = subprocess.run([prog], env=prog_env, capture_output=True, text=True)
    if done.returncode != 0 or "translations not found" in done.stderr:
        sys.exit(f"{name}: status {done.returncode}\n{done.stderr}")

results = {name: [] for name in progs}
names = list(progs)
for round_number in range(runs):
    # Each program takes every place in the round in turn: a run should not pay for the one before.
    shift = round_number % len(names)
    for name in names[shift:] + names[:shift]:
        results[name].append(run(*progs[name]))

med = {n: [statistics.median(column) for column in zip(*r)] for n, r in results.items()}
for n, (w, m, c) in med.items():
    print(f"{n:9s} wall {w*1000:7.1f} ms   peak {m/1024:6.1f} MiB   cpu {c*1000:7.1f} ms")
# The machine's load drifts: each Tavrin run is compared with the baseline run of its round.
for n in ("tavrin de", "tavrin en"):
    pair = statistics.median(t[0] / b[0] for t, b in zip(results[n], results["baseline"]))
    print(f"ratio {n[-2:]}  wall {pair:.2f} (median of run pairs)   peak {med[n][1]/med['baseline'][1]:.2f}"
          f"   cpu {med[n][2]/med['baseline'][2]:.2f}   (targets: wall, peak <= 1.25)")
