#!/usr/bin/env python3
"""Compare what orvane makes of the shared corpus with what a peer parser made of it.

Runs `orvane show --json` on every well-formed file of the corpus (by MANIFEST.tsv), in parallel,
and compares per file with feedparser-expectations.jsonl: feed title, link and description; item
count; and per item title, link, id, published and updated dates, the first author's name and
e-mail, enclosure URLs and category terms. Text is compared after what is only presentation has
been taken away: tags stripped, entities resolved, white space collapsed; an empty value and a
missing one count alike.

Prints agreement per field and per family (the manifest's guess), then every disagreement, each
with the class of intended difference it falls in (see docs/conformance.md) or "unexplained".

    tools/compare-corpus.py [--orvane build/tools/orvane] [--corpus DIR] [--jobs N]
                            [--field FIELD] [--class CLASS] [--summary]
"""

import argparse
import collections
import concurrent.futures
import csv
import html
import json
import os
import re
import subprocess
import sys
import urllib.parse

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIELDS = [
    "feed.parsed", "feed.title", "feed.link", "feed.description", "item.count",
    "item.title", "item.link", "item.id", "item.published", "item.updated",
    "item.author_name", "item.author_email", "item.enclosures", "item.categories",
]
TAG = re.compile(r"<[^>]*>")
SPACE = re.compile(r"\s+")


def text(value):
    """What is left of a text when its presentation is taken away."""
    if value is None:
        return ""
    value = TAG.sub("", value)
    # Twice: HTML-escaped markup shows as text once its tags are gone.
    value = html.unescape(html.unescape(value))
    value = TAG.sub("", value)
    return SPACE.sub(" ", value).strip()


def run_orvane(orvane, path):
    try:
        proc = subprocess.run([orvane, "show", "--json", path], capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        return {"error": "timeout"}
    if proc.returncode != 0:
        message = proc.stderr.decode("utf-8", "replace")
        match = re.search(r"(MalformedXml|NoParserAccepted|InvalidDocument)", message)
        return {"error": match.group(1) if match else "exit %d" % proc.returncode}
    return json.loads(proc.stdout.decode("utf-8"))


def first_author(item):
    authors = item.get("authors") or []
    return authors[0] if authors else {}


def ours_item(item):
    author = first_author(item)
    return {
        "item.title": text(item.get("title")),
        "item.link": item.get("link") or "",
        "item.id": item.get("id") or "",
        "item.published": item.get("datePublishedUnix"),
        "item.updated": item.get("dateUpdatedUnix"),
        "item.author_name": text(author.get("name")),
        "item.author_email": author.get("email") or "",
        "item.enclosures": [e.get("url") or "" for e in item.get("enclosures") or []],
        "item.categories": [text(c.get("term")) for c in item.get("categories") or []],
    }


def peer_item(entry):
    return {
        "item.title": text(entry.get("title")),
        "item.link": entry.get("link") or "",
        "item.id": entry.get("id") or "",
        "item.published": entry.get("published"),
        "item.updated": entry.get("updated"),
        "item.author_name": text(entry.get("author_name")),
        "item.author_email": entry.get("author_email") or "",
        "item.enclosures": [e.get("url") or "" for e in entry.get("enclosures") or []],
        "item.categories": [text(t.get("term")) for t in entry.get("tags") or []],
    }


def empty(value):
    return value is None or value == "" or value == []


def classify(field, ours, peer, path, raw_ours, raw_peer):
    """Names the class of intended difference a disagreement falls in, or 'unexplained'."""
    if field == "feed.parsed":
        return "not-well-formed" if ours == "MalformedXml" else "not-a-feed:" + str(ours)
    if "/sanitize/" in path and field in ("feed.title", "feed.description", "item.title"):
        return "html-sanitising"
    if field == "item.id" and str(ours).startswith("hash:") and empty(peer):
        return "hash-id"
    if field in ("item.published", "item.updated"):
        if ours and peer and (ours - peer) % 86400 == 43200:
            return "noon-rule"
        if field == "item.updated" and empty(ours) and peer:
            return "no-updated-fallback"
        if field == "item.published" and empty(peer) and ours:
            return "published-from-other-element"
        if not empty(ours) and not empty(peer):
            return "date-reading"
    if field in ("item.link", "feed.link") and isinstance(ours, str) and isinstance(peer, str):
        if ours and peer and urllib.parse.urlsplit(ours).scheme == "" and peer.endswith(ours.lstrip("/").lstrip(".")):
            return "relative-link-kept"
        if ours and peer and peer.startswith("http") and urllib.parse.urljoin(peer, ours) == peer:
            return "relative-link-kept"
    if field in ("item.title", "feed.title", "feed.description", "item.author_name") and ours and peer \
            and ours.replace(" ", "") == peer.replace(" ", ""):
        return "white-space"
    return "unexplained"


def compare(path, ours, peer):
    """Yields (field, agree, ours, peer, item index) for every compared value."""
    if "error" in ours:
        peer_found = bool(peer.get("version"))
        yield "feed.parsed", not peer_found, ours["error"], peer.get("version"), None
        return
    yield "feed.parsed", True, "feed", peer.get("version"), None
    pairs = [
        ("feed.title", text(ours.get("title")), text(peer.get("feed_title"))),
        ("feed.link", ours.get("link") or "", peer.get("feed_link") or ""),
        ("feed.description", text(ours.get("description")), text(peer.get("feed_subtitle"))),
    ]
    for field, a, b in pairs:
        if not (empty(a) and empty(b)):
            yield field, a == b, a, b, None
    items = ours.get("items") or []
    entries = peer.get("entries") or []
    yield "item.count", len(items) == len(entries), len(items), len(entries), None
    for index, (item, entry) in enumerate(zip(items, entries)):
        a, b = ours_item(item), peer_item(entry)
        for field in FIELDS[5:]:
            if empty(a[field]) and empty(b[field]):
                continue
            yield field, a[field] == b[field], a[field], b[field], index


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--orvane", default=os.path.join(TOP, "build", "tools", "orvane"))
    parser.add_argument("--corpus", default="/work/shared/corpus")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--field", help="list only the disagreements of this field")
    parser.add_argument("--class", dest="klass", help="list only the disagreements of this class")
    parser.add_argument("--summary", action="store_true", help="print the figures only")
    args = parser.parse_args()

    with open(os.path.join(args.corpus, "MANIFEST.tsv"), encoding="utf-8") as f:
        manifest = {row["path"]: row for row in csv.DictReader(f, delimiter="\t")}
    peers = {}
    with open(os.path.join(args.corpus, "feedparser-expectations.jsonl"), encoding="utf-8") as f:
        for line in f:
            record = json.loads(line)
            peers[record["path"]] = record
    paths = sorted(p for p, row in manifest.items() if row["well_formed"] == "yes" and p in peers)

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = dict(zip(paths, pool.map(lambda p: run_orvane(args.orvane, os.path.join(args.corpus, p)), paths)))

    totals = collections.defaultdict(lambda: [0, 0])
    by_family = collections.defaultdict(lambda: [0, 0])
    classes = collections.Counter()
    disagreements = []
    for path in paths:
        family = manifest[path]["family"]
        for field, agree, a, b, index in compare(path, results[path], peers[path]):
            totals[field][0] += agree
            totals[field][1] += 1
            by_family[(family, field)][0] += agree
            by_family[(family, field)][1] += 1
            if not agree:
                klass = classify(field, a, b, path, results[path], peers[path])
                classes[klass] += 1
                disagreements.append((klass, field, path, index, a, b))

    print("%d well-formed files compared" % len(paths))
    print()
    print("%-18s %7s %7s %7s" % ("field", "agree", "of", "%"))
    for field in FIELDS:
        agree, total = totals[field]
        print("%-18s %7d %7d %6.1f%%" % (field, agree, total, 100.0 * agree / total if total else 100.0))
    print()
    families = sorted({f for f, _ in by_family})
    print("%-18s" % "field" + "".join("%12s" % f for f in families))
    for field in FIELDS:
        cells = []
        for family in families:
            agree, total = by_family[(family, field)]
            cells.append("%12s" % ("%.1f%% /%d" % (100.0 * agree / total, total) if total else "-"))
        print("%-18s" % field + "".join(cells))
    print()
    print("disagreements by class:")
    for klass, count in sorted(classes.items(), key=lambda kv: (-kv[1], kv[0])):
        print("  %-32s %6d" % (klass, count))
    if args.summary:
        return 0
    print()
    for klass, field, path, index, a, b in sorted(disagreements):
        if args.field and field != args.field or args.klass and klass != args.klass:
            continue
        where = path if index is None else "%s [%d]" % (path, index)
        print("%s\t%s\t%s\n    orvane: %r\n    peer:   %r" % (klass, field, where, a, b))
    return 0


if __name__ == "__main__":
    sys.exit(main())
