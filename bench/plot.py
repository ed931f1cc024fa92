#!/usr/bin/env python3
"""Turns side-by-side timing results into the JSON kept beside the docs, and that JSON into plots.

    plot.py json RESULTS.tsv [RESULTS.tsv ...] -o docs/performance-results.json
    plot.py png docs/performance-results.json -o docs/performance.png \
        [--memory docs/performance-memory.png]

The TSV files are what the peer harness writes (one row per format, size and tool, with the
columns "format", "size", "tool", "MB/s", "x base", "peak MiB" and the feed's bytes last); a
later file's row for the same format, size and tool replaces an earlier one's. The JSON holds,
per format and size, each tool's throughput in MB/s, its peak memory in MiB and the feed's
bytes. Each plot has one panel per format: throughput (or peak memory) against the feed's size,
one line per tool, both axes logarithmic. The plots need matplotlib (Debian:
python3-matplotlib); the JSON step needs the standard library only.
"""

import argparse
import csv
import json
import sys

SIZES = ["100k", "1m", "5m", "20m", "50m"]
SIZE_BYTES = {"100k": 1e5, "1m": 1e6, "5m": 5e6, "20m": 2e7, "50m": 5e7}
FORMAT_LABELS = {"rss2": "RSS 2.0", "atom": "Atom 1.0", "rdf": "RSS 1.0 (RDF)", "json": "JSON Feed"}
# Orvane first, then the peers, then the floors (dashed).
TOOL_LABELS = {
    "orvane-full": "Orvane: parse + read every field",
    "orvane-tree": "Orvane: tree alone",
    "gofeed": "gofeed (Go)",
    "feedsmith": "feedsmith (Node)",
    "rss-parser": "rss-parser (Node)",
    "feedparser-npm": "feedparser (Node)",
    "rowan-feed-parser": "@rowanmanning/feed-parser (Node)",
    "feedparser-py": "feedparser (Python)",
    "xml-feed-perl": "XML::Feed (Perl)",
    "floor-libxml2": "floor: libxml2 tree",
    "floor-qxsr": "floor: QXmlStreamReader tokens",
    "floor-qdom": "floor: Qt DOM",
    "floor-expat": "floor: expat tokens",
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
            entry[cell["tool"]] = {"mb_per_s": number(cell["MB/s"]), "peak_mib": number(cell["peak MiB"]),
                                   "x_base": number(cell.get("x base", "-")), "bytes": number(row[-1])}
    with open(out_path, "w") as out:
        json.dump(results, out, indent=1, sort_keys=True)
        out.write("\n")


def draw(results, out_path, key, ylabel):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    formats = [f for f in FORMAT_LABELS if f in results]
    tools = [t for t in TOOL_LABELS if any(t in results[f].get(s, {}) for f in formats for s in SIZES)]
    figure, axes = plt.subplots(1, len(formats), figsize=(4.6 * len(formats), 4.4), sharey=True, squeeze=False)
    # One colour per tool, the same in every panel and in both plots.
    palette = plt.get_cmap("tab20").colors
    colours = {tool: palette[(2 * i) % 20 + (2 * i) // 20] for i, tool in enumerate(TOOL_LABELS)}
    for axis, family in zip(axes[0], formats):
        for tool in tools:
            points = []
            for size in SIZES:
                value = (results[family].get(size, {}).get(tool) or {}).get(key)
                if value:
                    points.append((SIZE_BYTES[size] / 1e6, value))
            if not points:
                continue
            style = "--" if tool.startswith("floor-") else "-"
            width = 2.4 if tool.startswith("orvane-") else 1.2
            axis.plot(*zip(*points), style, color=colours[tool], marker="o", markersize=3, linewidth=width,
                      label=TOOL_LABELS[tool])
        axis.set_title(FORMAT_LABELS[family])
        axis.set_xscale("log")
        axis.set_yscale("log")
        axis.set_xlabel("feed size, MB")
        axis.grid(alpha=0.3, which="both")
    axes[0][0].set_ylabel(ylabel)
    handles, labels = axes[0][0].get_legend_handles_labels()
    figure.legend(handles, labels, loc="lower center", ncol=4, fontsize="small", frameon=False)
    figure.tight_layout(rect=(0, 0.17, 1, 1))
    figure.savefig(out_path, dpi=100)


def to_png(json_path, out_path, memory_path):
    with open(json_path) as f:
        results = json.load(f)
    draw(results, out_path, "mb_per_s", "MB/s (higher is faster)")
    if memory_path:
        draw(results, memory_path, "peak_mib", "peak resident memory, MiB (lower is better)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    json_command = sub.add_parser("json", help="harness TSV files to the results JSON")
    json_command.add_argument("tsv", nargs="+")
    json_command.add_argument("-o", "--output", required=True)
    png_command = sub.add_parser("png", help="the results JSON to a plot")
    png_command.add_argument("json")
    png_command.add_argument("-o", "--output", required=True, help="the throughput plot")
    png_command.add_argument("--memory", help="also the peak memory plot, to this file")
    args = parser.parse_args()
    if args.command == "json":
        to_json(args.tsv, args.output)
    else:
        to_png(args.json, args.output, args.memory)
    return 0


if __name__ == "__main__":
    sys.exit(main())
