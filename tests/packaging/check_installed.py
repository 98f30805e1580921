#!/usr/bin/env python3
"""Checks an installed Tavrin: installs the build into a temporary prefix (or takes an installed
prefix such as /usr), then starts the program from there as a fresh user and waits until it has
prepared that user's program directory and recorded its installation for the updater.

Usage: check_installed.py --build DIR --source DIR      (cmake --install into a temporary prefix)
       check_installed.py --prefix /usr --source DIR    (an installed package)
"""
import argparse
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def check_tree(prefix):
    expected = [
        "bin/tavrin", "bin/tavrin-updater", "bin/tavrin-cli", "share/man/man1/tavrin-cli.1",
        "share/applications/de.morvel.Tavrin.desktop",
        "share/metainfo/de.morvel.Tavrin.metainfo.xml",
        "share/icons/hicolor/scalable/apps/de.morvel.Tavrin.svg",
        "share/icons/hicolor/256x256/apps/de.morvel.Tavrin.png",
        "share/tavrin/program/C167CS.ini",
        "lib/tavrin/libtavrin_canlink.so", "lib/tavrin/libtavrin_sim.so",
        "lib/tavrin/libPHYDm.so", "lib/tavrin/libstbllib.so", "lib/tavrin/libst10flasher.so",
        # the back-end modules, loaded at first use
        "lib/tavrin/libtavrin_smtp.so", "lib/tavrin/libtavrin_secret.so", "lib/tavrin/libtavrin_xlsx.so",
        "lib/tavrin/libtavrin_timedated.so", "lib/tavrin/libtavrin_print.so",
        "lib/tavrin/libtavrin_network.so",
    ]
    missing = [p for p in expected if not (prefix / p).exists()]
    if missing:
        fail("missing in the installed tree: " + ", ".join(missing))
    if not list((prefix / "share/tavrin/program/FlashInfo").glob("*.ini")):
        fail("no chip files in share/tavrin/program/FlashInfo")


def check_libraries(prefix, build):
    """Every library of the installed programs and modules resolves, ours from the installed tree."""
    for program in sorted((prefix / "bin").glob("tavrin*")) + sorted((prefix / "lib/tavrin").glob("libtavrin_*.so")):
        if not os.access(program, os.X_OK) or program.is_dir():
            continue
        out = subprocess.run(["ldd", str(program)], capture_output=True, text=True).stdout
        if "not found" in out:
            fail(f"{program.name}: unresolved libraries:\n{out}")
        for line in out.splitlines():
            m = re.search(r"(libtavrin\S*|libPHYDm\S*|libst\S*flash\S*|libstbllib\S*) => (\S+)", line)
            if m and build and str(build) in m.group(2):
                fail(f"{program.name} takes {m.group(1)} from the build tree: {m.group(2)}")


def run_cli(prefix, work):
    """The twin answers from the installed tree, on the same per-user program directory."""
    r = subprocess.run([str(prefix / "bin/tavrin-cli"), "--version"], capture_output=True, text=True,
                       env=dict(os.environ, HOME=str(work / "home")), timeout=60)
    if r.returncode != 0 or not r.stdout.strip():
        fail(f"tavrin-cli --version failed ({r.returncode}): {r.stdout}{r.stderr}")


def start_program(prefix, work):
    home = work / "home"
    home.mkdir()
    registry = work / "registry.ini"
    env = dict(os.environ, HOME=str(home), XDG_DATA_HOME=str(home / ".local/share"),
               XDG_CONFIG_HOME=str(home / ".config"), TAVRIN_REGISTRY=str(registry),
               TAVRIN_CAN_DEVICE="sim")
    env.pop("TAVRIN_PROGRAM_DIR", None)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    program_dir = home / ".local/share/tavrin"
    bin_dir = str((prefix / "bin").resolve())
    proc = subprocess.Popen([str(prefix / "bin/tavrin")], cwd="/", env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if proc.poll() is not None:
                fail(f"tavrin ended at start with {proc.returncode}:\n{proc.stdout.read()}")
            recorded = registry.exists() and bin_dir in registry.read_text(errors="replace")
            if recorded and (program_dir / "C167CS.ini").exists():
                break
            time.sleep(0.2)
        else:
            fail("tavrin did not record its installation or prepare the program directory in 60 s")
        for sub in ("Daten", "Temp", "Formulare", "FlashInfo"):
            if not (program_dir / sub).is_dir():
                fail(f"program directory lacks {sub}")
        if (prefix / "bin/Tavrin.inf").exists():
            fail("the program wrote its settings next to the installed executable")
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build")
    ap.add_argument("--prefix")
    ap.add_argument("--source")
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        build = pathlib.Path(args.build).resolve() if args.build else None
        if args.prefix:
            prefix = pathlib.Path(args.prefix)
        else:
            prefix = work / "somewhere" / "tavrin"
            r = subprocess.run(["cmake", "--install", str(build), "--prefix", str(prefix)],
                               capture_output=True, text=True)
            if r.returncode != 0:
                fail("cmake --install failed:\n" + r.stdout + r.stderr)
        check_tree(prefix)
        check_libraries(prefix, build)
        start_program(prefix, work)
        run_cli(prefix, work)
    print("installed tree ok")


if __name__ == "__main__":
    main()
