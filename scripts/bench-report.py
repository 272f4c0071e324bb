#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every benchmark of the project and writes bench/README.md: each figure with its target and
how the cost grows from a small pool (or page) to the largest; then the end-to-end figures of the
real programs, each beside its peer measured in the same run (scripts/bench_end_to_end.py).

    python3 scripts/bench-report.py [BUILD_DIR]      (default: build)
    python3 scripts/bench-report.py --print-end-to-end [BUILD_DIR]   (prints them alone, writes
                                                                      nothing)
"""
import json
import os
import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from bench_end_to_end import end_to_end  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
# Benchmark name (without its size argument) -> (what it measures, target in ms or MB/s).
TARGETS = {
    "BM_LoadPoolData": ("LoadPoolData, the pool's data file read into the tables", "< 10 ms"),
    "BM_SavePool": ("SavePool, both files written and put in place", "< 20 ms"),
    "BM_RecomputeAndRank": ("RecomputeClientTotals + RankClients", "< 5 ms"),
    "BM_BuildPlayerList": ("BuildPlayerList, distinct players by points", "< 20 ms"),
    "BM_InternetUpdateMatch": ("internet update: matching, recompute, rank", "< 30 ms"),
    "BM_InternetMatchOnly": ("internet update: the matching alone", "< 30 ms"),
    "BM_LoadParspikFile": ("LoadParspikFile, the parsed page read once a run", ""),
    "BM_SaveUpdatedPool": ("SavePool of the largest pool after an internet update", "< 20 ms"),
    "BM_ParseStatsPage": ("ParsePage, the page cut in memory", ">= 600 MB/s on 100 MB"),
    "BM_RestorePoolTables": ("the guarded reload of the tables after a view", "none set (about LoadPoolData's)"),
    "BM_PrintClientsStats": ("Print Clients STATS of the largest pool, text page model", "none set (ours < 100 ms)"),
    "BM_ReadCsvSource": ("reading a CSV statistics source (MB of CSV)", "linear in the size"),
    "BM_ReadCsvSource_BigO": ("the fitted cost per byte of the CSV read", "O(N)"),
    "BM_ReadCsvSource_RMS": ("how far the CSV read strays from linear", "small"),
    "BM_ReadSourcePeakMemory": ("peak memory reading a source beyond its own bytes (MB; 0 CSV, 1 JSON, 2 CSV of refused rows)", "CSV <= 4x, JSON <= 10x the source"),
    "BM_ImportLargestPool": ("import: match, recompute, rank and save, largest pool, 1000 rows", "< 50 ms"),
    "BM_LeagueTenPagesLargestPool": ("import from the league: 1000 rows in 10 pages from 127.0.0.1, then match, rank, save (largest pool)", ""),
    "BM_OneFileLargestPool": ("the same 1000 rows from one JSON file, then match, rank, save", ""),
    "BM_MatchLargestPool": ("import: the matching alone (the preview)", ""),
    "BM_ScoreLargestPool": ("scoring rules: every pick of the largest pool scored, totals moved, ranked (a goalie in 7)", "< 30 ms"),
    "BM_ChangeRulesLargestPool": ("scoring rules: the whole change, NAME.stats and NAME.season committed with the pair", "< 100 ms"),
    "BM_PrintClientsOnly": ("Print Clients Only of the largest pool, text page model", "none set (ours < 100 ms)"),
    "BM_ExportStandingsHtml": ("the standings as a web page: collected and written", "< 100 ms, page < 5 MB"),
    "BM_FormatStandingsHtml": ("the web page written from collected standings", "part of the above"),
    "BM_SeasonPage": ("the participants' page after a season of weekly updates (updates): history read, collected, written", "< 100 ms, page < 5 MB, for 26 and 52"),
    "BM_FormatSeasonPage": ("that page written from collected standings (updates)", "part of the above"),
    "BM_SeasonTrack": ("that season's history read as each client's places (updates), on its own thread", "part of the above"),
    "BM_CollectPoolStandings": ("the largest pool's standings alone, while the history is read", "part of the above"),
    "BM_CollectStandings": ("the standings collected: clients, picks, the player list", "part of the above"),
    "BM_ExportStandingsCsvPicks": ("the standings as a CSV table, a row per pick", "none set (ours < 100 ms)"),
    "BM_RecordEntry": ("season history: one entry of the largest pool recorded after its save", "< 50 ms"),
    "BM_CheckBeforeChange": ("season history: the pair compared with the latest entry before a change", "none set (part of a change)"),
    "BM_QuerySeason": ("season history: every entry with every client's place and points (entries)", "< 100 ms for 40"),
    "BM_OpenHistoryWindow": ("Season History window of the largest pool opened and painted (entries)", "< 200 ms for 40"),
    # Receivers: 0 none, 1 one that only counts, 2 the window's progress dialog, 3 the lines of
    # rinkbook-cli weekly --progress.
    "BM_StandingsPdfProgress": ("the standings PDF of the largest pool, a step a page (receiver)", "1-3 within 5% of 0"),
    "BM_ClientsStatsPagesProgress": ("Clients STATS of the largest pool drawn on a PDF writer, a step a page (receiver)", "1-2 within 5% of 0"),
    "BM_ReadCsvRowsProgress": ("a 10 MB CSV source read, a step every 4096 rows (receiver)", "1-2 within 5% of 0"),
    "BM_StandingsHtmlProgress": ("the standings' web page of 2340 clients, a step every 64 (receiver)", "1-2 within 5% of 0"),
}


REPETITIONS = 3


def run(binary):
    # The median of three repetitions: one run alone swings by a third on a shared machine.
    out = subprocess.run([str(binary), "--benchmark_format=json", "--benchmark_min_time=0.3",
                          f"--benchmark_repetitions={REPETITIONS}",
                          "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    return [b for b in json.loads(out)["benchmarks"] if b.get("aggregate_name") == "median"]


def machine_note(load_before):
    load_after = os.getloadavg()
    return [f"Machine: {os.cpu_count()} CPUs; load average (1 min) {load_before[0]:.2f} at the start, "
            f"{load_after[0]:.2f} at the end (other work on the machine slows the figures).", ""]


def main():
    args = sys.argv[1:]
    if "-h" in args or "--help" in args:
        print(__doc__.strip())
        return
    only_end_to_end = "--print-end-to-end" in args
    args = [a for a in args if a != "--print-end-to-end"]
    # Anything else that looks like an option is a mistake, not a build folder to run from.
    if len(args) > 1 or any(a.startswith("-") for a in args):
        sys.exit(__doc__.strip())
    build = Path(args[0]).resolve() if args else ROOT / "build"
    if not (build / "app" / "rinkbook-cli").is_file():
        sys.exit(f"bench-report: no build in {build} (build it first: bash scripts/test.sh)")
    load_before = os.getloadavg()
    if only_end_to_end:
        lines, growth = end_to_end(build)
        print("\n".join(lines + growth + [""] + machine_note(load_before)))
        return
    rows = {}
    context = None
    for binary in sorted((build / "bench").glob("bench_*")):
        if not binary.is_file() or not binary.stat().st_mode & 0o111:
            continue
        for b in run(binary):
            name = b["run_name"]
            m = re.match(r"([^/]+)(?:/(.*))?", name)
            base, arg = m.group(1), m.group(2) or ""
            ms = b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            extra = ""
            if "bytes_per_second" in b:
                extra = f"{b['bytes_per_second'] / 1e6:.0f} MB/s"
            if "peak_per_source_byte" in b:  # memory, not time, is what it measures
                extra = f"peak {b['peak_MiB']:.0f} MiB, {b['peak_per_source_byte']:.1f}x the source"
            if "MB" in b:  # the size of what was written, where a benchmark reports it
                extra += f", {b['MB']:.2f} MB written"
            rows.setdefault(base, []).append((arg, ms, extra))
    lines = ["# Benchmarks", "",
             "Made by `python3 scripts/bench-report.py` (Google Benchmark, release build with debug info;",
             f"each time the median of {REPETITIONS} repetitions).",
             "Sizes: the argument after the name (clients of 14 picks, or page records/bytes).", "",
             "| Benchmark | What | Size | Time | Throughput | Target |", "|---|---|---|---|---|---|"]
    for base, entries in rows.items():
        what, target = TARGETS.get(base, ("", ""))
        for arg, ms, extra in entries:
            lines.append(f"| {base} | {what} | {arg} | {ms:.3f} ms | {extra} | {target} |")
    lines += ["", "## Growth", ""]
    for base, entries in rows.items():
        if len(entries) >= 2:
            (a0, t0, _), (a1, t1, _) = entries[0], entries[-1]
            try:
                ratio = float(a1.split("/")[0]) / float(a0.split("/")[0])
                lines.append(f"- {base}: size x{ratio:g} costs x{t1 / t0:.1f} time.")
            except ValueError:
                pass
    e2e_lines, e2e_growth = end_to_end(build)
    lines += e2e_growth + [""] + e2e_lines + machine_note(load_before)
    (ROOT / "bench" / "README.md").write_text("\n".join(lines) + "\n")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
