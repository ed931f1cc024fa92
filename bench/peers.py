#!/usr/bin/env python3
"""Runs the side-by-side comparison with other feed parsers and redraws the plots.

    peers.py --peers ../shared/perf-peers --build build-bench [--quick]

The peer harness (a folder of drivers for other feed parsers, C floors and their runner) is
copied into BUILD/perf-peers, its feeds are generated there at 100 KB, 1 MB, 5 MB, 20 MB and
50 MB, Orvane's driver is built against BUILD's liborvane, and the harness runs twice: the
table sizes (100 KB, 1 MB, 20 MB) with every tool, each run paired with gofeed's on the same
file, then 5 MB and 50 MB unpaired for the curves (the slow peers at 5 MB only: one 50 MB
parse of theirs takes minutes). The results become docs/performance-results.json and the two
plots docs/performance.png and docs/performance-memory.png. --quick runs the fast
tools at 100 KB and 1 MB only, to try the chain out.
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
SIZES = "100K,1M,5M,20M,50M"
FAST = ["orvane-full", "orvane-tree", "gofeed", "feedsmith", "rss-parser", "feedparser-npm", "floor-libxml2",
        "floor-qxsr", "floor-qdom", "floor-expat"]
SLOW = ["rowan-feed-parser", "feedparser-py", "xml-feed-perl"]


def run(argv, **kwargs):
    print("+ " + " ".join(argv), file=sys.stderr, flush=True)
    subprocess.run(argv, check=True, **kwargs)


def harness(copy, python, args, out):
    """run_peers.py of the copy, with Orvane's tree-only mode registered beside its full mode."""
    # Its calibration takes a trial run's start-up off before dividing by REPEAT; a trial that
    # ends sooner than the start-up measured earlier (a loaded machine) would give a parse no time
    # and a REPEAT of a hundred thousand, so the trials count their whole time instead.
    code = ("import sys; sys.path.insert(0, %r); import run_peers as r; "
            "r.TOOLS['orvane-tree'] = ('orvane', ['sh', r.rel('peers', 'orvane', 'orvane.sh'), 'tree']); "
            "calibrate = r.calibrate; "
            "r.calibrate = lambda tool, path, startup, target: calibrate(tool, path, 0.0, target); "
            "sys.argv = ['run_peers.py'] + %r; r.main()") % (copy, args + ["--out", out])
    run([python, "-c", code], cwd=copy)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--peers", required=True, help="the peer harness folder (read only)")
    parser.add_argument("--build", required=True, help="a Release build folder with orvane-bench built")
    parser.add_argument("--runs", type=int, default=3, help="timed runs per cell")
    parser.add_argument("--quick", action="store_true", help="fast tools at 100 KB and 1 MB only")
    args = parser.parse_args()
    python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable

    peers = os.path.abspath(args.peers)
    build = os.path.abspath(args.build)
    if not os.path.exists(os.path.join(peers, "run_peers.py")):
        parser.error("%s holds no run_peers.py" % peers)
    copy = os.path.join(build, "perf-peers")
    if not os.path.exists(copy):
        shutil.copytree(peers, copy, ignore=shutil.ignore_patterns("data", "node_modules"))
    data = os.path.join(copy, "data")
    manifest = os.path.join(data, "MANIFEST.tsv")
    if not os.path.exists(manifest) or "50m" not in open(manifest).read():
        run([python, "feedgen.py", "--standard", "data", "--sizes", SIZES], cwd=copy)
    # The floors, gofeed and the npm peers: run_peers.sh builds what is missing; its last line,
    # which would start a run with its own defaults, is left out.
    prepare = open(os.path.join(copy, "run_peers.sh")).read().replace('exec "$py" run_peers.py "$@"', "exit 0")
    run(["sh", "-c", prepare, "run_peers.sh"], cwd=copy)
    run(["sh", os.path.join(copy, "peers", "orvane", "build.sh"), SOURCE, build])

    results = os.path.join(data, "results")
    os.makedirs(results, exist_ok=True)
    common = ["--runs", str(args.runs)]
    tables = []
    if args.quick:
        tables.append(os.path.join(results, "quick.tsv"))
        harness(copy, python, common + ["--sizes", "100k,1m", "--tools", ",".join(FAST), "--baseline", "gofeed"],
                tables[-1])
    else:
        tables.append(os.path.join(results, "table.tsv"))
        harness(copy, python, common + ["--sizes", "100k,1m,20m", "--tools", ",".join(FAST + SLOW),
                                        "--baseline", "gofeed"], tables[-1])
        tables.append(os.path.join(results, "curves-fast.tsv"))
        harness(copy, python, common + ["--sizes", "5m,50m", "--tools", ",".join(FAST), "--no-vs"], tables[-1])
        tables.append(os.path.join(results, "curves-slow.tsv"))
        harness(copy, python, common + ["--sizes", "5m", "--tools", ",".join(SLOW), "--no-vs"], tables[-1])

    docs = os.path.join(SOURCE, "docs")
    plot = os.path.join(HERE, "plot.py")
    run([python, plot, "json"] + tables + ["-o", os.path.join(docs, "performance-results.json")])
    run([python, plot, "png", os.path.join(docs, "performance-results.json"), "-o",
         os.path.join(docs, "performance.png"), "--memory", os.path.join(docs, "performance-memory.png")])
    return 0


if __name__ == "__main__":
    sys.exit(main())
