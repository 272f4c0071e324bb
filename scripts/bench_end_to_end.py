# SPDX-License-Identifier: GPL-3.0-or-later
"""The end-to-end figures of the benchmark report: the real programs as an organiser runs them, each
timed beside its peer in the same run.

- rinkbook-cli parse of pages of 1, 10 and 100 MB, beside mawk doing the same cut
  (bench/parse_page.awk), cat reading the page (the read limit) and the parsed.txt bytes written
  and flushed to the disk (the write limit); peak memory of each (GNU time).
- rinkbook-cli show and players in JSON beside their text format, on pools of 10, 234 and 2340
  clients.
- rinkbook-cli print --report clients --pdf on the same pools: time, size, pages, checked by
  poppler's pdfinfo, beside print --text.
- The program's start (RINKBOOK_STARTUP_PROBE): launch to the main window's first paint, and to an
  opened pool painted, offscreen and on a virtual X display (Xvfb).

Every figure is the median of several runs; the page cache is warm (each input is read once before
it is timed). Used by scripts/bench-report.py.
"""
import filecmp
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

PAGES = [("1 MB", 12000), ("10 MB", 120000), ("100 MB", 1200000)]
POOLS = [10, 234, 2340]


def make_page(path, players):
    """A page in the site's columns, as bench/bench_parser.cpp makes it."""
    with open(path, "w", newline="", encoding="latin-1") as out:
        out.write('"<HTML><HEAD><TITLE>NHL Sortable Statistics</TITLE></HEAD>\n<PRE>\n'
                  "Player                     Tm  Po  GP  +/- PIM     G   A   PTS PPG SHG  SOG   PCT\n")
        lines = []
        for i in range(players):
            g, a = i * 7 % 50, i * 11 % 60
            lines.append("%-27s%s %s %3d %+3d %4d   %3d %3d  %3d   2   0  129   8.5\n" % (
                "Player%d, First" % i, "BOS", "C " if i % 3 else "D ", i % 82, i % 31 - 15, i % 90,
                g, a, g + a))
            if len(lines) >= 20000:
                out.write("".join(lines))
                lines = []
        out.write("".join(lines))
        out.write('</PRE></BODY></HTML>\n","http://stats.example.net/u/archive/hockey/nhl/sort/'
                  '1997/ytd/AName.html\r\n"\r\n')


def make_picks(path):
    """98 picks, some of them on every page (the benchmark's pick names)."""
    with open(path, "w", newline="", encoding="latin-1") as out:
        for i in range(98):
            out.write('"%-22s BOS C "\r\n' % ("PLAYER%d, FIRST" % (i * 37)))


def timed(cmd, env=None):
    """Wall time (s) of one run; raises when it fails."""
    start = time.monotonic()
    run = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    seconds = time.monotonic() - start
    if run.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, cmd))} failed ({run.returncode}): "
                           f"{run.stderr.decode(errors='replace')[-400:]}")
    return seconds


def peak_memory(cmd, env=None):
    """Peak resident memory (MB) of one run, measured by GNU time: a child of this script would
    count the script's own memory, which its start carries over."""
    run = subprocess.run(["/usr/bin/time", "-f", "%M"] + [str(c) for c in cmd], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=True)
    return int(run.stderr.strip().splitlines()[-1]) / 1024


def median_run(cmd, repeats, env=None, memory=False):
    """The median wall time of repeats runs, and with memory the peak memory of one more."""
    seconds = statistics.median(timed(cmd, env) for _ in range(repeats))
    return seconds, peak_memory(cmd, env) if memory else None


def write_and_flush(source, target):
    """The write limit: the bytes of source written to target and flushed to the disk."""
    data = Path(source).read_bytes()
    start = time.monotonic()
    with open(target, "wb") as out:
        out.write(data)
        out.flush()
        os.fsync(out.fileno())
    return time.monotonic() - start


def ms(seconds):
    return f"{seconds * 1000:.0f} ms" if seconds >= 0.1 else f"{seconds * 1000:.1f} ms"


def parse_section(build, work, repeats):
    cli = build / "app" / "rinkbook-cli"
    awk = ROOT / "bench" / "parse_page.awk"
    lines = ["### Page parse: rinkbook-cli parse beside mawk, cat and a flushed write", "",
             "| Page | rinkbook-cli parse | its peak memory | mawk, the same cut | mawk's memory "
             "| cat (read limit) | parsed.txt written + fsync (write limit) | mawk ÷ parse | Target |",
             "|---|---|---|---|---|---|---|---|---|"]
    results = []
    for name, players in PAGES:
        app = work / f"page-{players}"
        peer = work / f"awk-{players}"
        app.mkdir()
        peer.mkdir()
        make_page(app / "CBSstats.txt", players)
        make_picks(app / "pickfile.pik")
        page = app / "CBSstats.txt"
        timed(["cat", str(page)])  # into the page cache
        cat, _ = median_run(["cat", str(page)], repeats)
        parse, parse_mb = median_run([str(cli), "parse", "--appdir", str(app)], repeats,
                                     memory=True)
        mawk, mawk_mb = median_run(
            ["mawk", "-v", f"picks={app / 'pickfile.pik'}", "-v", f"parsed={peer / 'parsed.txt'}",
             "-v", f"parspik={peer / 'parspik.txt'}", "-f", str(awk), str(page)],
            max(1, repeats // 2), memory=True)
        same = all(filecmp.cmp(app / f, peer / f, shallow=False)
                   for f in ("parsed.txt", "parspik.txt"))
        if not same:
            raise RuntimeError(f"mawk's cut of the {name} page differs from rinkbook-cli's")
        write = statistics.median(write_and_flush(app / "parsed.txt", peer / "written.txt")
                                  for _ in range(repeats))
        target = "≥ 8× mawk (aim 25×), memory < 64 MB" if players == PAGES[-1][1] else ""
        lines.append(f"| {name} ({page.stat().st_size / 1e6:.1f} MB) | {ms(parse)} | "
                     f"{parse_mb:.0f} MB | {ms(mawk)} | {mawk_mb:.0f} MB | {ms(cat)} | {ms(write)} | "
                     f"{mawk / parse:.1f}× | {target} |")
        results.append((page.stat().st_size, parse))
        limit = (mawk / write, name)
        for f in ("CBSstats.txt", "parsed.txt", "parspik.txt"):
            (app / f).unlink()
        for f in peer.iterdir():
            f.unlink()
    lines += ["", "mawk's output is compared with rinkbook-cli's on every page: the same bytes.",
              "rinkbook-cli flushes both files to the disk before it puts them in place (a crash "
              "never leaves half a file); mawk does not, so the write limit is part of parse's "
              f"time only: on the {limit[1]} page it is mawk ÷ {limit[0]:.0f} by itself, the most "
              "any parse that flushes its output can reach on this disk.", ""]
    return lines, [("rinkbook-cli parse", results)]


def pools(build, work):
    made = {}
    tool = build / "bench" / "tools" / "make_largest_pool"
    for clients in POOLS:
        path = work / f"pool{clients}.dat"
        subprocess.run([str(tool), str(path), str(clients)], check=True)
        made[clients] = path
    return made


def json_section(build, made, repeats):
    cli = str(build / "app" / "rinkbook-cli")
    lines = ["### JSON: show and players beside their text format", "",
             "| Pool (clients) | show text | show json | json ÷ text | players text | players json "
             "| json ÷ text | Target |", "|---|---|---|---|---|---|---|---|"]
    growth = []
    for clients, pool in made.items():
        row = []
        for verb in ("show", "players"):
            text, _ = median_run([cli, verb, str(pool), "--format", "text"], repeats)
            json, _ = median_run([cli, verb, str(pool), "--format", "json"], repeats)
            row += [text, json]
        target = "json ≤ 2× text" if clients == POOLS[-1] else ""
        lines.append(f"| {clients} | {ms(row[0])} | {ms(row[1])} | {row[1] / row[0]:.2f}× | "
                     f"{ms(row[2])} | {ms(row[3])} | {row[3] / row[2]:.2f}× | {target} |")
        growth.append((clients, row[1]))
    return lines + [""], [("show --format json", growth)]


def pdf_section(build, made, work, repeats):
    cli = str(build / "app" / "rinkbook-cli")
    lines = ["### PDF: print --report clients, drawn as the window prints", "",
             "| Pool (clients) | print --pdf | size | pages (pdfinfo) | print --text (peer) | Target |",
             "|---|---|---|---|---|---|"]
    growth = []
    per_page = 0
    for clients, pool in made.items():
        out = work / f"clients{clients}.pdf"
        pdf, _ = median_run([cli, "print", str(pool), "--report", "clients", "--pdf", str(out)],
                            max(1, repeats // 2))
        text, _ = median_run([cli, "print", str(pool), "--report", "clients", "--text"], repeats)
        info = subprocess.run(["pdfinfo", str(out)], capture_output=True, text=True, check=True)
        pages = next(line.split()[1] for line in info.stdout.splitlines()
                     if line.startswith("Pages:"))
        size = out.stat().st_size
        target = "< 2 MB, opens in poppler" if clients == POOLS[-1] else ""
        lines.append(f"| {clients} | {ms(pdf)} | {size / 1e6:.2f} MB | {pages} | {ms(text)} | "
                     f"{target} |")
        growth.append((clients, pdf))
        per_page = size / int(pages)
    lines += ["", f"{per_page / 1000:.1f} KB a page on the largest pool: Qt's PDF writer places "
              "every glyph with an operator of its own (compressed, still several times the page's "
              "text) and writes five objects for every page.", ""]
    return lines, [("print --pdf", growth)]


class VirtualDisplay:
    """An Xvfb of our own for the start-up runs; none when Xvfb is not installed."""

    def __enter__(self):
        self.process = None
        self.display = None
        try:
            read, write = os.pipe()
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten",
                 "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write)
            with os.fdopen(read) as f:
                self.display = ":" + f.readline().strip()
        except FileNotFoundError:
            self.process = None
        return self

    def __exit__(self, *exc):
        if self.process:
            self.process.terminate()
            self.process.wait()


def probe(program, pool, env):
    """The start-up events of one run, in seconds from the launch."""
    env = dict(env, RINKBOOK_STARTUP_PROBE=str(pool) if pool else "1")
    start = time.monotonic()
    run = subprocess.run([str(program)], env=env, capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        raise RuntimeError(f"start-up probe failed: {run.stderr[-400:]}")
    events = {}
    for line in run.stderr.splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[0] == "rinkbook-probe":
            events[fields[1]] = float(fields[2]) - start
    return events


def startup_section(build, made, repeats):
    program = build / "app" / "rinkbook"
    lines = ["### Start-up: the program, launch to the main window's first paint and to an opened "
             "pool", "",
             "| Platform | Pool (clients) | launch → main() | launch → first paint | "
             "launch → pool painted | Open → pool painted | Target |",
             "|---|---|---|---|---|---|---|"]
    if not program.exists():
        return lines + ["", "(no program: a build without the windows)", ""]
    with VirtualDisplay() as xvfb:
        platforms = [("offscreen", dict(os.environ, QT_QPA_PLATFORM="offscreen"))]
        if xvfb.display:
            platforms.append((f"Xvfb (xcb, {xvfb.display})",
                              dict(os.environ, QT_QPA_PLATFORM="xcb", DISPLAY=xvfb.display)))
        for platform, env in platforms:
            probe(program, None, env)  # libraries and fonts into the cache
            for clients in (POOLS[0], POOLS[-1]):
                runs = [probe(program, made[clients], env) for _ in range(repeats)]

                def med(event):
                    return statistics.median(r[event] for r in runs)

                opened = statistics.median(r["pool-painted"] - r["first-paint"] for r in runs)
                target = "first paint < 300 ms, Open < 100 ms" if clients == POOLS[-1] else ""
                lines.append(f"| {platform} | {clients} | {ms(med('main'))} | "
                             f"{ms(med('first-paint'))} | {ms(med('pool-painted'))} | {ms(opened)} | "
                             f"{target} |")
    lines += ["", "Measured by `RINKBOOK_STARTUP_PROBE=POOL.dat build/app/rinkbook`: the program "
              "notes its events on the monotonic clock and ends; the pool is opened through "
              "File > Open with the dialog answered. \"Open → pool painted\" is the command alone.",
              ""]
    return lines


def league_rows():
    """1000 rows of the league's service: the 98 players of the benchmarks' pool among others."""
    rows = []
    for k in range(1000):
        row = {"playerId": 8470001 + k, "seasonId": 20262027, "gamesPlayed": 41,
               "teamAbbrevs": "NYR" if k < 98 else "SEA", "positionCode": "C" if k < 98 else "D",
               "goals": 40 + k % 7 if k < 98 else 3, "assists": 50 if k < 98 else 4}
        if k < 98:
            row["lastName"] = "PLAYER NUMBER %d" % k
        else:
            row["skaterFullName"] = "Other Skater%d" % k
        rows.append(row)
    return rows


def league_section(build, made, work, repeats):
    """rinkbook-cli import of the largest pool: the league's answer in 10 pages from the tests'
    emulator on 127.0.0.1, beside the same 1000 rows from one JSON file."""
    cli = str(build / "app" / "rinkbook-cli")
    rows = league_rows()
    answer = work / "league-answer.json"
    answer.write_text(json.dumps({"season": 20262027, "skaters": rows}))
    single = work / "season.json"
    single.write_text(json.dumps({"data": rows, "total": len(rows)}))
    emulator = subprocess.Popen(
        [sys.executable, str(ROOT / "tests" / "support" / "league_emulator.py"), "--data",
         str(answer), "--log", str(work / "league.log"), "--life", "600"],
        stdout=subprocess.PIPE, text=True)
    try:
        url = "http://127.0.0.1:%s/stats/rest/en/skater/summary" % emulator.stdout.readline().strip()
        pool = made[POOLS[-1]]
        times = {}
        for name, source, more in (("league", "league:2026-2027", ["--league-url", url]),
                                   ("file", str(single), [])):
            runs = []
            for _ in range(repeats):
                # Each run imports into a fresh copy of the pool, as a week's first import does.
                fresh = work / f"import-{name}"
                shutil.rmtree(fresh, ignore_errors=True)
                fresh.mkdir()
                for suffix in (".dat", ".def"):
                    shutil.copy(pool.with_suffix(suffix), fresh / ("big" + suffix))
                runs.append(timed([cli, "import", source, str(fresh / "big.dat"), "--appdir",
                                   str(fresh), "--date", "01-02-2027"] + more))
            times[name] = statistics.median(runs)
    finally:
        emulator.kill()
        emulator.wait()
    return ["### Import: the league's answer in 10 pages beside one file", "",
            "| Pool (clients) | rinkbook-cli import league (1000 rows, 10 pages, 127.0.0.1) "
            "| the same rows from one JSON file | pages ÷ file |", "|---|---|---|---|",
            f"| {POOLS[-1]} | {ms(times['league'])} | {ms(times['file'])} | "
            f"{times['league'] / times['file']:.2f}× |", "",
            "The league's pages come from the tests' emulator (tests/support/league_emulator.py, "
            "Python), through the program's HTTP client; each run matches, ranks and saves the "
            "pool and writes its NAME.players.", ""]


def growth_lines(series):
    out = []
    for name, points in series:
        (s0, t0), (s1, t1) = points[0], points[-1]
        out.append(f"- {name}: size x{s1 / s0:g} costs x{t1 / t0:.1f} time.")
    return out


def end_to_end(build, repeats=5):
    """The report's end-to-end section, as markdown lines; growth lines to add to its list."""
    lines = ["## End to end: the programs as an organiser runs them", "",
             f"Each figure is the median of {repeats} runs (mawk and print --pdf of fewer), page "
             "cache warm.", ""]
    with tempfile.TemporaryDirectory(prefix="rinkbook-bench-") as tmp:
        work = Path(tmp)
        parse_lines, parse_growth = parse_section(build, work, repeats)
        made = pools(build, work)
        json_lines, json_growth = json_section(build, made, repeats)
        pdf_lines, pdf_growth = pdf_section(build, made, work, repeats)
        start_lines = startup_section(build, made, repeats)
        league_lines = league_section(build, made, work, repeats)
    lines += parse_lines + json_lines + pdf_lines + league_lines + start_lines
    return lines, growth_lines(parse_growth + json_growth + pdf_growth)
