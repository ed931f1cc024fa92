#!/usr/bin/env python3
"""Reads HTML texts, one JSON string a line on standard input, as a browser reads what is put
inside a div (html5lib), and prints whatever in them could run, load a style sheet, frame a page
or submit a form: the rule of tests/support/executablehtml.h. Exits 0 when nothing was found, 1
when something was, and 77 when html5lib is not installed (Debian python3-html5lib)."""
import json
import sys

try:
    import html5lib
except ImportError:
    sys.exit(77)

FORBIDDEN = {"script", "style", "iframe", "frame", "frameset", "object", "embed", "applet", "form", "input",
             "button", "select", "textarea", "meta", "link", "base", "template", "noscript", "svg", "math",
             "portal"}
URL_ATTRIBUTES = {"href", "src", "poster", "cite", "action", "background", "longdesc", "formaction", "data",
                  "lowsrc", "dynsrc", "codebase", "ping"}
STYLE_DANGERS = ("url(", "expression(", "@import", "javascript:", "behavior", "binding", "\\", "/*", "image-set(")


def read_as_browser(url):
    return "".join(c for c in url if ord(c) > 0x20).lower()


def executable_url(url, image):
    read = read_as_browser(url)
    if read.startswith(("javascript:", "vbscript:", "livescript:")):
        return True
    if read.startswith("data:"):
        kind = read[5:].split(",", 1)[0].split(";", 1)[0]
        return not image or not kind.startswith("image/") or "svg" in kind
    return False


def srcset_urls(srcset):
    urls, i, n = [], 0, len(srcset)
    while i < n:
        while i < n and (ord(srcset[i]) <= 0x20 or srcset[i] == ","):
            i += 1
        start = i
        while i < n and ord(srcset[i]) > 0x20:
            i += 1
        url = srcset[start:i]
        descriptors = not url.endswith(",")
        url = url.rstrip(",")
        if url:
            urls.append(url)
        if descriptors:
            depth = 0
            while i < n and (depth > 0 or srcset[i] != ","):
                depth += 1 if srcset[i] == "(" else (-1 if srcset[i] == ")" and depth else 0)
                i += 1
    return urls


def findings(text):
    found = []
    fragment = html5lib.parseFragment(text, container="div", namespaceHTMLElements=False)
    for element in fragment.iter():
        if not isinstance(element.tag, str):
            continue  # a comment
        name = element.tag
        if name.startswith("{") or name.lower() in FORBIDDEN:
            found.append("element " + name)
        for attribute, value in element.attrib.items():
            plain = attribute.split("}")[-1].lower()
            if plain.startswith("on") or plain == "srcdoc":
                found.append("attribute " + plain)
            elif plain in URL_ATTRIBUTES or attribute.startswith("{http://www.w3.org/1999/xlink}"):
                if executable_url(value, name == "img" and plain == "src"):
                    found.append("URL %s=%s" % (plain, value))
            elif plain == "srcset":
                found += ["URL srcset=" + value for url in srcset_urls(value) if executable_url(url, False)]
            elif plain == "style":
                style = read_as_browser(value)
                found += ["style " + value for danger in STYLE_DANGERS if danger in style]
    return found


def main():
    status = 0
    for line in sys.stdin:
        if not line.strip():
            continue
        text = json.loads(line)
        for finding in findings(text):
            print("%s in %s" % (finding, json.dumps(text)))
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
