#!/usr/bin/env python3
"""Fails when an #include points the wrong way between the library's layers.

The library is built in layers (docs/architecture.md). A file may include files of its own layer
and of the layers below it, never one above; layers on one row are peers and include nothing of
one another. Every file of src/ and include/Orvane/ belongs to a layer, so a new folder or public
header must be placed in the table below before the check passes. The command-line tool, the QML
module and the examples are clients: besides their own files they include installed headers only. The table of layers in
docs/architecture.md must name the source folders in the order of this one.

Usage: scripts/check-layers.py [SOURCE_DIR]     check the tree (default: this script's tree)
       scripts/check-layers.py --self-test      show that the check finds a wrong include
"""
import os
import re
import sys
import tempfile

# The layers, lowest first. A layer may include the layers of earlier rows.
LAYERS = [
    ["codecs"],
    ["core"],
    ["dates"],
    ["model"],
    ["text", "html"],
    ["rss2", "atom", "rdf", "jsonfeed", "opml"],
    ["mapper", "writers"],
    ["root"],
    ["loading", "itemmodels"],
    ["network"],
    ["umbrella"],
    ["tool", "qml", "examples"],
]

# The files of each layer: folders (ending in "/") and single files, relative to the top of the
# tree. The longest matching entry decides.
MEMBERS = {
    "codecs": ["src/codecs/"],
    "core": ["src/core/"] + ["include/Orvane/" + h for h in (
        "orvane_global.h", "abstractparser.h", "constants.h", "documentsource.h",
        "documentvisitor.h", "elementwrapper.h", "mapper.h", "parseoptions.h", "parsercollection.h",
        "parsercollectionimpl.h", "specificdocument.h", "specificitem.h", "specificitemvisitor.h")],
    "dates": ["src/dates/", "include/Orvane/datetools.h"],
    "model": ["src/model/", "src/extensions/"] + ["include/Orvane/" + h for h in (
        "category.h", "enclosure.h", "feed.h", "image.h", "item.h", "mediacontent.h", "person.h", "personimpl.h",
        "podcast.h", "threading.h")],
    "text": ["src/text/", "include/Orvane/texttools.h"],
    "html": ["src/html/", "include/Orvane/safehtml.h"],
    "rss2": ["src/rss2/", "include/Orvane/rss2/"],
    "atom": ["src/atom/", "include/Orvane/atom/"],
    "rdf": ["src/rdf/", "include/Orvane/rdf/"],
    "jsonfeed": ["src/jsonfeed/", "include/Orvane/jsonfeed/"],
    "opml": ["src/opml/", "include/Orvane/opml.h"],
    "mapper": ["src/mapper/"],
    "writers": ["src/writers/"] + ["include/Orvane/" + h for h in (
        "feedwriter.h", "mutablecategory.h", "mutableenclosure.h", "mutablefeed.h", "mutableimage.h",
        "mutableitem.h")],
    "root": ["src/builtinformats.cpp"],
    "loading": ["src/loading/"] + ["include/Orvane/" + h for h in (
        "dataretriever.h", "feedlinks.h", "loader.h", "newfeedurl.h", "pollinghint.h")],
    "itemmodels": ["src/itemmodels/", "include/Orvane/feedmodel.h", "include/Orvane/subscriptionmodel.h"],
    "network": ["src/network/", "include/Orvane/network/"],
    "umbrella": ["include/Orvane/orvane.h"],
    "tool": ["tools/"],
    "qml": ["qml/"],
    "examples": ["examples/"],
}

# Layers that reach the library only through its installed headers.
PUBLIC_ONLY = {"tool", "qml", "examples"}

CHECKED = ["src", "include/Orvane", "tools", "qml", "examples"]
# Written by the build (CMake's export headers, moc's output), so absent from the tree.
GENERATED = {"orvane_export.h", "orvane_network_export.h"}
GENERATED_SUFFIXES = (".moc",)
SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def rank_of(layer):
    for rank, row in enumerate(LAYERS):
        if layer in row:
            return rank
    raise KeyError(layer)


def layer_of(path):
    best, best_length = None, -1
    for layer, entries in MEMBERS.items():
        for entry in entries:
            matches = path.startswith(entry) if entry.endswith("/") else path == entry
            if matches and len(entry) > best_length:
                best, best_length = layer, len(entry)
    return best


def resolve(top, including, kind, name):
    """The included file relative to top, None for a file outside the tree (Qt, expat)."""
    candidates = []
    if kind == '"':
        candidates += [os.path.join(os.path.dirname(including), name), os.path.join("src", name)]
    candidates.append(os.path.join("include", name))
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(top, candidate)):
            return candidate
    return None


def source_files(top):
    for folder in CHECKED:
        for directory, _, names in os.walk(os.path.join(top, folder)):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), top)


def problems(top):
    found = []
    for path in source_files(top):
        layer = layer_of(path)
        if layer is None:
            found.append(f"{path}: belongs to no layer; place it in scripts/check-layers.py")
            continue
        with open(os.path.join(top, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, name = match.groups()
                target = resolve(top, path, kind, name)
                if target is None:
                    generated = os.path.basename(name) in GENERATED or name.endswith(GENERATED_SUFFIXES)
                    if kind == '"' and not generated:
                        found.append(f"{path}:{number}: {name} is not in the tree")
                    continue
                found += wrong_way(path, number, layer, target)
    return found + undocumented(top)


def source_folders_in_order():
    """The entries under src/ of MEMBERS, lowest layer first, each row in its order."""
    return [entry for row in LAYERS for layer in row for entry in MEMBERS[layer] if entry.startswith("src/")]


def documented_order(top):
    """The src/ paths of the folder column of the layer table in docs/architecture.md, or None
    when there is no such document."""
    path = os.path.join(top, "docs", "architecture.md")
    if not os.path.isfile(path):
        return None
    folders, inside = [], False
    with open(path, encoding="utf-8") as document:
        for line in document:
            if line.startswith("| layer | folder |"):
                inside = True
            elif inside and not line.startswith("|"):
                break
            elif inside and not line.startswith("|---"):
                folders += re.findall(r"`(src/[^`]*)`", line.split("|")[2])
    return folders


def undocumented(top):
    documented = documented_order(top)
    if documented is None or documented == source_folders_in_order():
        return []
    return ["docs/architecture.md: the layer table names " + ", ".join(documented)
            + "; scripts/check-layers.py has " + ", ".join(source_folders_in_order())]


def wrong_way(path, number, layer, target):
    target_layer = layer_of(target)
    if target_layer == layer:
        return []
    if layer in PUBLIC_ONLY and not target.startswith("include/"):
        return [f"{path}:{number}: the {layer} layer includes the private {target}"]
    if target_layer is None or rank_of(target_layer) < rank_of(layer):
        return []
    relation = "its peer" if rank_of(target_layer) == rank_of(layer) else "the layer above,"
    return [f"{path}:{number}: {layer} includes {relation} {target_layer} ({target})"]


def self_test():
    """A tree with one include that points up must fail, and the same tree without it pass."""
    with tempfile.TemporaryDirectory() as top:
        files = {
            "src/core/frame.cpp": '#include <Orvane/documentsource.h>\n#include "../rss2/parser_p.h"\n',
            "src/rss2/parser_p.h": '#include "../core/frame_p.h"\n',
            "src/rss2/item.cpp": '#include "../atom/entry_p.h"\n',
            "src/atom/entry_p.h": "",
            "src/core/frame_p.h": "",
            "include/Orvane/documentsource.h": '#include "orvane_global.h"\n#include "orvane_export.h"\n',
            "include/Orvane/orvane_global.h": "",
            "tools/main.cpp": '#include <Orvane/documentsource.h>\n#include "../src/core/frame_p.h"\n',
            "src/widgets/widget.cpp": "",
            "docs/architecture.md": "| layer | folder |\n|---|---|\n| core | `src/core/` |\n| codecs | `src/codecs/` |\n",
        }
        for name, text in files.items():
            os.makedirs(os.path.join(top, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(top, name), "w") as out:
                out.write(text)
        expected = [
            "src/core/frame.cpp:2: core includes the layer above, rss2 (src/rss2/parser_p.h)",
            "src/rss2/item.cpp:1: rss2 includes its peer atom (src/atom/entry_p.h)",
            "src/widgets/widget.cpp: belongs to no layer; place it in scripts/check-layers.py",
            "tools/main.cpp:2: the tool layer includes the private src/core/frame_p.h",
            "docs/architecture.md: the layer table names src/core/, src/codecs/; scripts/check-layers.py has "
            + ", ".join(source_folders_in_order()),
        ]
        found = problems(top)
        if sorted(found) != sorted(expected):
            print("self-test: expected", *expected, "found", *found, sep="\n  ")
            return 1
        corrected = {
            "src/core/frame.cpp": '#include <Orvane/documentsource.h>\n#include "frame_p.h"\n',
            "src/rss2/item.cpp": '#include "parser_p.h"\n#include <Orvane/documentsource.h>\n',
            "tools/main.cpp": '#include <Orvane/documentsource.h>\n#include "main.h"\n',
            "tools/main.h": "",
            "docs/architecture.md": "| layer | folder |\n|---|---|\n"
            + "".join(f"| x | `{folder}` |\n" for folder in source_folders_in_order()),
        }
        for name, text in corrected.items():
            with open(os.path.join(top, name), "w") as out:
                out.write(text)
        os.remove(os.path.join(top, "src/widgets/widget.cpp"))
        found = problems(top)
        if found:
            print("self-test: the corrected tree still fails:", *found, sep="\n  ")
            return 1
    print("self-test: wrong includes found, a clean tree passes")
    return 0


def main(arguments):
    if arguments == ["--self-test"]:
        return self_test()
    top = arguments[0] if arguments else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = problems(top)
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} problem(s) with the layers; see docs/architecture.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
