#!/usr/bin/env python3
"""Compare Orvane's sanitiser with feedparser's over the shared corpus.

For every well-formed file of the corpus (by MANIFEST.tsv), reads the items' descriptions and
contents twice: sanitised by Orvane (`orvane show --safe-html --json`) and by Debian's
python3-feedparser (its `summary` and `content`, which it sanitises by default). Both are read
with html5lib as a browser would, and each pair that differs is counted by the kinds of
difference it shows:

    element only in ours / theirs     an element (by name) that one keeps and the other drops
    attribute only in ours / theirs   element@attribute kept by one only
    URL differs                       the same element and attribute with another URL (a base
                                      or a resolution of its own)
    style differs                     a style attribute both keep, with other declarations
    text differs                      what is left once markup is ignored
    executable in theirs / ours       what tests/html/executable_html.py calls executable

Prints one table of counts (each kind once per pair it occurs in, and the names behind it most
often), for docs/safe-html.md.

    scripts/compare-safehtml.py [--orvane build/tools/orvane] [--corpus ../shared/corpus] [--jobs N]
                                [--examples KIND]

With --examples it prints instead the file and both texts of every pair showing that kind.
"""

import argparse
import collections
import concurrent.futures
import csv
import json
import os
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(TOP, "tests", "html"))

try:
    import feedparser
    import html5lib
    import executable_html
except ImportError as missing:
    sys.exit("needs Debian's python3-feedparser and python3-html5lib (%s); run with /usr/bin/python3" % missing)

URL_ATTRIBUTES = executable_html.URL_ATTRIBUTES | {"srcset"}


def reading(text):
    """Elements, attributes with their values, and text of an HTML fragment, as html5lib reads it."""
    fragment = html5lib.parseFragment(text or "", container="div", namespaceHTMLElements=False)
    elements = collections.Counter()
    attributes = {}
    texts = []
    for element in fragment.iter():
        if not isinstance(element.tag, str):
            continue
        if element is not fragment:
            elements[element.tag] += 1
        for name, value in element.attrib.items():
            attributes.setdefault("%s@%s" % (element.tag, name.split("}")[-1]), []).append(value)
        texts.append(element.text or "")
        texts.append(element.tail or "")
    return elements, attributes, " ".join("".join(texts).split())


def differences(ours, theirs):
    """The kinds of difference between two sanitised texts, each with the names it concerns."""
    kinds = []
    our_elements, our_attributes, our_text = reading(ours)
    their_elements, their_attributes, their_text = reading(theirs)
    for name in sorted(set(our_elements) - set(their_elements)):
        kinds.append(("element only in ours", name))
    for name in sorted(set(their_elements) - set(our_elements)):
        kinds.append(("element only in theirs", name))
    for name in sorted(set(our_attributes) - set(their_attributes)):
        kinds.append(("attribute only in ours", name))
    for name in sorted(set(their_attributes) - set(our_attributes)):
        kinds.append(("attribute only in theirs", name))
    for name in sorted(set(our_attributes) & set(their_attributes)):
        if our_attributes[name] == their_attributes[name]:
            continue
        attribute = name.split("@")[1]
        if attribute in URL_ATTRIBUTES:
            kinds.append(("URL differs", name))
        elif attribute == "style":
            kinds.append(("style differs", name))
    if our_text != their_text:
        kinds.append(("text differs", ""))
    for finding in executable_html.findings(theirs or ""):
        kinds.append(("executable in theirs", finding.split(" ")[0] + " " + finding.split(" ")[1].split("=")[0]))
    for finding in executable_html.findings(ours or ""):
        kinds.append(("executable in ours", finding.split(" ")[0] + " " + finding.split(" ")[1].split("=")[0]))
    return kinds


def ours_for(orvane, path):
    try:
        done = subprocess.run([orvane, "show", "--safe-html", "--json", path], capture_output=True, timeout=120)
        return json.loads(done.stdout) if done.returncode == 0 and done.stdout else None
    except (subprocess.TimeoutExpired, ValueError):
        return None


def theirs_for(path):
    try:
        return feedparser.parse(path)
    except Exception:  # feedparser raises on some broken documents; that file is skipped
        return None


def compare_file(orvane, path):
    ours = ours_for(orvane, path)
    theirs = theirs_for(path)
    if not ours or not theirs or not theirs.entries:
        return None
    pairs = []
    for ours_item, their_entry in zip(ours.get("items", []), theirs.entries):
        their_summary = their_entry.get("summary")
        their_content = (their_entry.get("content") or [{}])[0].get("value")
        for our_value, their_value in ((ours_item.get("description"), their_summary),
                                       (ours_item.get("content"), their_content)):
            if our_value is None or their_value is None:
                continue
            pairs.append((differences(our_value, their_value), path, our_value, their_value))
    return pairs


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--orvane", default=os.path.join(TOP, "build", "tools", "orvane"))
    parser.add_argument("--corpus", default=os.path.join(TOP, "..", "shared", "corpus"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--examples", metavar="KIND")
    args = parser.parse_args()

    with open(os.path.join(args.corpus, "MANIFEST.tsv"), encoding="utf-8") as f:
        rows = [row for row in csv.DictReader(f, delimiter="\t") if row["well_formed"] == "yes"]
    paths = [os.path.join(args.corpus, row["path"]) for row in rows]

    pairs = 0
    differing = 0
    kinds = collections.Counter()
    names = collections.defaultdict(collections.Counter)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for result in pool.map(lambda path: compare_file(args.orvane, path), paths):
            for found, path, our_value, their_value in result or []:
                if args.examples:
                    if any(kind == args.examples for kind, _ in found):
                        print("%s\n  ours:   %r\n  theirs: %r" % (path, our_value[:400], their_value[:400]))
                    continue
                pairs += 1
                differing += bool(found)
                for kind in sorted({kind for kind, _ in found}):
                    kinds[kind] += 1
                for kind, name in found:
                    if name:
                        names[kind][name] += 1

    if args.examples:
        return 0
    print("%d files, %d texts compared, %d identical as html5lib reads them, %d differ" %
          (len(paths), pairs, pairs - differing, differing))
    print()
    print("| kind | texts | most often |")
    print("|---|---|---|")
    for kind, count in kinds.most_common():
        common = ", ".join("%s (%d)" % item for item in names[kind].most_common(6))
        print("| %s | %d | %s |" % (kind, count, common))
    return 0


if __name__ == "__main__":
    sys.exit(main())
