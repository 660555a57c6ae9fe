#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
"""Start-up, idle and answer latency of Duravari beside a minimal Qt baseline.

    desktop_bench.py DURAVARI BASELINE [BENCH_QUERY] [--rounds N] [--idle S]
                     [--latency N] [--quick]

Starts its own Xvfb, then, interleaved (A B, B A, A B ...) after one warm-up
round of each: the time from exec to the main window's first map and to its first
painted content (the first XDamage report), and the resident memory at that
moment; the idle cost with the clock ticking (CPU and context switches per
second, all threads); the latency from a Return key press that completes a
query to the verdict colour on screen; and, given BENCH_QUERY, the engine's
micro benchmark; and the terminal's answer (--query, --version, --help), the
whole process from exec to exit, interleaved with `date -d 2000-02-29 +%A`.
Prints medians with min and max, and duravari/baseline (or duravari/date)
ratios. It measures and reports; it never fails on a figure.
"""
import argparse
import os
import platform
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display
from Xlib.ext import damage, xtest

CLK_TCK = os.sysconf("SC_CLK_TCK")


def lock_owner(number):
    try:
        with open(f"/tmp/.X{number}-lock") as f:
            return int(f.read().strip())
    except (OSError, ValueError):
        return None


def start_xvfb():
    """An X server on a display number of this bench's own, once it is ready.

    Xvfb's own choice (-displayfd) takes no lock file and races with servers
    starting in parallel: one that tries a number already taken can remove the
    socket file of the server holding it, and python-xlib connects through that
    file only. So the number is picked here, high and spread by process id; the
    server's lock file settles who has it, and it counts once it names our
    server and answers a connection."""
    for attempt in range(40):
        number = 200 + (os.getpid() + 37 * attempt) % 700
        if lock_owner(number) is not None or os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        name = f":{number}"
        # -noreset: the server would start over each time its last client leaves
        # (the readiness probe below), dropping whoever connects meanwhile.
        xvfb = subprocess.Popen(["Xvfb", name, "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                                 "-noreset"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        while xvfb.poll() is None and time.monotonic() < deadline:
            if lock_owner(number) == xvfb.pid:
                try:
                    display.Display(name).close()
                    return xvfb, name
                except Exception:  # not listening yet
                    pass
            time.sleep(0.05)
        if xvfb.poll() is None:
            xvfb.kill()
        xvfb.wait()  # it lost the number to another server: try the next
    sys.exit("found no free display number for Xvfb")


def status_fields(pid):
    """Resident KiB, private (anonymous) KiB, and the wakeups (voluntary context
    switches) of all threads; preemption by other load does not count."""
    rss = anon = switches = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
            elif line.startswith("RssAnon:"):
                anon = int(line.split()[1])
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        switches += int(line.split()[1])
        except FileNotFoundError:
            pass
    return rss, anon, switches


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


class Screen:
    def __init__(self, name):
        self.d = display.Display(name)
        if not self.d.has_extension("DAMAGE"):
            sys.exit("the X server has no DAMAGE extension")
        self.d.damage_query_version()
        # A watched window may be gone, and its damage object with it, before
        # a request on it arrives: that error says nothing about the figures.
        damage_opcode = self.d.query_extension("DAMAGE").major_opcode

        def on_error(error, request):
            if error.major_opcode != damage_opcode:
                sys.stderr.write(f"X protocol error: {error}\n")
        self.d.set_error_handler(on_error)
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()

    def events(self, timeout):
        """Events as they arrive, each with the time it was read."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.d.pending_events():
                yield time.monotonic(), self.d.next_event()
            select.select([self.d.fileno()], [], [], max(0.0, deadline - time.monotonic()))

    def pixel(self, window, x, y):
        image = window.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        b, g, r = image.data[0], image.data[1], image.data[2]
        return (r << 16) | (g << 8) | b

    def key(self, name, modifier=None):
        code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
        if modifier:
            mod = self.d.keysym_to_keycode(XK.string_to_keysym(modifier))
            xtest.fake_input(self.d, X.KeyPress, mod)
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        if modifier:
            xtest.fake_input(self.d, X.KeyRelease, mod)
        self.d.sync()


def launch(screen, command, env):
    """Starts a program; returns (process, window, map_ms, paint_ms, rss, anon)."""
    t0 = time.monotonic()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    damages = {}
    mapped = None
    map_ms = paint_ms = None
    for when, ev in screen.events(20):
        if ev.type == X.CreateNotify:
            # Watch every new top-level before it can draw.
            damages[ev.window.id] = ev.window.damage_create(damage.DamageReportNonEmpty)
        elif ev.type == X.MapNotify and mapped is None and not ev.override:
            mapped = ev.window
            map_ms = (when - t0) * 1000
        elif ev.type == screen.d.extension_event.DamageNotify and mapped is not None \
                and ev.drawable.id == mapped.id:
            paint_ms = (when - t0) * 1000
            break
    if paint_ms is None:
        proc.kill()
        sys.exit(f"{command[0]}: no window was painted")
    rss, anon, _ = status_fields(proc.pid)
    # The damage objects go away with their windows when the program ends.
    return proc, mapped, map_ms, paint_ms, rss, anon


def idle_cost(proc, seconds):
    time.sleep(1.5)  # past start-up
    cpu0, (_, _, sw0), t0 = cpu_seconds(proc.pid), status_fields(proc.pid), time.monotonic()
    time.sleep(seconds)
    cpu1, (_, _, sw1), t1 = cpu_seconds(proc.pid), status_fields(proc.pid), time.monotonic()
    return (cpu1 - cpu0) * 1000 / (t1 - t0), (sw1 - sw0) / (t1 - t0)


def latency(screen, window, samples):
    """Return-to-colour times of alternating queries (1 January 2000, 2001)."""
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    screen.d.sync()
    time.sleep(0.3)
    screen.key("Home")          # January
    screen.key("Tab")
    screen.key("Home")          # the 1st
    screen.key("Tab")           # the year field
    dmg = window.damage_create(damage.DamageReportNonEmpty)
    results = []
    colours = {"2000": 0xFF00FF, "2001": 0x0000FF}  # Saturday fuchsia, Monday blue
    for i in range(samples):
        year = "2000" if i % 2 == 0 else "2001"
        for _ in range(4):
            screen.key("BackSpace")
        for digit in year:
            screen.key(digit)
        time.sleep(0.05)
        for _ in screen.events(0.05):
            pass
        screen.d.damage_subtract(dmg)
        t0 = time.monotonic()
        screen.key("Return")
        done = None
        for when, ev in screen.events(2):
            if ev.type == screen.d.extension_event.DamageNotify:
                screen.d.damage_subtract(dmg)
                if screen.pixel(window, 5, 5) == colours[year]:
                    done = when
                    break
        if done is None:
            # A late repaint outside the events seen: read the screen once more.
            if screen.pixel(window, 5, 5) != colours[year]:
                sys.exit(f"query for {year} never showed its colour")
            done = time.monotonic()
        results.append((done - t0) * 1000)
    screen.d.damage_destroy(dmg)
    return results


def terminal_times(duravari, runs):
    """Exec to exit of each terminal answer and of date(1), interleaved (the
    order turned each round); milliseconds, by name."""
    commands = {
        "--query 2 29 2000": [duravari, "--query", "2", "29", "2000"],
        "--version": [duravari, "--version"],
        "--help": [duravari, "--help"],
        "date -d 2000-02-29 +%A": [shutil.which("date") or "/bin/date", "-d", "2000-02-29", "+%A"],
    }
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8"}
    times = {name: [] for name in commands}
    devnull = os.open(os.devnull, os.O_WRONLY)
    try:
        for round_ in range(runs + 1):  # round 0 warms the caches up
            order = list(commands.items())
            if round_ % 2:
                order.reverse()
            for name, command in order:
                t0 = time.perf_counter()
                pid = os.posix_spawn(command[0], command, env,
                                     file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
                os.waitpid(pid, 0)
                if round_ > 0:
                    times[name].append((time.perf_counter() - t0) * 1000)
    finally:
        os.close(devnull)
    return times


def summary(values, unit, digits=1):
    return (f"{statistics.median(values):.{digits}f} {unit} "
            f"(min {min(values):.{digits}f}, max {max(values):.{digits}f}, n={len(values)})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("duravari")
    parser.add_argument("baseline")
    parser.add_argument("bench_query", nargs="?")
    parser.add_argument("--rounds", type=int, default=41)
    parser.add_argument("--idle", type=float, default=30)
    parser.add_argument("--latency", type=int, default=31)
    parser.add_argument("--terminal", type=int, default=201, help="runs of each terminal answer")
    parser.add_argument("--quick", action="store_true", help="a smoke run for CI")
    args = parser.parse_args()
    if args.quick:
        args.rounds, args.idle, args.latency, args.terminal = 2, 2, 3, 5

    work = tempfile.mkdtemp()
    xvfb, name = start_xvfb()
    env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8",
               XDG_RUNTIME_DIR=work)
    env.pop("WAYLAND_DISPLAY", None)
    os.chmod(work, 0o700)
    # Both programs on one session bus of the bench's own, as on a desktop:
    # without one, libdbus may launch a bus for the baseline on every start,
    # which the program never does.
    bus = None
    if shutil.which("dbus-daemon"):
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               env=env, stdout=subprocess.PIPE, text=True)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
    else:
        env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/dev/null/no-session-bus"
    try:
        screen = Screen(name)
        programs = {"duravari": [args.duravari], "baseline": [args.baseline]}
        figures = {k: {"map": [], "paint": [], "rss": [], "anon": []} for k in programs}
        for round_ in range(args.rounds + 1):  # round 0 warms the caches up
            # A B, then B A: the program started first in a round starts a few
            # per cent faster, which would otherwise always favour one side.
            order = list(programs.items())
            if round_ % 2:
                order.reverse()
            for key, command in order:
                proc, window, map_ms, paint_ms, rss, anon = launch(screen, command, env)
                proc.terminate()
                proc.wait()
                if round_ > 0:
                    f = figures[key]
                    f["map"].append(map_ms)
                    f["paint"].append(paint_ms)
                    f["rss"].append(rss / 1024)
                    f["anon"].append(anon / 1024)
        idle = {}
        for key, command in programs.items():
            proc, window, *_ = launch(screen, command, env)
            idle[key] = idle_cost(proc, args.idle)
            if key == "duravari":
                lat = latency(screen, window, args.latency)
            proc.terminate()
            proc.wait()
    finally:
        if bus is not None:
            bus.terminate()
            bus.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    print(f"machine: {platform.machine()}, {os.cpu_count()} cores, "
          f"{platform.platform()}; Xvfb 1024x768x24")
    print(f"rounds: {args.rounds} interleaved after a warm-up; idle {args.idle:.0f} s each")
    for key in programs:
        f = figures[key]
        print(f"{key}:")
        print(f"  first map    {summary(f['map'], 'ms')}")
        print(f"  first paint  {summary(f['paint'], 'ms')}")
        print(f"  resident     {summary(f['rss'], 'MiB')}, private {summary(f['anon'], 'MiB')}")
        print(f"  idle         {idle[key][0]:.2f} CPU ms/s, {idle[key][1]:.2f} wakeups/s "
              "(voluntary context switches)")
    ratio = lambda k: statistics.median(figures['duravari'][k]) / statistics.median(figures['baseline'][k])
    paired = lambda k: statistics.median(a / b for a, b in zip(figures['duravari'][k],
                                                             figures['baseline'][k]))
    print("duravari / baseline (medians):")
    print(f"  first map {ratio('map'):.2f}, first paint {ratio('paint'):.2f}, "
          f"resident {ratio('rss'):.3f}, private {ratio('anon'):.2f}")
    print(f"  per round (median of the rounds' ratios): first map {paired('map'):.2f}, "
          f"first paint {paired('paint'):.2f}")
    # The CPU time is counted in clock ticks: over a short idle both can be 0.
    idle_ratio = lambda i: (f"{idle['duravari'][i] / idle['baseline'][i]:.2f}"
                            if idle['baseline'][i] > 0 else "n/a (baseline 0)")
    print(f"  idle CPU {idle_ratio(0)}, wakeups {idle_ratio(1)}")
    print(f"Return to verdict colour on screen: {summary(lat, 'ms', 2)}")
    terminal = terminal_times(args.duravari, args.terminal)
    date = statistics.median(terminal["date -d 2000-02-29 +%A"])
    print("terminal answer, exec to exit (duravari / date, medians):")
    for name, values in terminal.items():
        print(f"  {name:24s} {summary(values, 'ms', 3)}, {statistics.median(values) / date:.2f}")
    if args.bench_query:
        out = subprocess.run([args.bench_query, "--benchmark_color=false",
                              "--benchmark_min_time=0.2" if not args.quick
                              else "--benchmark_min_time=0.01"],
                             capture_output=True, text=True, check=True).stdout
        for line in out.splitlines():
            if "x std::chrono" in line:
                print("engine: " + line)


main()
