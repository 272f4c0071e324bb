#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The statistics import, written a second time from its contract alone and independently of the
program's code: what `rinkbook-cli import SOURCE POOL.dat --dry-run --format json` must print,
and the files a real run must leave (the pool pair and teams.pik).

Only the standard library. The CSV reader is written to the import's own rules rather than taken
from the csv module, whose quoting and line-end handling differ in details that matter here.

Used by check_import.py (the case table and the comparison against the built program); it can
also be run alone:
    python3 oracle.py SOURCE POOL.dat [--aliases FILE] [--appdir DIR] [--date TEXT]
which prints the object the dry run must print, or "unreadable: ..." with status 1.
"""
import json
import re
import sys
import unicodedata
from decimal import Decimal
from pathlib import Path


class Unreadable(Exception):
    """The source, the pool or the aliases cannot be read: the command fails with status 1."""


# ---- text ----------------------------------------------------------------------------------

# What "trimmed" removes: the characters of Unicode's White_Space property.
WHITE = ("\t\n\v\f\r \x85\xa0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008"
         "\u2009\u200a\u2028\u2029\u202f\u205f\u3000")
def is_blank(c):
    """What the name rules call a blank: TAB and every space separator of Unicode."""
    return c == "\t" or unicodedata.category(c) == "Zs"


def trim(text):
    return text.strip(WHITE)


# Windows-1252 with its five undefined bytes read as Latin-1.
_CP1252 = {0x80: "\u20ac", 0x82: "\u201a", 0x83: "\u0192", 0x84: "\u201e", 0x85: "\u2026",
           0x86: "\u2020", 0x87: "\u2021", 0x88: "\u02c6", 0x89: "\u2030", 0x8A: "\u0160",
           0x8B: "\u2039", 0x8C: "\u0152", 0x8E: "\u017d", 0x91: "\u2018", 0x92: "\u2019",
           0x93: "\u201c", 0x94: "\u201d", 0x95: "\u2022", 0x96: "\u2013", 0x97: "\u2014",
           0x98: "\u02dc", 0x99: "\u2122", 0x9A: "\u0161", 0x9B: "\u203a", 0x9C: "\u0153",
           0x9E: "\u017e", 0x9F: "\u0178"}


def decode_source(data):
    if data[:2] == b"\xff\xfe":
        text = data[2:].decode("utf-16-le")
    elif data[:2] == b"\xfe\xff":
        text = data[2:].decode("utf-16-be")
    else:
        try:
            text = data.decode("utf-8")
            if text.startswith("\ufeff"):
                text = text[1:]
        except UnicodeDecodeError:
            # The byte-order mark goes in either case: one bad byte further on leaves no
            # "\u00ef\u00bb\u00bf" before the first heading.
            body = data[3:] if data[:3] == b"\xef\xbb\xbf" else data
            text = "".join(_CP1252.get(b, chr(b)) for b in body)
    if "\x00" in text:
        raise Unreadable("a NUL character")
    return text


def upper_latin1(c):
    """The capital of one character when it is one character of Latin-1, else the character."""
    u = c.upper()
    return u if len(u) == 1 and ord(u) < 256 else c


def normalise(text):
    """The case, accent and blank rules, for source and pool names alike. Normalising again
    changes nothing."""
    # Every space separator of Unicode and TAB is a blank.
    text = "".join(" " if c == "\t" or unicodedata.category(c) == "Zs" else c for c in text)
    text = unicodedata.normalize("NFC", text).upper()
    kept = []
    for c in text:
        if ord(c) < 256:
            kept.append(c)
        else:
            # Combining marks are all outside Latin-1, so dropping what is still outside it after
            # the decomposition drops them too; a modifier letter decomposes to a small one.
            kept.extend(upper_latin1(d) for d in unicodedata.normalize("NFKD", c) if ord(d) < 256)
    text = "".join(kept)
    text = re.sub("[ \t\xa0]+", " ", text)
    text = re.sub(" ?, ?", ", ", text)
    text = trim(text)
    # Commas and blanks alone are no name.
    return "" if text.strip(", ") == "" else text


def last_first_single(raw):
    name = trim(raw)
    if "," in name:
        return name
    for k, c in enumerate(name):
        if is_blank(c):
            return name[k + 1:] + ", " + name[:k]
    return name


def last_first_split(first, last):
    first, last = trim(first), trim(last)
    if first and last:
        return last + ", " + first
    return first or last


def team_codes(text):
    return [c for c in re.split("[,/ \t\xa0]+", text.upper()) if c]


def is_total_code(code):
    return code == "TOT" or re.fullmatch("[0-9]+TM", code) is not None


def position_letter(text):
    return trim(text).upper()[:1]


class Row:
    def __init__(self, line, name, team_text, position, goals, assists, games):
        self.line = line
        self.name = name
        codes = team_codes(team_text)
        self.total = len(codes) == 1 and is_total_code(codes[0])
        self.current = "" if self.total or not codes else codes[-1]
        self.shown_team = codes[0] if self.total else self.current
        self.position = position_letter(position)
        self.goals, self.assists, self.games = goals, assists, games


# ---- CSV -----------------------------------------------------------------------------------

COLUMNS = {
    "name": ["player", "name", "player name", "skater"],
    "first": ["first name", "first"],
    "last": ["last name", "last"],
    "team": ["team", "tm", "teams"],
    "position": ["pos", "position"],
    "games": ["gp", "games", "games played"],
    "goals": ["g", "goals"],
    "assists": ["a", "assists"],
}


def physical_lines(text):
    """(start offset, text) of every line: CR LF, LF and CR each end one."""
    lines, start, i, n = [], 0, 0, len(text)
    while i < n:
        c = text[i]
        if c == "\r" or c == "\n":
            lines.append((start, text[start:i]))
            i += 2 if c == "\r" and i + 1 < n and text[i + 1] == "\n" else 1
            start = i
        else:
            i += 1
    if start < n:
        lines.append((start, text[start:]))
    return lines


def csv_records(text, start, line, delim):
    """[(line where the record starts, fields)] from offset start, which begins line `line`."""
    records, i, n = [], start, len(text)
    while i < n:
        at, fields = line, []
        while True:
            if i < n and text[i] == '"':
                i += 1
                buf = []
                while True:
                    if i >= n:
                        raise Unreadable("a quote still open at the end, from line %d" % at)
                    c = text[i]
                    if c == '"':
                        if i + 1 < n and text[i + 1] == '"':
                            buf.append('"')
                            i += 2
                            continue
                        i += 1
                        break
                    if c == "\r":
                        line += 1
                        if i + 1 < n and text[i + 1] == "\n":
                            buf.append("\r\n")
                            i += 2
                            continue
                    elif c == "\n":
                        line += 1
                    buf.append(c)
                    i += 1
                while i < n and text[i] not in (delim, "\r", "\n"):
                    buf.append(text[i])
                    i += 1
                fields.append("".join(buf))
            else:
                j = i
                while j < n and text[j] not in (delim, "\r", "\n"):
                    j += 1
                fields.append(text[i:j])
                i = j
            if i >= n:
                records.append((at, fields))
                return records
            if text[i] == delim:
                i += 1
                continue
            i += 2 if text[i] == "\r" and i + 1 < n and text[i + 1] == "\n" else 1
            line += 1
            records.append((at, fields))
            break
    return records


def csv_number(cell):
    text = cell.strip(" \t")
    if text == "":
        return 0
    if not all("0" <= c <= "9" for c in text):
        return None
    value = int(text)
    return value if value <= 32767 else None


def read_csv(text):
    lines = physical_lines(text)
    # "The first non-empty line": a line of nothing but blanks is taken for empty, as a name cell
    # of blanks is.
    header_at = next((k for k, (_, t) in enumerate(lines) if t.strip(" \t") != ""), None)
    if header_at is None:
        raise Unreadable("no header")
    start, header_text = lines[header_at]
    counts = {d: header_text.count(d) for d in (",", ";", "\t")}
    delim = max((",", ";", "\t"), key=lambda d: counts[d])  # max keeps the first of a tie
    records = csv_records(text, start, header_at + 1, delim)
    header = records[0][1]
    keys = [trim(h).lower() for h in header]

    def column(field):
        return next((k for k, h in enumerate(keys) if h in COLUMNS[field]), None)

    col = {f: column(f) for f in COLUMNS}
    for f in ("games", "goals", "assists"):
        if col[f] is None:
            raise Unreadable("no %s column" % f)
    split = col["name"] is None
    if split and (col["first"] is None or col["last"] is None):
        raise Unreadable("no name column")

    rows, refused, count = [], [], 0
    for line, cells in records[1:]:
        def cell(field):
            k = col[field]
            return cells[k] if k is not None and k < len(cells) else ""
        key_field = "last" if split else "name"
        if trim(cell(key_field)).lower() == trim(header[col[key_field]]).lower():
            continue
        if split:
            if trim(cell("first")) == "" and trim(cell("last")) == "":
                continue
            name = last_first_split(cell("first"), cell("last"))
        else:
            if trim(cell("name")) == "":
                continue
            name = last_first_single(cell("name"))
        count += 1
        numbers = [csv_number(cell(f)) for f in ("goals", "assists", "games")]
        name = normalise(name)
        if None in numbers or numbers[0] + numbers[1] > 32767 or name == "":
            refused.append(line)
            continue
        rows.append(Row(line, name, cell("team"), cell("position"), *numbers))
    return count, rows, refused


# ---- JSON ----------------------------------------------------------------------------------

def _no_constant(name):
    raise Unreadable("not JSON: " + name)


def json_text(obj, key):
    value = obj.get(key)
    if isinstance(value, dict):
        value = value.get("default")
    return value if isinstance(value, str) and trim(value) != "" else None


def json_number(obj, key):
    """Numbers are read exactly (Decimal): 1e400 is whole and too large, 1e-999 not whole."""
    value = obj.get(key)
    if isinstance(value, bool) or not isinstance(value, (int, Decimal)):
        return None
    if isinstance(value, Decimal) and (not value.is_finite() or value != value.to_integral_value()):
        return None
    value = int(value)
    # A count is never below zero, in JSON as in a CSV.
    return value if 0 <= value <= 32767 else None


def read_json(text):
    try:
        doc = json.loads(text, parse_constant=_no_constant, parse_float=Decimal)
    except ValueError as e:
        raise Unreadable("not JSON: %s" % e)
    if isinstance(doc, dict):
        if isinstance(doc.get("data"), list):
            doc = doc["data"]
        elif isinstance(doc.get("skaters"), list):
            doc = doc["skaters"]
    if not isinstance(doc, list):
        raise Unreadable("no array of players")
    rows, refused = [], []
    for place, obj in enumerate(doc, 1):
        if not isinstance(obj, dict):
            refused.append(place)
            continue
        full = json_text(obj, "skaterFullName")
        first, last = json_text(obj, "firstName"), json_text(obj, "lastName")
        if full is not None:
            name = last_first_single(full)
        elif first is not None or last is not None:
            name = last_first_split(first or "", last or "")
        else:
            refused.append(place)
            continue
        name = normalise(name)
        numbers = [json_number(obj, k) for k in ("goals", "assists", "gamesPlayed")]
        if None in numbers or not -32768 <= numbers[0] + numbers[1] <= 32767 or name == "":
            refused.append(place)
            continue
        team = next((t for t in (json_text(obj, k) for k in ("teamAbbrevs", "teamAbbrev", "team"))
                     if t is not None), "")
        rows.append(Row(place, name, team, json_text(obj, "positionCode") or "", *numbers))
    return len(doc), rows, refused


def read_source(data, is_json):
    text = decode_source(data)
    return read_json(text) if is_json else read_csv(text)


# ---- the program's field syntax and the pool ------------------------------------------------

def read_fields(data):
    """Fields one after another; a line end separates fields as a comma does."""
    fields, i, n = [], 0, len(data)
    while True:
        while i < n and data[i] in b" \t\r\n":
            i += 1
        if i >= n:
            return fields
        if data[i] == 0x22:
            j = data.find(b'"', i + 1)
            if j < 0:
                raise Unreadable("a quote never closed")
            fields.append(data[i + 1:j])
            i = j + 1
            while i < n and data[i] not in b",\r\n":
                i += 1
        else:
            j = i
            while j < n and data[j] not in b",\r\n":
                j += 1
            fields.append(data[i:j].rstrip(b" "))
            i = j
        if i < n and data[i] == 0x2C:
            i += 1


def record(fields):
    return b",".join(b'"' + f + b'"' if isinstance(f, bytes) else b"%d" % f
                     for f in fields) + b"\r\n"


def int_field(b):
    m = re.match(rb"\s*([-+]?\d+)", b)
    return int(m.group(1)) if m else 0


class Pool:
    def __init__(self, def_bytes, dat_bytes):
        h = read_fields(def_bytes)
        self.clients_n, self.per = int_field(h[0]), int_field(h[1])
        self.date = h[2] if len(h) > 2 else b""
        f = read_fields(dat_bytes)
        self.clients, self.picks, k = [], [], 0
        for _ in range(self.clients_n):
            self.clients.append({"name": f[k], "goals": int_field(f[k + 1]),
                                 "assists": int_field(f[k + 2]), "points": int_field(f[k + 3]),
                                 "prev": int_field(f[k + 4])})
            k += 5
            for _ in range(self.per):
                p = {"player": f[k], "team": f[k + 1], "position": f[k + 2],
                     "goals": int_field(f[k + 3]), "assists": int_field(f[k + 4]),
                     "games": int_field(f[k + 5]), "points": int_field(f[k + 6])}
                p["games"] = p["games"] or 1
                self.picks.append(p)
                k += 7

    def files(self):
        d = record([self.clients_n, self.per, self.date])
        out = b""
        for c, client in enumerate(self.clients):
            out += record([client["name"], client["goals"], client["assists"], client["points"],
                           client["prev"]])
            for p in self.picks[self.per * c:self.per * (c + 1)]:
                out += record([p["player"], p["team"], p["position"], p["goals"], p["assists"],
                               p["games"], p["points"]])
        return d, out

    def recompute(self):
        for c, client in enumerate(self.clients):
            totals = {"goals": 0, "assists": 0, "points": 0}
            for p in self.picks[self.per * c:self.per * (c + 1)]:
                for key in totals:
                    totals[key] += p[key]
                    if totals[key] > 32767 or totals[key] < -32768:
                        raise Unreadable("a client's total leaves 16 bits")
            client.update(totals)

    def rank(self):
        """Shell sort of the clients by points (gaps 1, 4, 13, ...), then P bubble passes over each
        client's picks, exactly as the ranking does it."""
        n, per = len(self.clients), self.per
        if n == 1:
            return
        clients, picks = self.clients, self.picks

        def exchange(j, m):
            clients[j - 1], clients[m - 1] = clients[m - 1], clients[j - 1]
            for k in range(per):
                a, b = per * (j - 1) + k, per * (m - 1) + k
                picks[a], picks[b] = picks[b], picks[a]

        h = 1
        while True:
            h = 3 * h + 1
            if h >= n:
                break
        while True:
            h = (h - 1) // 3
            if h < 1:
                break
            for i in range(h + 1, n + 1):
                j = i - h
                while True:
                    if not clients[j - 1]["points"] < clients[j + h - 1]["points"]:
                        break
                    exchange(j, j + h)
                    j -= h
                    if j <= 0:
                        break
        for c in range(n):
            for _ in range(per):
                for k in range(per * c, per * (c + 1) - 1):
                    if picks[k]["points"] < picks[k + 1]["points"]:
                        picks[k], picks[k + 1] = picks[k + 1], picks[k]


def read_aliases(data):
    fields = read_fields(data)
    aliases = {}
    for k in range(0, len(fields) - 1, 2):
        aliases[normalise(fields[k].decode("latin-1"))] = normalise(fields[k + 1].decode("latin-1"))
    return aliases


# ---- matching and applying ------------------------------------------------------------------

def pool_players(pool):
    players = {}
    for p in pool.picks:
        if p["player"] == b"":
            continue
        name = normalise(p["player"].decode("latin-1"))
        # A stored name of nothing but blanks (or of what no comparison keeps) is no player.
        if name and name not in players:
            players[name] = {"team": trim(p["team"].decode("latin-1")).upper(),
                             "position": position_letter(p["position"].decode("latin-1")),
                             "goals": p["goals"], "assists": p["assists"], "games": p["games"]}
    return players


def match(players, rows, aliases):
    matched, unmatched, ambiguous = [], [], []
    for name, pl in players.items():
        cands, how = [], None
        if name in aliases:
            cands, how = [r for r in rows if r.name == aliases[name]], "alias"
        if not cands:
            cands, how = [r for r in rows if r.name == name], "exact"
        if not cands:
            cands, how = [r for r in rows if r.name[:10] == name[:10]], "first ten"
        if not cands:
            unmatched.append(name)
            continue
        chosen, by = None, None
        if len(cands) == 1:
            chosen, by = cands[0], "only"
        else:
            totals = [r for r in cands if r.total]
            # A team or position that is not there equals none.
            team = [r for r in cands if pl["team"] and r.current == pl["team"]]
            both = [r for r in team if pl["position"] and r.position == pl["position"]]
            for found, label in ((totals, "total"), (team, "team"), (both, "position")):
                if len(found) == 1:
                    chosen, by = found[0], label
                    break
        if chosen is None:
            ambiguous.append({"player": name, "candidates": [
                "%s (%s)" % (r.name, r.shown_team) for r in cands]})
            continue
        if chosen.total:
            named = [r.current for r in cands if r is not chosen and r.current]
            team = named[-1] if named else ""
        else:
            team = chosen.current
        team = team[:3]
        decrease = (chosen.goals < pl["goals"] or chosen.assists < pl["assists"]
                    or max(chosen.games, 1) < pl["games"])
        matched.append({"player": name, "source": chosen.name, "team": team, "how": how,
                        "by": by, "goals": chosen.goals, "assists": chosen.assists,
                        "games": chosen.games, "decrease": decrease})
    return matched, unmatched, ambiguous


def expected(source_arg, data, is_json, pool, aliases):
    """The object the dry run prints (refused as line numbers)."""
    return expected_with_status(source_arg, data, is_json, pool, aliases)[0]


# The exit status of a run, dry or real, that has something to apply, and of one that has not:
# a source without one accepted row, or one no pool player matched, writes nothing.
APPLIES, NOTHING = 0, 3


def expected_with_status(source_arg, data, is_json, pool, aliases):
    """The object and the exit status of the run."""
    count, rows, refused = read_source(data, is_json)
    matched, unmatched, ambiguous = match(pool_players(pool), rows, aliases)
    result = {"source": source_arg, "rows": count, "refused": refused, "matched": matched,
              "unmatched": unmatched, "ambiguous": ambiguous, "applied": False}
    return result, (NOTHING if not rows or not matched else APPLIES)


def apply(pool, result, date, teams_bytes):
    """The real run: the pool pair and teams.pik it leaves. Raises Unreadable when the totals
    overflow (nothing is written then)."""
    for c in pool.clients:
        c["prev"] = c["points"]
    pool.date = date
    by_name = {m["player"]: m for m in result["matched"]}
    for p in pool.picks:
        if p["player"] == b"":
            continue
        m = by_name.get(normalise(p["player"].decode("latin-1")))
        if m is None:
            continue
        p.update(goals=m["goals"], assists=m["assists"], games=m["games"],
                 points=m["goals"] + m["assists"])
        if m["team"]:
            p["team"] = m["team"].encode("latin-1")
    pool.recompute()
    pool.rank()
    known = [f for f in read_fields(teams_bytes)]
    added = b""
    for m in result["matched"]:
        code = m["team"].encode("latin-1")
        if code and code not in known:
            known.append(code)
            added += b'"' + code + b'"\r\n'
    return pool.files(), teams_bytes + added


def main(argv):
    args = argv[1:]

    def option(name, default=None):
        if name in args:
            k = args.index(name)
            value = args[k + 1]
            del args[k:k + 2]
            return value
        return default
    appdir = option("--appdir", ".")
    aliases_path = option("--aliases", str(Path(appdir) / "aliases.txt"))
    source, pool_path = args
    pool_path = Path(pool_path)
    try:
        pool = Pool(pool_path.with_suffix(".def").read_bytes(), pool_path.read_bytes())
        aliases = read_aliases(Path(aliases_path).read_bytes()) if Path(aliases_path).exists() else {}
        result, status = expected_with_status(source, Path(source).read_bytes(),
                                              source.lower().endswith(".json"), pool, aliases)
    except Unreadable as e:
        print("unreadable:", e)
        return 1
    print(json.dumps(result, indent=1, ensure_ascii=False))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
