#!/usr/bin/env python3
"""Runs orvane-bench over generated feeds and prints a table per family.

    run.py --bench build-bench/bench/orvane-bench --data build-bench/bench-data

For every family it writes feeds of about 100 KB, 1 MB and 20 MB (the 20 MB feed has exactly
20 times the items of the 1 MB one), runs the modes tree, qtdom, parse and full in turn several
times, and prints medians: MB/s per mode, the cost of parse, full and Qt's DOM relative to the
library's own tree, and the peak memory of tree and full. A family whose parse fails is shown as failed; the exit status is 1 when
no run at all succeeded. Standard library only.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import feedgen  # noqa: E402

MODES = ("tree", "qtdom", "parse", "full")
# The modes whose work includes a mode's: once that one times out, they would too.
INCLUDED_IN = {"tree": ("tree", "parse", "full"), "qtdom": ("qtdom",), "parse": ("parse", "full"), "full": ("full",)}
SIZES = {"100K": 100_000, "1M": 1_000_000, "20M": 20_000_000}
# Each timed run reads about this many bytes, so small feeds are repeated inside one process.
BYTES_PER_RUN = 8_000_000
# Wall-clock seconds one mode may spend on one feed; a slow mode gets fewer runs (at least one),
# which keeps the whole run within minutes even when a family is far slower than expected.
MODE_BUDGET = 40


def log(message):
    print(message, file=sys.stderr, flush=True)


def items_for(family, seed):
    """Item counts per size label; sizes are multiples of one count so the ratios are exact."""
    empty = len(feedgen.generate(family, 0, seed))
    sample = 400
    per_item = (len(feedgen.generate(family, sample, seed)) - empty) / sample
    per_megabyte = max(1, round((SIZES["1M"] - empty) / per_item))
    counts = {}
    for label, size in SIZES.items():
        counts[label] = max(1, round(per_megabyte * size / SIZES["1M"]))
    return counts


def run_bench(bench, mode, path, repeat, timeout):
    """One process; a dict of its key=value output, or {'error': text}."""
    try:
        done = subprocess.run([bench, "--mode", mode, path, str(repeat)],
                              capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return {"error": "timeout"}
    if done.returncode != 0:
        lines = (done.stderr or done.stdout).strip().splitlines()
        message = lines[-1] if lines else "exit code %d" % done.returncode
        # The file name in front of the message tells nothing here.
        return {"error": message.split(": ", 1)[-1] if message.startswith(path) else message}
    result = {}
    for pair in done.stdout.split():
        key, _, value = pair.partition("=")
        result[key] = value
    try:
        return {
            "items": int(result["items"]),
            "bytes": int(result["bytes"]),
            "repeat": int(result["repeat"]),
            "seconds": float(result["seconds"]),
            "peak_kib": int(result["peak_kib"]),
            "base_kib": int(result["base_kib"]),
        }
    except (KeyError, ValueError):
        return {"error": "unreadable output: %r" % done.stdout.strip()}


def measure(bench, path, size, rounds, timeout, modes, run_bytes):
    """Alternates the modes round by round; per mode a list of runs or an error."""
    repeat = max(1, round(run_bytes / size))
    runs = {mode: [] for mode in modes}
    spent = {mode: 0.0 for mode in modes}
    errors = {}
    for _ in range(rounds):
        for mode in modes:
            if mode in errors or spent[mode] > MODE_BUDGET:
                continue
            started = time.monotonic()
            result = run_bench(bench, mode, path, repeat, timeout)
            spent[mode] += time.monotonic() - started
            if "error" in result:
                errors[mode] = result["error"]
            else:
                runs[mode].append(result)
    summary = {}
    for mode in modes:
        if mode in errors and not runs[mode]:
            summary[mode] = {"error": errors[mode]}
            continue
        if mode in errors:  # failed after succeeding: not a number to trust
            summary[mode] = {"error": "unstable: " + errors[mode]}
            continue
        per_parse = [r["seconds"] / r["repeat"] for r in runs[mode]]
        seconds = statistics.median(per_parse)
        summary[mode] = {
            "items": runs[mode][0]["items"],
            "bytes": runs[mode][0]["bytes"],
            "seconds": seconds,
            "mbps": runs[mode][0]["bytes"] / seconds / 1e6,
            "peak_kib": statistics.median(r["peak_kib"] for r in runs[mode]),
            "base_kib": statistics.median(r["base_kib"] for r in runs[mode]),
            "runs": len(per_parse),
        }
    return summary


def cell(value, width, fmt="%.1f"):
    text = value if isinstance(value, str) else fmt % value
    return text.rjust(width)


def short_error(text, notes):
    """A cell for a failed run; what does not fit goes into the notes under the table."""
    if text.startswith("parse failed: error "):
        code = text[len("parse failed: error "):]
        notes.add("failed (N): the parse failed with ErrorCode N" + (" (7: no parser accepted the feed)"
                                                                     if code == "7" else ""))
        return "failed (%s)" % code
    if text in ("timeout", "skipped"):
        return text
    notes.add("error: " + text)
    return "error"


def print_family(family, rows, rounds):
    notes = set()
    columns = [("size", 6), ("items", 7), ("MB", 7), ("tree MB/s", 10), ("parse MB/s", 11), ("full MB/s", 10),
               ("Qt DOM MB/s", 12), ("parse/tree", 11), ("full/tree", 10), ("QtDOM/tree", 11), ("tree peak", 10),
               ("full peak", 10), ("peak f/t", 9), ("peak/in", 8)]
    print()
    print("%s (time ratios: more than 1 is slower than the tree alone; peak memory in MiB)" % family)
    print(" ".join(name.rjust(width) for name, width in columns))
    for label, summary in rows:
        tree, qtdom, parse, full = (summary.get(mode, {"error": "not run"}) for mode in MODES)
        some = next((m for m in (tree, qtdom, parse, full) if "error" not in m), None)
        line = [cell(label, 6)]
        line.append(cell(some["items"], 7, "%d") if some else cell("-", 7))
        line.append(cell(some["bytes"] / 1e6, 7, "%.2f") if some else cell("-", 7))
        for mode, width in ((tree, 10), (parse, 11), (full, 10), (qtdom, 12)):
            line.append(cell(short_error(mode["error"], notes) if "error" in mode else mode["mbps"], width))
        for mode, width in ((parse, 11), (full, 10), (qtdom, 11)):
            ok = "error" not in mode and "error" not in tree
            line.append(cell(mode["seconds"] / tree["seconds"], width, "%.2f") if ok else cell("-", width))
        for mode, width in ((tree, 10), (full, 10)):
            line.append(cell(mode["peak_kib"] / 1024, width) if "error" not in mode else cell("-", width))
        ok = "error" not in full and "error" not in tree
        line.append(cell(full["peak_kib"] / tree["peak_kib"], 9, "%.2f") if ok else cell("-", 9))
        # The full read's peak over the input's size, start-up included (about 10 MiB).
        line.append(cell(full["peak_kib"] * 1024 / full["bytes"], 8, "%.1f") if "error" not in full else cell("-", 8))
        print(" ".join(line))

    for note in sorted(notes):
        print(note)
    short = ["%s at %s: %d" % (mode, label, summary[mode]["runs"]) for label, summary in rows for mode in MODES
             if summary.get(mode, {}).get("runs", rounds) < rounds]
    if short:
        print("fewer runs than %d (time budget): %s" % (rounds, ", ".join(short)))

    # Linear cost: the largest feed has exactly 20 times the items of the 1 MB one.
    by_label = dict(rows)
    if "1M" in by_label and "20M" in by_label:
        parts = []
        for mode in MODES:
            small, large = by_label["1M"].get(mode, {}), by_label["20M"].get(mode, {})
            if "seconds" in small and "seconds" in large:
                parts.append("%s %.1f×" % (mode, large["seconds"] / small["seconds"]))
        if parts:
            print("20× the items (1M → 20M) took: " + ", ".join(parts) + " the time")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", required=True, help="path of orvane-bench")
    parser.add_argument("--data", required=True, help="folder for the generated feeds")
    parser.add_argument("--families", default=",".join(feedgen.FAMILIES))
    parser.add_argument("--sizes", default=",".join(SIZES), help="some of " + ", ".join(SIZES))
    parser.add_argument("--rounds", type=int, default=5, help="runs of each mode per feed")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--timeout", type=float, default=120, help="seconds one run may take")
    parser.add_argument("--run-bytes", type=int, default=BYTES_PER_RUN,
                        help="bytes one run reads; small feeds are repeated to reach it")
    parser.add_argument("--json", help="also write the medians to this file")
    args = parser.parse_args()

    families = [f for f in args.families.split(",") if f]
    sizes = [s for s in args.sizes.split(",") if s]
    for name in families:
        if name not in feedgen.FAMILIES:
            parser.error("unknown family %s" % name)
    for name in sizes:
        if name not in SIZES:
            parser.error("unknown size %s" % name)
    if not os.access(args.bench, os.X_OK):
        parser.error("%s is not an executable" % args.bench)
    os.makedirs(args.data, exist_ok=True)

    started = time.monotonic()
    results = {}
    for family in families:
        counts = items_for(family, args.seed)
        rows = []
        skip = set()  # once a mode times out, larger feeds would only time out too
        for label in sizes:
            path = os.path.join(args.data, "%s-%s-seed%d.xml" % (family, label, args.seed))
            data = feedgen.generate(family, counts[label], args.seed)
            with open(path, "wb") as out:
                out.write(data)
            modes = [m for m in MODES if m not in skip]
            log("%s %s: %d items, %.2f MB" % (family, label, counts[label], len(data) / 1e6))
            summary = measure(args.bench, path, len(data), args.rounds, args.timeout, modes, args.run_bytes)
            for mode in MODES:
                if mode not in summary:
                    summary[mode] = {"error": "skipped"}
                elif summary[mode].get("error") == "timeout":
                    skip.update(INCLUDED_IN[mode])
            rows.append((label, summary))
        results[family] = dict(rows)
        print_family(family, rows, args.rounds)
        sys.stdout.flush()

    log("took %.0f s" % (time.monotonic() - started))
    if args.json:
        with open(args.json, "w") as out:
            json.dump(results, out, indent=1, sort_keys=True)
    # A failed family is part of the table; a table without a single measurement is a failed run.
    measured = any("mbps" in summary[mode] for rows in results.values() for summary in rows.values()
                   for mode in MODES)
    if not measured:
        log("no run succeeded")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
