#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a web page as a browser's parser does (html5lib, strict: any parse error fails) and prints
what the tests check, as JSON: the cell texts of every table with an id or class, the <details>
blocks, the text of h1, and every address the page would fetch.

    html_tables.py PAGE.html
"""
import json
import sys

import html5lib

NS = "{http://www.w3.org/1999/xhtml}"


def text(element):
    return "".join(element.itertext())


def rows(table):
    out = []
    for section in table:
        if section.tag not in (NS + "thead", NS + "tbody", NS + "tfoot"):
            continue
        for tr in section.findall(NS + "tr"):
            cells = [text(c) for c in tr if c.tag in (NS + "td", NS + "th")]
            out.append({"section": section.tag[len(NS):], "cells": cells,
                        "kinds": [c.tag[len(NS):] for c in tr]})
    return out


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=True)
    try:
        doc = parser.parse(data, transport_encoding="utf-8")
    except Exception as e:  # a parse error: the page is not valid HTML
        print(json.dumps({"error": str(e), "errors": [str(x) for x in parser.errors]}))
        return
    out = {"tables": {}, "picks": [], "details": [], "fetches": [], "elements": []}
    for el in doc.iter():
        if not isinstance(el.tag, str):
            continue
        tag = el.tag[len(NS):] if el.tag.startswith(NS) else el.tag
        out["elements"].append(tag)
        for attr in ("src", "href", "srcset", "data", "action", "poster"):
            value = el.get(attr)
            if value is not None and not value.startswith("data:") and not value.startswith("#"):
                out["fetches"].append(value)
        if tag == "table" and el.get("id"):
            out["tables"][el.get("id")] = rows(el)
        if tag == "details":
            summary = el.find(NS + "summary")
            table = el.find(".//" + NS + "table")
            out["details"].append({"summary": text(summary) if summary is not None else None,
                                   "open": el.get("open") is not None,
                                   "rows": rows(table) if table is not None else []})
        if tag == "h1":
            out["h1"] = text(el)
        if tag == "title":
            out["title"] = text(el)
        if tag == "meta" and el.get("name") == "viewport":
            out["viewport"] = el.get("content")
        if tag == "meta" and el.get("charset"):
            out["charset"] = el.get("charset")
        if tag == "style":
            out["style"] = text(el)
    print(json.dumps(out))


if __name__ == "__main__":
    main()
