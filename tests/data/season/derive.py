#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Derives the fixtures of the season test (tests/test_season.cpp) from its inputs, by the rules
of the program's file formats, written here a second time and independently of the program's code:
nothing here is copied from the program's output.

Inputs: the shipped sample data (data/CBSstats.txt, data/teams.pik) and the organiser's choices of
the season, which must stay in step with the constants of test_season.cpp (CHOICES below).

Outputs, in this folder:
  page1.txt            the page the first download serves: the page text of data/CBSstats.txt
  page2.txt            a later page: more games and points, some players traded, some gone
  parsed1.txt parspik1.txt      what parsing page 1 leaves (parspik against the shipped picks)
  pickfile.pik         the picks file that the 98 choices in the builder leave
  west_new.dat/.def    the pool of four clients
  west_append.dat/.def the pool after two clients are appended
  parsed2.txt parspik2.txt      what parsing page 2 leaves (against the season's picks file)
  west_manual.dat/.def the pool after the manual update
  west_internet.dat/.def        after the internet update
  west_edited.dat/.def after the Edit Player panel fixed one player
  report_lines.txt     the lines, in order, that the players' grid ([grid]) and each printed
                       report must show (pdftotext -raw, blanks collapsed): the clients' report
                       [client] and [pick], the clients-only report [client], the players' report
                       [player]; and the player the editor fixes ([edit] name goals assists games)

Run: python3 tests/data/season/derive.py   (deterministic; rewrites the outputs)
"""
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent
DATA = HERE.parent.parent.parent / "data"

# The organiser's choices (the same as in test_season.cpp).
BUILDER_STEP = 6            # the builder takes every sixth entry of its list, from the first
TODAY = (1998, 3, 15)       # the test's fixed clock
NEW_CLIENTS = [("west wing", "01234560123456"), ("o'hara & sons", "65432106543210"),
               ("the icemen", "00112233445566"), ("lucie roy", "33333333333333")]
APPENDED = [("dan o'neil", "12121212121212"), ("sue mackenzie", "01234560123456")]
MANUAL_DATE = "03-22-1998"
INTERNET_DATE = "03-29-1998"
PAGE2_GONE = 11             # page 2 leaves out every player line k with k % 11 == 3
PAGE2_TRADED = 7            # and sends every line k with k % 7 == 2 to another team
EDIT_GOALS_EXTRA = 2        # the player fixed in the editor gets two goals more

TEAMS = ["ANA", "BOS", "BUF", "CGY", "CAR", "CHI", "COL", "DAL", "DET", "EDM", "FLA", "LOS", "MON",
         "NJD", "NYI", "NYR", "OTT", "PHI", "PHO", "PIT", "SAN", "STL", "TAM", "TOR", "VAN", "WAS"]


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


# ---- the field syntax of the delimited files --------------------------------------------------

def quoted(text):
    return b'"' + text + b'"'


def record(fields):
    out = []
    for f in fields:
        out.append(quoted(f) if isinstance(f, bytes) else str(f).encode())
    return b",".join(out) + b"\r\n"


def read_fields(data):
    """The fields of a delimited file: quoted texts up to the next quote, others up to , or EOL."""
    fields, i, n = [], 0, len(data)
    while True:
        while i < n and data[i:i + 1] in (b" ", b"\r", b"\n"):
            i += 1
        if i >= n:
            return fields
        if data[i:i + 1] == b'"':
            j = data.index(b'"', i + 1)
            fields.append(data[i + 1:j])
            i = j + 1
        else:
            j = i
            while j < n and data[j:j + 1] not in (b",", b"\r", b"\n"):
                j += 1
            fields.append(data[i:j].rstrip(b" "))
            i = j
        while i < n and data[i:i + 1] == b" ":
            i += 1
        if i < n and data[i:i + 1] == b",":
            i += 1


# ---- the page and its parse -----------------------------------------------------------------

def page_text(raw):
    """The page inside a CBSstats.txt record: between the opening quote and the quoted address."""
    assert raw.startswith(b'"')
    return raw[1:raw.rindex(b'","')]


def raw_record(page, address):
    return b'"' + page + b'","' + address + b'"\r\n'


def number(field):
    digits = field.replace(b" ", b"")
    value, k = 0, 0
    sign = 1
    if digits[:1] in (b"+", b"-"):
        sign = -1 if digits[:1] == b"-" else 1
        k = 1
    while k < len(digits) and digits[k:k + 1].isdigit():
        value = value * 10 + int(digits[k:k + 1])
        k += 1
    return sign * value


def col(line, a, b):
    return line[a - 1:b]


def parse(raw, pick_slots):
    parsed, parspik = [], []
    lines = raw.split(b"\n")[:-1]  # text after the last line feed is never examined
    for line in lines:
        at = line.find(b", ")
        if len(line) < 20 or at < 0 or at > 16:
            continue
        rec = (col(line, 1, 27).upper(), col(line, 28, 30).upper(), col(line, 32, 33).upper(),
               number(col(line, 35, 37)), number(col(line, 50, 52)), number(col(line, 54, 56)),
               number(col(line, 59, 61)))
        parsed.append(rec)
        if any(rec[0][:10] == s[:10] for s in pick_slots):
            parspik.append(rec)
    return parsed, parspik


def records_bytes(recs):
    return b"".join(record(list(r)) for r in recs)


def make_page2(page1):
    out, k = [], 0
    for line in page1.split(b"\n"):
        at = line.find(b", ")
        if len(line) < 20 or at < 0 or at > 16:
            out.append(line)
            continue
        k += 1
        if k % PAGE2_GONE == 3:
            continue
        team = col(line, 28, 30)
        if k % PAGE2_TRADED == 2:
            team = TEAMS[(TEAMS.index(team.decode()) + 5) % len(TEAMS)].encode()
        gp = number(col(line, 35, 37)) + 12
        g = number(col(line, 50, 52)) + k % 4
        a = number(col(line, 54, 56)) + k % 5
        line = (line[:27] + team + line[30:34] + b"%3d" % gp + line[37:49] + b"%3d" % g + b" " +
                b"%3d" % a + b"  " + b"%3d" % (g + a) + line[61:])
        out.append(line)
    return b"\n".join(out)


# ---- the picks file and the pool --------------------------------------------------------------

def pick_entry(rec):
    return rec[0][:22] + b" " + rec[1] + b" " + rec[2]


def alpha_key(entry):
    return entry.upper()


def new_client(picks, name, rows):
    name = name.upper().encode()
    chosen = []
    for b, r in enumerate(rows):
        box = picks[7 * b:7 * b + 7]
        if b == 0:
            box = sorted(box, key=alpha_key)  # the first box shows its players sorted
        chosen.append(box[int(r)])
    chosen.sort(key=alpha_key)  # held, and written, in alphabetical order
    client = {"name": name, "goals": 0, "assists": 0, "points": 0, "prev": 0}
    rows_ = [{"player": e[:17], "team": e[23:26], "position": e[-3:], "goals": 0, "assists": 0,
              "games": 1, "points": 0, "appg": 0.0} for e in chosen]
    return client, rows_


def pool_data(clients, picks):
    out = b""
    for c, client in enumerate(clients):
        out += record([client["name"], client["goals"], client["assists"], client["points"],
                       client["prev"]])
        for p in picks[14 * c:14 * c + 14]:
            out += record([p["player"], p["team"], p["position"], p["goals"], p["assists"],
                           p["games"], p["points"]])
    return out


def date_literal(d):
    return b"#%04d-%02d-%02d#" % d


def recompute(clients, picks):
    for c, client in enumerate(clients):
        client["goals"] = client["assists"] = client["points"] = 0
        for p in picks[14 * c:14 * c + 14]:
            client["points"] += p["points"]
            client["goals"] += p["goals"]
            client["assists"] += p["assists"]
            if p["points"] != 0:
                p["appg"] = f32(p["points"] / max(p["games"], 1))


def shell_sort(n, less, exchange, on_compare=None):
    """Descending Shell sort of rows 1..n with the gaps 1, 4, 13, 40, ...: less(j, m) compares
    rows j and m, exchange(j, m) swaps them; on_compare(j, m) runs before every comparison."""
    h = 1
    while True:
        h = 3 * h + 1
        if h >= n:
            break
    while True:
        h = (h - 1) // 3
        if h < 1:
            return
        for i in range(h + 1, n + 1):
            j = i - h
            while True:
                if on_compare:
                    on_compare(j, j + h)
                if not less(j, j + h):
                    break
                exchange(j, j + h)
                j -= h
                if j <= 0:
                    break


def rank(clients, picks):
    n = len(clients)
    if n == 1:
        return

    def exchange(j, m):  # 1-based
        clients[j - 1], clients[m - 1] = clients[m - 1], clients[j - 1]
        for k in range(14):
            a, b = 14 * (j - 1) + k, 14 * (m - 1) + k
            picks[a], picks[b] = picks[b], picks[a]

    shell_sort(n, lambda j, m: clients[j - 1]["points"] < clients[m - 1]["points"], exchange)
    for c in range(n):
        for _ in range(14):
            for k in range(14 * c, 14 * c + 13):
                if picks[k]["points"] < picks[k + 1]["points"]:
                    picks[k], picks[k + 1] = picks[k + 1], picks[k]


def player_list(picks):
    """The players' standings: a Shell sort by player text that removes the repeats it meets,
    then one by points, both descending, exactly as the grid and the players' report build it."""
    rows = [dict(p, removed=False) for p in picks]
    n = len(rows)

    def exchange(j, m):
        rows[j - 1], rows[m - 1] = rows[m - 1], rows[j - 1]

    def remove_repeat(j, m):
        if rows[j - 1]["player"] == rows[m - 1]["player"]:
            rows[m - 1] = dict(rows[m - 1], player=b"", team=b"", goals=0, assists=0, games=0, points=0,
                           removed=True)

    if n > 1:
        shell_sort(n, lambda j, m: rows[j - 1]["player"] < rows[m - 1]["player"], exchange,
                   remove_repeat)
        shell_sort(n, lambda j, m: rows[j - 1]["points"] < rows[m - 1]["points"], exchange)
    return rows


def set_week_base(clients):
    for client in clients:
        client["prev"] = client["points"]


def manual_update(clients, picks, teams, page_stats):
    """The organiser types each asked player's goals, assists and games as page 1 shows them."""
    set_week_base(clients)
    visited = [False] * len(picks)
    asked = []
    for team in teams:
        for j, row in enumerate(picks):
            if row["team"] != team or visited[j]:
                continue
            g, a, gp = page_stats[row["player"]]
            asked.append((row["player"], g, a, gp))
            gp = gp or 1
            for m in range(j, len(picks)):
                if picks[m]["player"] == row["player"]:
                    picks[m].update(goals=g, assists=a, games=gp, points=g + a)
                    visited[m] = True
            row["appg"] = f32((g + a) / gp)
    recompute(clients, picks)
    rank(clients, picks)
    return asked


def internet_update(clients, picks, parspik):
    set_week_base(clients)
    found = [False] * len(picks)
    for i, row in enumerate(picks):
        if found[i]:
            continue
        for rec in parspik:
            if rec[0][:10] != row["player"][:10]:
                continue
            values = dict(player=rec[0], position=rec[2], team=rec[1], goals=rec[4],
                          assists=rec[5], points=rec[6], games=rec[3])
            row.update(values)
            for m in range(i + 1, len(picks)):
                if picks[m]["player"][:10] == rec[0][:10]:
                    picks[m].update(values)
                    found[m] = True
            break
    recompute(clients, picks)
    rank(clients, picks)


def main():
    raw1 = (DATA / "CBSstats.txt").read_bytes()
    page1 = page_text(raw1)
    page2 = make_page2(page1)
    (HERE / "page1.txt").write_bytes(page1)
    (HERE / "page2.txt").write_bytes(page2)
    teams = read_fields((DATA / "teams.pik").read_bytes())[:31]
    shipped_picks = read_fields((DATA / "pickfile.pik").read_bytes())[:98]

    # The address is the local server's and changes from run to run; it ends every record, after
    # the page's last line feed, and holds no ", " so it adds no player line.
    address = b"http://127.0.0.1:1/page\r\n"
    parsed1, parspik1 = parse(raw_record(page1, address), shipped_picks)
    (HERE / "parsed1.txt").write_bytes(records_bytes(parsed1))
    (HERE / "parspik1.txt").write_bytes(records_bytes(parspik1))

    # The builder: every entry of parsed.txt in alphabetical order; the organiser clicks every
    # sixth.
    available = sorted((pick_entry(r) for r in parsed1), key=alpha_key)
    picks_table = [available[BUILDER_STEP * k] for k in range(98)]
    (HERE / "pickfile.pik").write_bytes(b"".join(quoted(e) + b"\r\n" for e in picks_table))

    clients, picks = [], []
    for name, rows in NEW_CLIENTS:
        c, p = new_client(picks_table, name, rows)
        clients.append(c)
        picks += p
    header = lambda n: b"%d,14," % n + date_literal(TODAY) + b"\r\n"
    (HERE / "west_new.dat").write_bytes(pool_data(clients, picks))
    (HERE / "west_new.def").write_bytes(header(4))
    for name, rows in APPENDED:
        c, p = new_client(picks_table, name, rows)
        clients.append(c)
        picks += p
    (HERE / "west_append.dat").write_bytes(pool_data(clients, picks))
    (HERE / "west_append.def").write_bytes(header(6))

    # Page 1's statistics of a pick, by its 17-character name.
    page_stats = {}
    for r in parsed1:
        key = r[0][:17]
        assert key not in page_stats, key
        page_stats[key] = (r[4], r[5], r[3])
    asked = manual_update(clients, picks, teams, page_stats)
    assert len(asked) == len({p["player"] for p in picks}), "each player asked once"
    (HERE / "west_manual.dat").write_bytes(pool_data(clients, picks))
    (HERE / "west_manual.def").write_bytes(b'6,14,"' + MANUAL_DATE.encode() + b'"\r\n')

    parsed2, parspik2 = parse(raw_record(page2, address), picks_table)
    (HERE / "parsed2.txt").write_bytes(records_bytes(parsed2))
    (HERE / "parspik2.txt").write_bytes(records_bytes(parspik2))
    before = {p["player"][:10]: p["team"] for p in picks}
    internet_update(clients, picks, parspik2)
    gone = {p["player"] for p in picks if len(p["player"]) == 17}
    traded = {p["player"] for p in picks if before[p["player"][:10]] != p["team"]}
    assert gone and traded, "the season needs players gone from page 2 and players traded"
    (HERE / "west_internet.dat").write_bytes(pool_data(clients, picks))
    (HERE / "west_internet.def").write_bytes(b'6,14,"' + INTERNET_DATE.encode() + b'"\r\n')

    # The grid before the fix, for the views step.
    grid_lines = [b"[grid] " + b" ".join((p["player"] + b" %d %d %d %d" % (
        p["goals"], p["assists"], p["games"], p["points"])).split())
        for p in player_list(picks) if not p["removed"]]

    # The editor fixes the player most often picked whose first five characters no other pick
    # shares (the find step takes the first pick row that agrees in five characters).
    counts = {}
    for p in picks:
        counts[p["player"]] = counts.get(p["player"], 0) + 1
    unique5 = [n for n in counts if sum(1 for m in counts if m[:5] == n[:5]) == 1]
    fixed = max(unique5, key=lambda n: (counts[n], n))
    row = next(p for p in picks if p["player"] == fixed)
    g, a, gp = row["goals"] + EDIT_GOALS_EXTRA, row["assists"], row["games"]
    for p in picks:
        if p["player"] == fixed:
            p.update(goals=g, assists=a, games=gp or 1, points=g + a)
            p["appg"] = f32((g + a) / (gp or 1))
    recompute(clients, picks)
    (HERE / "west_edited.dat").write_bytes(pool_data(clients, picks))
    (HERE / "west_edited.def").write_bytes(b'6,14,"' + INTERNET_DATE.encode() + b'"\r\n')

    # What the three reports must hold, blanks collapsed.
    def simple(b):
        return b" ".join(b.split())
    lines = [b"[edit] " + fixed.rstrip() + b" %d %d %d" % (g, a, gp)]
    for c, client in enumerate(clients):
        week = client["points"] - client["prev"]
        lines.append(b"[client] " + simple(client["name"] + b" %d %d %d %d" % (
            client["goals"], client["assists"], client["points"], week)))
        for p in picks[14 * c:14 * c + 14]:
            lines.append(b"[pick] " + simple(p["player"][:20] + p["team"] + b" %d %d %d %d" % (
                p["goals"], p["assists"], p["games"], p["points"])))
    lines += grid_lines
    best = [p for p in player_list(picks) if not p["removed"]][:14]
    for p in best:
        lines.append(b"[player] " + simple(p["player"] + b" %d %d %d %d" % (
            p["goals"], p["assists"], p["games"], p["points"])))
    (HERE / "report_lines.txt").write_bytes(b"\n".join(lines) + b"\n")
    print("asked in the manual update:", len(asked), "gone:", len(gone), "traded:", len(traded),
          "fixed:", fixed.decode().rstrip(), counts[fixed], "rows")


if __name__ == "__main__":
    main()
