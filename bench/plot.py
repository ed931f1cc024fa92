#!/usr/bin/env python3
"""Turns side-by-side timing results into the JSON kept beside the docs, and that JSON into a plot.

    plot.py json RESULTS.tsv [RESULTS.tsv ...] -o docs/performance-results.json
    plot.py png docs/performance-results.json -o docs/performance.png

The TSV files are what the peer harness writes (one row per format, size and tool, with the
columns "format", "size", "tool", "MB/s", "x base" and "peak MiB"); a later file's row for the
same format, size and tool replaces an earlier one's. The JSON holds, per format and size, each
tool's throughput in MB/s and peak memory in MiB. The plot has one panel per format: throughput
by size, one bar per tool. The plot needs matplotlib (Debian: python3-matplotlib); the JSON step
needs the standard library only.
"""

import argparse
import csv
import json
import sys

SIZES = ["100k", "1m", "20m"]
SIZE_LABELS = {"100k": "100 KB", "1m": "1 MB", "20m": "20 MB"}
FORMAT_LABELS = {"rss2": "RSS 2.0", "atom": "Atom 1.0", "rdf": "RSS 1.0 (RDF)", "json": "JSON Feed"}
TOOL_LABELS = {
    "floor-qdom": "Qt 5 DOM alone",
    "orvane-reader": "Orvane's DOM build alone",
    "orvane-full": "Orvane (parse + read every field)",
    "gofeed": "gofeed (Go)",
    "feedsmith": "feedsmith (Node)",
}


def number(text):
    try:
        return float(str(text).lstrip("<="))
    except ValueError:
        return None


def to_json(tsv_paths, out_path):
    results = {}
    for path in tsv_paths:
        with open(path, newline="") as f:
            rows = [r for r in csv.reader(f, delimiter="\t") if r and not r[0].startswith("#")]
        header, rows = rows[0], rows[1:]
        for row in rows:
            cell = dict(zip(header, row))
            entry = results.setdefault(cell["format"], {}).setdefault(cell["size"], {})
            entry[cell["tool"]] = {"mb_per_s": number(cell["MB/s"]), "peak_mib": number(cell["peak MiB"])}
    with open(out_path, "w") as out:
        json.dump(results, out, indent=1, sort_keys=True)
        out.write("\n")


def to_png(json_path, out_path):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    with open(json_path) as f:
        results = json.load(f)
    formats = [f for f in FORMAT_LABELS if f in results]
    tools = [t for t in TOOL_LABELS if any(t in results[f].get(s, {}) for f in formats for s in SIZES)]
    figure, axes = plt.subplots(1, len(formats), figsize=(4.2 * len(formats), 4), sharey=True, squeeze=False)
    width = 0.8 / max(1, len(tools))
    for axis, family in zip(axes[0], formats):
        sizes = [s for s in SIZES if s in results[family]]
        for i, tool in enumerate(tools):
            values = [(results[family][s].get(tool) or {}).get("mb_per_s") or 0 for s in sizes]
            positions = [x + (i - (len(tools) - 1) / 2) * width for x in range(len(sizes))]
            axis.bar(positions, values, width, label=TOOL_LABELS[tool])
        axis.set_title(FORMAT_LABELS[family])
        axis.set_xticks(range(len(sizes)))
        axis.set_xticklabels([SIZE_LABELS[s] for s in sizes])
        axis.grid(axis="y", alpha=0.3)
    axes[0][0].set_ylabel("MB/s (higher is faster)")
    handles, labels = axes[0][0].get_legend_handles_labels()
    figure.legend(handles, labels, loc="lower center", ncol=len(tools), fontsize="small", frameon=False)
    figure.tight_layout(rect=(0, 0.08, 1, 1))
    figure.savefig(out_path, dpi=110)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    json_command = sub.add_parser("json", help="harness TSV files to the results JSON")
    json_command.add_argument("tsv", nargs="+")
    json_command.add_argument("-o", "--output", required=True)
    png_command = sub.add_parser("png", help="the results JSON to a plot")
    png_command.add_argument("json")
    png_command.add_argument("-o", "--output", required=True)
    args = parser.parse_args()
    if args.command == "json":
        to_json(args.tsv, args.output)
    else:
        to_png(args.json, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
