#!/usr/bin/env python3
"""Time and peak memory of lenient reading over growing sizes of broken input.

Each shape is written at 1, 4 and 16 MB, read by the tool leniently (its default), and set against
strict reading of the same feed written well-formed. Linear repair shows as a time per MB that stays
flat from one size to the next. Figures go in docs/lenient-reading.md.

    scripts/bench-lenient.py [--tool build/tools/orvane] [--sizes 1,4,16]
"""
import argparse
import os
import subprocess
import tempfile

MB = 1 << 20
HEAD = b'<rss version="2.0"><channel><title>T</title><item><title>'
TAIL = b"</title></item></channel></rss>"


def filled(unit, size):
    return unit * max(1, size // len(unit))


# Each shape: the broken bytes, and the same feed as a well-formed document.
def shapes(size):
    yield ("bare & and <", HEAD + filled(b"a & b < c ", size) + TAIL,
           HEAD + filled(b"a &amp; b &lt; c ", size) + TAIL)
    entities = b"".join(b"&u%d; " % i for i in range(size // 8))
    yield ("distinct unknown entities", HEAD + entities[:size] .rsplit(b"&", 1)[0] + TAIL,
           HEAD + entities[:size].rsplit(b"&", 1)[0].replace(b"&", b"&amp;") + TAIL)
    opened = b"<a>" * 1000
    yield ("1000 open, then stray end tags", HEAD + opened + filled(b"</z>", size) + TAIL,
           HEAD + opened + filled(b" ", size) + b"</a>" * 1000 + TAIL)
    yield ("unclosed elements", HEAD + filled(b"<p>a<br>b</p> ", size) + TAIL,
           HEAD + filled(b"<p>a<br>b</br></p> ", size) + TAIL)
    yield ("Windows-1252 in UTF-8", HEAD + filled(b"caf\xe9 \x93q\x94 ", size) + TAIL,
           HEAD + filled("café “q” ".encode(), size) + TAIL)


def run(tool, path, strict):
    """Seconds and peak resident MiB of one reading."""
    # Through time(1): a child forked from this process would report this process's peak as its own.
    args = ["/usr/bin/time", "-f", "%e %M", tool, "show", "--json"] + (["--strict"] if strict else []) + [path]
    done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)
    seconds, kib = done.stderr.decode().strip().splitlines()[-1].split()
    return float(seconds), int(kib) / 1024.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", default="build/tools/orvane")
    parser.add_argument("--sizes", default="1,4,16")
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    print("| shape | MB | lenient s | s/MB | lenient MiB | strict (well-formed) s | strict MiB | memory ratio |")
    print("|---|---|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as work:
        for megabytes in sizes:
            for name, broken, fixed in shapes(megabytes * MB):
                broken_path = os.path.join(work, "broken.xml")
                fixed_path = os.path.join(work, "fixed.xml")
                with open(broken_path, "wb") as f:
                    f.write(broken)
                with open(fixed_path, "wb") as f:
                    f.write(fixed)
                lenient_s, lenient_mib = run(args.tool, broken_path, False)
                strict_s, strict_mib = run(args.tool, fixed_path, True)
                print(f"| {name} | {megabytes} | {lenient_s:.2f} | {lenient_s / megabytes:.3f} | {lenient_mib:.0f} "
                      f"| {strict_s:.2f} | {strict_mib:.0f} | {lenient_mib / strict_mib:.2f} |", flush=True)


if __name__ == "__main__":
    main()
