#!/usr/bin/env python3
"""Remote installations and a quiet program, each figure with its baseline from the same run.

Usage: run_remote.py <bin-dir> [idle|read|flood ...]

idle   Context switches (wake-ups) over 30 s of Tavrin's window on a quiet bus, beside a
       one-window Qt program: the program's session over slcan (the simulated LAWICEL adapter on
       a pseudo-terminal) and over socketcand (tavrin-cli serve), on the polled simulated bus for
       comparison, and the whole program with its window where bin/tavrin is built.
       Target: at most 2 wake-ups a second more than the one-window program.
read   `tavrin-cli read --lane 3` over socketcand on loopback against the same read over the
       slcan simulator, alternately, median of run pairs. Target: ratio <= 1.2.
flood  `tavrin-cli serve` forwarding a flood of one client's frames to two other clients, none
       lost, against a plain byte relay in this script as the baseline. Target: >= 10,000 frames/s.
"""
import os, re, select, socket, statistics, subprocess, sys, tempfile, threading, time

bindir = os.path.abspath(sys.argv[1])
parts = sys.argv[2:] or ["idle", "read", "flood"]
env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
env.pop("TAVRIN_CAN_DEVICE", None)
cli = os.path.join(bindir, "tavrin-cli")
programdir = tempfile.mkdtemp(prefix="tavrin-bench-")
# The LAWICEL family on the simulated bus with the standard identifiers of PC 1.
settings = "[CanBus]\r\nCanBusKarte=7\r\nCanBusTakt=3\r\nCanBusGeraet=sim\r\n[Adressen]\r\nPcEinheit=0\r\n"
for n in range(1, 17):
    settings += (f"MessageTQIn{n}={8 * (n - 1) + 2}\r\nMessageTQOut{n}={6 + 8 * (n - 1)}\r\n"
                 f"MessageWQIn{n}={8 * (n - 1) + 8}\r\nMessageWQOut{n}={0x408 + 8 * (n - 1)}\r\n")
settings += "MessageMaschIn=5\r\nMessageMaschOut=1\r\n"
with open(os.path.join(programdir, "Tavrin.inf"), "w") as f:
    f.write(settings)


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def start_serve(extra_env=None):
    port = free_port()
    p = subprocess.Popen([cli, "serve", "--device", "sim", "--listen", f"127.0.0.1:{port}",
                          "--program-dir", programdir], env=dict(env, **(extra_env or {})),
                         stderr=subprocess.PIPE, text=True)
    line = p.stderr.readline()
    while line and "Kanal" not in line:
        line = p.stderr.readline()
    threading.Thread(target=p.stderr.read, daemon=True).start()  # keep its log flowing
    return p, port


def start_lawicel(*args):
    p = subprocess.Popen([os.path.join(bindir, "tavrin-sim-lawicel"), *args], env=env,
                         stdout=subprocess.PIPE, text=True)
    return p, p.stdout.readline().strip()


def stop(p):
    p.terminate()
    try:
        p.wait(10)
    except subprocess.TimeoutExpired:
        p.kill()


def switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def idle_rate(argv, seconds=30, settle=4):
    p = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(settle)
    before = switches(p.pid)
    time.sleep(seconds)
    after = switches(p.pid)
    stop(p)
    return (after - before) / seconds


def idle():
    lawicel, pty = start_lawicel()
    serve, port = start_serve({"TAVRIN_SIM_INSTALLATION": "none"})
    session = os.path.join(bindir, "bench_idle_session")
    slcan, socketcand = f"slcan:{pty}", f"socketcand:127.0.0.1:{port}/can0"
    rows = [("one-window Qt program (baseline)", [os.path.join(bindir, "bench_idle_baseline")]),
            ("session, slcan (simulated adapter)", [session, slcan]),
            ("session, socketcand (serve)", [session, socketcand]),
            ("session, sim (polled, no handle)", [session, "sim"])]
    tavrin = os.path.join(bindir, "tavrin")
    if os.path.exists(tavrin):
        # The whole program with its window, on a Tavrin.inf of its own.
        windowdir = tempfile.mkdtemp(prefix="tavrin-idle-")
        with open(os.path.join(windowdir, "Tavrin.inf"), "wb") as f:
            f.write(settings.replace("CanBusGeraet=sim", "CanBusGeraet=" + slcan).encode())
        env["TAVRIN_PROGRAM_DIR"] = windowdir
        rows.append(("Tavrin window, slcan", [tavrin]))
    rates = {}
    for name, argv in rows:
        rates[name] = idle_rate(argv)
        print(f"  {name:36s} {rates[name]:6.2f} wake-ups/s", flush=True)
    env.pop("TAVRIN_PROGRAM_DIR", None)
    base = rates[rows[0][0]]
    for name, _ in rows[1:]:
        if "polled" not in name:
            print(f"  {name:36s} {rates[name] - base:+6.2f} over the baseline (target <= 2)")
    stop(serve)
    stop(lawicel)


def timed_read(device):
    start = time.perf_counter()
    r = subprocess.run([cli, "read", "--lane", "3", "--program-dir", programdir, "--device", device],
                       env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        sys.exit(f"read over {device} failed: {r.stderr}")
    return time.perf_counter() - start


def read(runs=15):
    lawicel, pty = start_lawicel("--installation")
    serve, port = start_serve()
    slcan, socketcand = f"slcan:{pty}", f"socketcand:127.0.0.1:{port}/can0"
    timed_read(slcan), timed_read(socketcand)  # warm up
    pairs = []
    for _ in range(runs):
        base = timed_read(slcan)
        remote = timed_read(socketcand)
        pairs.append((base, remote))
    print(f"  read over slcan simulator (baseline) median {statistics.median(b for b, _ in pairs)*1000:7.1f} ms")
    print(f"  read over socketcand (serve)         median {statistics.median(r for _, r in pairs)*1000:7.1f} ms")
    print(f"  ratio {statistics.median(r / b for b, r in pairs):.2f} (median of run pairs, target <= 1.2)")
    stop(serve)
    stop(lawicel)


def handshake(port):
    s = socket.create_connection(("127.0.0.1", port))
    s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    for say, expect in ((None, b"< hi >"), (b"< open can0 >", b"< ok >"), (b"< rawmode >", b"< ok >")):
        if say:
            s.sendall(say)
        got = b""
        while not got.endswith(b">"):
            got += s.recv(1)
        assert got == expect, got
    return s


def flood_through(port, frames, raw):
    """One client sends `frames` frames, two others count what reaches them."""
    if raw:  # the relay takes the first two as listeners, the third as the sender
        b, c = socket.create_connection(("127.0.0.1", port)), socket.create_connection(("127.0.0.1", port))
        time.sleep(0.2)
        a = socket.create_connection(("127.0.0.1", port))
    else:
        b, c = handshake(port), handshake(port)
        a = handshake(port)
    counts = {b: 0, c: 0}
    tails = {b: b"", c: b""}
    done = threading.Event()
    lines = b"".join(b"< send %03X 8 %02X 11 22 33 44 55 66 77 >" % (i & 0x7FF, i & 0xFF) for i in range(frames))

    def reader():
        while any(n < frames for n in counts.values()):
            ready, _, _ = select.select(list(counts), [], [], 10)
            if not ready:
                break
            for s in ready:
                data = tails[s] + s.recv(1 << 20)
                counts[s] += data.count(b"< frame " if not raw else b"< send ")
                tails[s] = data[-16:]
                counts[s] -= tails[s].count(b"< frame " if not raw else b"< send ")
        done.set()

    t = threading.Thread(target=reader)
    start = time.perf_counter()
    t.start()
    a.sendall(lines)
    t.join()
    took = time.perf_counter() - start
    for s in (a, b, c):
        s.close()
    return frames / took, min(counts.values())


def relay(port_holder, ready):
    """The baseline: a byte relay, no parsing: whatever the last client sends goes to the first two."""
    srv = socket.socket()
    srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    srv.bind(("127.0.0.1", 0))
    srv.listen(3)
    port_holder.append(srv.getsockname()[1])
    ready.set()
    peers = [srv.accept()[0] for _ in range(3)]
    src = peers[2]
    while True:
        data = src.recv(1 << 20)
        if not data:
            break
        peers[0].sendall(data)
        peers[1].sendall(data)
    srv.close()


def flood(frames=200000):
    holder, ready = [], threading.Event()
    threading.Thread(target=relay, args=(holder, ready), daemon=True).start()
    ready.wait()
    base_rate, base_got = flood_through(holder[0], frames, raw=True)
    serve, port = start_serve({"TAVRIN_SIM_INSTALLATION": "none"})
    rate, got = flood_through(port, frames, raw=False)
    stop(serve)
    print(f"  byte relay (baseline)  {base_rate:10.0f} frames/s to two clients, {frames - base_got} lost")
    print(f"  tavrin-cli serve       {rate:10.0f} frames/s to two clients, {frames - got} lost "
          f"(target >= 10000, none lost)")


for part in parts:
    print(f"== {part}", flush=True)
    {"idle": idle, "read": read, "flood": flood}[part]()
