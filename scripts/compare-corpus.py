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

    scripts/compare-corpus.py [--orvane build/tools/orvane] [--corpus ../shared/corpus] [--jobs N]
                            [--field FIELD] [--class CLASS] [--summary] [--lenient]

With --lenient it compares instead the files the manifest marks as not well-formed: how many
strict reading refuses, how many the tool's lenient reading reads, grouped by the class of
breakage its repairs name, and how the fields of the repaired files agree with the peer's.
"""

import argparse
import collections
import concurrent.futures
import csv
import html
import html.parser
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
SPACE = re.compile(r"\s+")


CDATA = re.compile(r"<!\[CDATA\[(.*?)\]\]>", re.S)


class _TextOf(html.parser.HTMLParser):
    """The character data of an HTML fragment; a line break counts as white space."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []

    def handle_starttag(self, tag, attrs):
        if tag == "br":
            self.parts.append(" ")

    def handle_data(self, data):
        self.parts.append(data)


def _strip(value):
    value = CDATA.sub(lambda m: m.group(1), value)
    parser = _TextOf()
    parser.feed(value)
    parser.close()
    return "".join(parser.parts)


def text(value):
    """What is left of a text when its presentation is taken away."""
    if value is None:
        return ""
    # Twice: markup escaped once shows as markup after the first pass.
    value = _strip(_strip(value))
    return SPACE.sub(" ", value).strip()


def run_orvane(orvane, path, strict=True):
    """The tool's JSON for path, read strictly or as the tool reads by default (leniently)."""
    command = [orvane, "show", "--json"] + (["--strict"] if strict else []) + [path]
    try:
        proc = subprocess.run(command, capture_output=True, timeout=60)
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


class Context:
    """What a classification may look at besides the two values."""

    def __init__(self, path, family, ours, peer, item=None, entry=None, corpus=""):
        self.path, self.family, self.ours, self.peer = path, family, ours, peer
        self.item, self.entry = item or {}, entry or {}
        self.corpus = corpus
        self._raw = None

    @property
    def raw(self):
        """The file's text, entities resolved, for telling whether a value stands in it."""
        if self._raw is None:
            with open(os.path.join(self.corpus, self.path), "rb") as f:
                self._raw = SPACE.sub(" ", html.unescape(f.read().decode("utf-8", "replace")))
        return self._raw

    def stands_in_file(self, value):
        return bool(value) and SPACE.sub(" ", value) in self.raw

    def in_prefixed_element(self, value):
        """Whether the value is the text of an element written with a namespace prefix (dc:title)."""
        return bool(value) and re.search(r"<\w+:\w+[^>]*>\s*" + re.escape(SPACE.sub(" ", value)[:40]),
                                         self.raw) is not None


ATOM = ("atom10", "atom03")

# The classes of intended difference; docs/conformance.md explains each with an example.
CLASSES = {
    "no-known-family": "NoParserAccepted: RSS 1.1, CDF, Atom drafts and made-up namespaces, wrong roots",
    "invalid-document": "InvalidDocument: rss without channel, RDF without channel, Atom entry documents, "
                        "Atom 0.3 namespace without version 0.3",
    "hash-id": "an item without identifier gets hash: and a digest",
    "date-fallback": "published and updated stand in for each other; the peer's record has no alias",
    "noon-rule": "a date without a time of day is noon UTC",
    "date-notation-refused": "a date notation the library does not read (invalid fields, ISO 8601 with only "
                             "year or month, spaces inside, ...)",
    "first-element-wins": "of repeated or alternative elements the library reads the first it names; the peer "
                          "the last or another one",
    "link-from-id": "the peer takes an Atom id or RSS guid as link where there is no link",
    "relative-link-resolved": "a link without a scheme is resolved against the nearest xml:base, the RSS "
                              "channel link or the document's URL (here its file: URL); the peer keeps it",
    "authors-beyond-own": "Atom authors include contributors and the source's or feed's authors",
    "element-not-read": "an element the model does not read (dc:title, dc:subject, itunes:*, media:*, "
                        "namespaced RSS, Atom id as link, ...)",
    "atom-text-type": "an Atom 1.0 text construct of a binary type is read as text (the peer decodes base64); "
                      "decoded Atom 0.3 base64 text holding escaped markup, which the peer reads as HTML",
    "empty-value-kept": "an element present but empty is handed out (empty category term, link without href)",
    "peer-records-no-enclosures": "the peer's records hold no enclosure for any file",
    "html-sanitising": "the peer sanitises HTML; the library hands it out unchanged",
    "peer-nested-entry": "the peer counts entries and items nested inside others (Atom source, FeedSync)",
    "external-dtd-entity": "an entity only an external DTD declares (RSS 0.91) stays unread: nothing is fetched",
    "nested-markup-text": "the text of an element with child elements includes theirs",
    "url-normalised": "URLs pass through QUrl, which writes hosts in lower case",
    "peer-text-repair": "the peer repairs text (windows-1252 in C1 controls, double-encoded UTF-8, its own "
                        "encoding guess, de-duplicated tags, e-mail parsing)",
}


def classify(field, ours, peer, c):
    """Names the class of intended difference a disagreement falls in, or 'unexplained'."""
    if field == "feed.parsed":
        # Only files xmllint calls well-formed are compared, so MalformedXml needs looking at.
        return {"NoParserAccepted": "no-known-family",
                "InvalidDocument": "invalid-document"}.get(ours, "unexplained")
    if "/sanitize/" in c.path and field in ("feed.title", "feed.description", "item.title", "item.categories"):
        return "html-sanitising"
    if field == "item.count":
        return "element-not-read" if ours == 0 else "peer-nested-entry"
    if field == "item.enclosures":
        if ours and all(not url for url in ours) and not peer:
            return "empty-value-kept"
        return "peer-records-no-enclosures"
    if field == "item.id":
        if str(ours).startswith("hash:"):
            return "element-not-read" if c.stands_in_file(peer) else "hash-id"
        if ours and c.stands_in_file(ours) and (empty(peer) or c.stands_in_file(peer)):
            return "first-element-wins"
    if field in ("item.published", "item.updated"):
        other = "datePublishedUnix" if field == "item.updated" else "dateUpdatedUnix"
        if ours is not None and peer is not None:
            if (ours - peer) % 86400 == 43200:
                return "noon-rule"
            # Hours apart is a zone read wrongly, never a choice between elements.
            if abs(ours - peer) <= 14 * 3600 and (ours - peer) % 1800 == 0:
                return "unexplained"
        peer_other = c.entry.get("updated" if field == "item.published" else "published")
        if ours is not None and ours == c.item.get(other) and (peer is None or ours == peer_other):
            return "date-fallback"
        if ours is None and peer is not None:
            if "dcterms" in c.raw or "/psc/" in c.path:
                return "element-not-read"
            return "date-notation-refused"
        if ours is not None and peer is not None:
            return "first-element-wins"
    if field in ("item.link", "feed.link"):
        if empty(ours) and not empty(peer):
            ids = (c.entry.get("id"), c.peer.get("feed_id"))
            if peer in ids:
                return "link-from-id"
            return "element-not-read"
        if ours and peer and urllib.parse.urlsplit(ours).scheme and not urllib.parse.urlsplit(peer.strip()).scheme:
            return "relative-link-resolved"
        if ours and peer and ours.lower() == peer.lower():
            return "url-normalised"
        if ours and c.stands_in_file(ours):
            return "first-element-wins"
    if field in ("item.author_name", "item.author_email"):
        if c.family in ATOM and not empty(ours) and empty(peer):
            return "authors-beyond-own"
        if empty(ours) and not empty(peer):
            return "element-not-read"
        if ours and peer and c.stands_in_file(ours):
            return "first-element-wins" if c.stands_in_file(peer) else "peer-text-repair"
        if ours and empty(peer) and c.stands_in_file(ours):
            return "peer-text-repair"
    if field == "item.categories":
        if ours and all(not t for t in ours) and not peer:
            return "empty-value-kept"
        if not ours and peer:
            return "element-not-read"
        if len(ours) == len(peer) and all(a.startswith(b) for a, b in zip(ours, peer)):
            return "nested-markup-text"
        if set(ours) >= set(peer):
            return "peer-text-repair"
        if set(peer) > set(ours):
            return "element-not-read"
    if field in ("feed.title", "feed.description", "item.title"):
        if ours and peer and "//DTD RSS 0.91//" in c.raw and len(ours) < len(peer):
            return "external-dtd-entity"
        if ours and peer and re.search(r"""encoding=["'](?!utf-8)""", c.raw[:300], re.I):
            return "peer-text-repair"
        if c.family in ATOM and c.entry and c.entry.get("title") is None and c.item.get("title"):
            return "peer-nested-entry"
        if empty(ours) and c.in_prefixed_element(peer):
            return "element-not-read"
        if c.family in ATOM and (re.search(r"""type=["'](text/html|application/xhtml\+xml|text/plain|)["']""", c.raw)
                                 or "base64" in c.raw):
            return "atom-text-type"
        if empty(ours) and not empty(peer):
            return "element-not-read"
        if ours and peer and c.stands_in_file(ours):
            return "first-element-wins" if c.stands_in_file(peer) else "peer-text-repair"
    return "unexplained"


def compare(path, ours, peer):
    """Yields (field, agree, ours, peer, item index, our item, peer entry) for every compared value."""
    if "error" in ours:
        peer_found = bool(peer.get("version"))
        yield "feed.parsed", not peer_found, ours["error"], peer.get("version"), None, None, None
        return
    yield "feed.parsed", True, "feed", peer.get("version"), None, None, None
    pairs = [
        ("feed.title", text(ours.get("title")), text(peer.get("feed_title"))),
        ("feed.link", ours.get("link") or "", peer.get("feed_link") or ""),
        ("feed.description", text(ours.get("description")), text(peer.get("feed_subtitle"))),
    ]
    for field, a, b in pairs:
        if not (empty(a) and empty(b)):
            yield field, a == b, a, b, None, None, None
    items = ours.get("items") or []
    entries = peer.get("entries") or []
    yield "item.count", len(items) == len(entries), len(items), len(entries), None, None, None
    for index, (item, entry) in enumerate(zip(items, entries)):
        a, b = ours_item(item), peer_item(entry)
        for field in FIELDS[5:]:
            if empty(a[field]) and empty(b[field]):
                continue
            yield field, a[field] == b[field], a[field], b[field], index, item, entry


# The class of breakage a repair line names, most telling first.
BREAKAGE = [
    ("undeclared entit", "undeclared HTML entities"),
    ("unknown entit", "unknown entities"),
    ("unknown encoding", "unknown encoding"),
    ("invalid UTF-8", "invalid UTF-8"),
    ("valid only as UTF-8", "wrongly declared encoding"),
    ("holds bytes beyond it", "wrongly declared encoding"),
    ("invalid UTF-16", "invalid bytes of the encoding"),
    ("invalid UTF-32", "invalid bytes of the encoding"),
    ("partial UTF-", "invalid bytes of the encoding"),
    ("bytes invalid in", "invalid bytes of the encoding"),
    ("white space before the XML declaration", "white space before the declaration"),
    ("text before the document", "text before the document"),
    ("content after the document element", "content after the document"),
    ("without quotes", "sloppy attributes"),
    ("without a value", "sloppy attributes"),
    ("attributes given twice", "sloppy attributes"),
    ("stray characters in tags", "sloppy attributes"),
    ("end tags in another case", "end tag in another case"),
    ("CDATA section left open", "CDATA section left open"),
    ("characters XML forbids", "forbidden characters"),
    ('"&"', "bare &"),
    ('"<"', "bare <"),
    ("XML declaration", "misplaced XML declaration"),
    ("elements left open", "unclosed or mismatched elements"),
    ("end tags without", "unclosed or mismatched elements"),
    ("end tags cut short", "truncated document"),
    ("tags cut short", "unclosed or mismatched elements"),
    ("without white space before them", "sloppy attributes"),
    ("tag cut off", "truncated document"),
]


def breakage_of(repairs):
    for needle, name in BREAKAGE:
        if any(needle in line for line in repairs):
            return name
    return "other"


def lenient_report(args, manifest, peers):
    paths = sorted(p for p, row in manifest.items() if row["well_formed"] == "no" and p in peers)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        strict = dict(zip(paths, pool.map(lambda p: run_orvane(args.orvane, os.path.join(args.corpus, p)), paths)))
        lenient = dict(zip(paths, pool.map(lambda p: run_orvane(args.orvane, os.path.join(args.corpus, p), strict=False),
                                           paths)))
    refused = [p for p in paths if strict[p].get("error") == "MalformedXml"]
    per_class = collections.defaultdict(lambda: [0, 0])
    totals = collections.defaultdict(lambda: [0, 0])
    for path in refused:
        result = lenient[path]
        read = "error" not in result
        klass = breakage_of(result.get("repairs") or []) if read else "not read"
        per_class[klass][0] += read
        per_class[klass][1] += 1
        if not read:
            continue
        for field, agree, *_ in compare(path, result, peers[path]):
            totals[field][0] += agree
            totals[field][1] += 1
    read = sum(1 for p in refused if "error" not in lenient[p])
    print("%d files not well-formed with a peer reading; %d refused strictly (MalformedXml); %d of those read leniently"
          % (len(paths), len(refused), read))
    print()
    print("%-34s %6s %6s" % ("class of breakage", "read", "of"))
    for klass, (ok, total) in sorted(per_class.items(), key=lambda kv: -kv[1][1]):
        print("%-34s %6d %6d" % (klass, ok, total))
    print()
    print("fields of the files read leniently, against the peer:")
    print("%-18s %7s %7s %7s" % ("field", "agree", "of", "%"))
    for field in FIELDS:
        agree, total = totals[field]
        print("%-18s %7d %7d %6.1f%%" % (field, agree, total, 100.0 * agree / total if total else 100.0))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--orvane", default=os.path.join(TOP, "build", "tools", "orvane"))
    parser.add_argument("--corpus", default=os.path.join(TOP, "..", "shared", "corpus"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--field", help="list only the disagreements of this field")
    parser.add_argument("--class", dest="klass", help="list only the disagreements of this class")
    parser.add_argument("--summary", action="store_true", help="print the figures only")
    parser.add_argument("--lenient", action="store_true",
                        help="compare the files that are not well-formed, as lenient reading reads them")
    args = parser.parse_args()

    with open(os.path.join(args.corpus, "MANIFEST.tsv"), encoding="utf-8") as f:
        manifest = {row["path"]: row for row in csv.DictReader(f, delimiter="\t")}
    peers = {}
    with open(os.path.join(args.corpus, "feedparser-expectations.jsonl"), encoding="utf-8") as f:
        for line in f:
            record = json.loads(line)
            peers[record["path"]] = record
    if args.lenient:
        return lenient_report(args, manifest, peers)
    paths = sorted(p for p, row in manifest.items() if row["well_formed"] == "yes" and p in peers)

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = dict(zip(paths, pool.map(lambda p: run_orvane(args.orvane, os.path.join(args.corpus, p)), paths)))

    totals = collections.defaultdict(lambda: [0, 0])
    by_family = collections.defaultdict(lambda: [0, 0])
    classes = collections.Counter()
    disagreements = []
    for path in paths:
        family = manifest[path]["family"]
        for field, agree, a, b, index, item, entry in compare(path, results[path], peers[path]):
            totals[field][0] += agree
            totals[field][1] += 1
            by_family[(family, field)][0] += agree
            by_family[(family, field)][1] += 1
            if not agree:
                context = Context(path, family, results[path], peers[path], item, entry, args.corpus)
                klass = classify(field, a, b, context)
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
        print("  %-28s %6d  %s" % (klass, count, CLASSES.get(klass, "to be looked at")))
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
