#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""rinkbook-cli import against the oracle (oracle.py): a table of tricky cases, each with what the
import's contract says about it, then generated combinations of them.

For every case the dry run's object (refused rows compared by their lines only; the reasons are
free), its exit status and an untouched folder; for the cases marked real, the real run too: the
pool pair and teams.pik compared byte for byte, a refused decrease (status 1, nothing written),
--allow-decrease.

    python3 check_import.py PATH/TO/rinkbook-cli [--generated N] [--seed S] [--part K/N] [-v]

--part K/N checks every N-th case from the K-th on (the usage checks with the first part), so
that N runs side by side check them all.
"""
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import oracle  # noqa: E402

HERE = Path(__file__).resolve().parent
TEAMS = (HERE.parent.parent.parent / "data" / "teams.pik").read_bytes()
DATE = "01-02-2024"


# ---- building pools and sources ------------------------------------------------------------

def P(name, team="TOR", pos="C ", g=0, a=0, gp=1):
    """One pool player: name, team, position and the old values."""
    return (name, team, pos, g, a, gp)


def make_pool(players, per=3, blank_rows=0, date=b"12-01-2023"):
    """Every player twice (in two clients' picks), then padded to whole clients. The totals are
    the sums of the picks, as the program leaves them."""
    rows = list(players) + list(reversed(players))
    rows += [("", "", "", 0, 0, 1)] * blank_rows
    while len(rows) % per:
        rows.append(players[len(rows) % len(players)])
    dat = b""
    for c in range(len(rows) // per):
        picks = rows[c * per:(c + 1) * per]
        g = sum(p[3] for p in picks)
        a = sum(p[4] for p in picks)
        dat += oracle.record([b"CLIENT %d" % (c + 1), g, a, g + a, 0])
        for name, team, pos, pg, pa, pgp in picks:
            dat += oracle.record([name.encode("latin-1"), team.encode("latin-1"),
                                  pos.encode("latin-1"), pg, pa, pgp, pg + pa])
    return oracle.record([len(rows) // per, per, date]), dat


def csv(*lines, eol="\r\n", final=True):
    return (eol.join(lines) + (eol if final else "")).encode("utf-8")


def js(value):
    return json.dumps(value, ensure_ascii=False).encode("utf-8")


CASES = []


def case(name, source, pool=None, kind="csv", aliases=None, aliases_option=False, real=False,
         allow=False, teams=None, want=None, note=None):
    """want: what the contract says, checked against the oracle first (and through it the
    program): "error" (status 1), "rows", "refused" (lines), "unmatched", "matched" {player:
    {field: value}}, "ambiguous" {player: candidates}."""
    CASES.append(dict(name=name, source=source, pool=pool or DEFAULT_POOL, kind=kind,
                      aliases=aliases, aliases_option=aliases_option, real=real, allow=allow,
                      teams=teams, want=want or {}, note=note))


DEFAULT_POOL = make_pool([P("LEE, ANN", "TOR", "C ", 1, 1, 1), P("ROY, BOB", "MON", "D ", 0, 0, 1)])
HEAD = "Player,Team,Pos,GP,G,A"

# ---- the delimiter ----
case("semicolon", csv("Player;Team;GP;G;A", "Ann Lee;TOR;5;2;3", "Bob Roy;MON;5;0;1"),
     want={"rows": 2, "matched": {"LEE, ANN": {"goals": 2, "assists": 3, "games": 5}}})
case("tab", csv("Player\tTeam\tGP\tG\tA", "Lee, Ann\tTOR\t5\t2\t3"),
     want={"matched": {"LEE, ANN": {"goals": 2}}})
# Four commas, four semicolons: the comma.
case("tie goes to the comma", csv("Player,GP,G,A,Note;a;b;c;d", "Ann Lee,5,1,2,x;y"),
     want={"matched": {"LEE, ANN": {"goals": 1, "assists": 2, "games": 5}}})
case("comma before tab", csv("Player,GP,G,A,N\tb\tc\td\te", "Ann Lee,5,1,2,x\tq"),
     want={"matched": {"LEE, ANN": {"goals": 1, "assists": 2, "games": 5}}})
case("semicolon before tab", csv("Player;GP;G;A;N\tb\tc\td\te", "Ann Lee;5;1;2;x\ty"),
     want={"matched": {"LEE, ANN": {"goals": 1}}})
# The header as written: the commas inside the quotes count, so the comma wins the tie and the
# header has no column the import knows.
case("quoted delimiters count in the header", csv('Player;G;A;GP;"x,y,z,w,v"', "Ann Lee;1;2;3;q"),
     want={"error": True}, note="quoted commas of the header counted, as written")
case("quoted delimiters in a row", csv("Player;G;A;GP;Note", 'Ann Lee;1;2;3;"a;b;c;d;e"'),
     want={"matched": {"LEE, ANN": {"goals": 1, "assists": 2, "games": 3}}})

# ---- lines ----
case("header after blank lines", csv("", "", HEAD, "Ann Lee,TOR,C,5,x,1", "Bob Roy,MON,D,5,1,1"),
     want={"rows": 2, "refused": [4]})
case("blank lines among rows", csv(HEAD, "", "Ann Lee,TOR,C,5,1,1", "", "", "Bob Roy,MON,D,x,1,1"),
     want={"rows": 2, "refused": [6]})
case("LF", csv(HEAD, "Ann Lee,TOR,C,5,1,1", "", "Bob Roy,MON,D,x,1,1", eol="\n"),
     want={"refused": [4]})
case("CR", csv(HEAD, "Ann Lee,TOR,C,5,1,1", "", "Bob Roy,MON,D,x,1,1", eol="\r"),
     want={"refused": [4]})
case("CR CR LF is two lines", (HEAD + "\r\r\nBob Roy,MON,D,x,1,1\r\n").encode(),
     want={"refused": [3]})
case("no line end at the end", csv(HEAD, "Bob Roy,MON,D,x,1,1", final=False), want={"refused": [2]})
case("mixed line ends", (HEAD + "\n\rAnn Lee,TOR,C,5,1,1\r\n\nBob Roy,MON,D,x,1,1").encode(),
     want={"refused": [5]})
case("a line of blanks before the header",
     csv(" \t ", HEAD, "Ann Lee,TOR,C,5,1,1"), want={"matched": {"LEE, ANN": {"games": 5}}},
     note="a line of nothing but blanks counts as empty")
case("a line of blanks among the rows", csv(HEAD, "   ", " , , ", "Bob Roy,MON,D,x,1,1"),
     want={"rows": 1, "refused": [4]})
case("empty file", b"", want={"error": True})
case("blank lines only", b"\r\n\n\r", want={"error": True})
case("header only", csv(HEAD), want={"rows": 0, "unmatched": ["LEE, ANN", "ROY, BOB"]})

# ---- quoting ----
case("quoted line break: a row's line is where it starts",
     csv(HEAD + ",Note", 'Ann Lee,TOR,C,5,1,1,"one\r\ntwo\nthree\rfour"', 'Bob Roy,MON,D,x,1,1,"a\r\nb"',
         "Bob Roy,MON,D,y,1,1"),
     want={"rows": 3, "refused": [6, 8], "matched": {"LEE, ANN": {"goals": 1}}})
case("quoted name and doubled quotes",
     csv(HEAD, '"Lee, Annab""el",TOR,C,5,4,1'),
     pool=make_pool([P("LEE, ANNABEL")]),
     want={"matched": {"LEE, ANNABEL": {"source": 'LEE, ANNAB"EL', "how": "first ten"}}})
case("quoted numbers", csv(HEAD, '"Ann Lee","TOR","C"," 5 ","1",""'),
     want={"matched": {"LEE, ANN": {"games": 5, "goals": 1, "assists": 0}}})
case("quote open at the end", csv(HEAD, 'Ann Lee,TOR,C,5,1,1,"never closed'), want={"error": True})
case("quote open from an early row", csv(HEAD, '"Ann Lee,TOR,C,5,1,1', "Bob Roy,MON,D,5,1,1"),
     want={"error": True})
case("NUL byte", csv(HEAD, "Ann Lee,TOR,C,5,1,1", "Bob\x00 Roy,MON,D,5,1,1"), want={"error": True})
case("NUL byte in Windows-1252", HEAD.encode() + b"\r\nAnn L\xe9e,TOR,C,5,1,1\r\n\x00\r\n",
     want={"error": True})
case("NUL character in UTF-16", b"\xff\xfe" + (HEAD + "\r\nAnn\x00 Lee,TOR,C,5,1,1\r\n").encode("utf-16-le"),
     want={"error": True}, note="a NUL character of the text, not a NUL byte of UTF-16")

# ---- encodings ----
NAMES_TEXT = HEAD + "\r\n\u0160imon Nov\u00e1k,TOR,C,5,1,1\r\nJ\u00fcrgen \u00c9tienne,MON,D,5,2,2\r\n"
ACCENT_POOL = make_pool([P("NOV\xc1K, SIMON"), P("\xc9TIENNE, J\xdcRGEN", "MON")])
ACCENT_WANT = {"matched": {"NOV\xc1K, SIMON": {"how": "exact", "goals": 1},
                           "\xc9TIENNE, J\xdcRGEN": {"how": "exact", "goals": 2}}}
case("UTF-16 LE", b"\xff\xfe" + NAMES_TEXT.encode("utf-16-le"), pool=ACCENT_POOL, want=ACCENT_WANT)
case("UTF-16 BE", b"\xfe\xff" + NAMES_TEXT.encode("utf-16-be"), pool=ACCENT_POOL, want=ACCENT_WANT)
case("UTF-8 with BOM", b"\xef\xbb\xbf" + NAMES_TEXT.encode(), pool=ACCENT_POOL, want=ACCENT_WANT)
case("UTF-8", NAMES_TEXT.encode(), pool=ACCENT_POOL, want=ACCENT_WANT)
case("Windows-1252", NAMES_TEXT.encode("cp1252"), pool=ACCENT_POOL, want=ACCENT_WANT)
case("Windows-1252 undefined bytes as Latin-1",
     HEAD.encode() + b"\r\nAb\x81c \x9fves,TOR,C,5,1,1\r\n\x8dx \x80uro,TOR,C,5,3,3\r\n",
     pool=make_pool([P("YVES, AB\x81C"), P("URO, \x8dX")]),
     want={"matched": {"YVES, AB\x81C": {"goals": 1}, "URO, \x8dX": {"goals": 3}}})
case("UTF-8 BOM on a file that is not UTF-8", b"\xef\xbb\xbf" + NAMES_TEXT.encode("cp1252"),
     pool=ACCENT_POOL, want=ACCENT_WANT,
     note="the BOM is dropped before Windows-1252 too: it was three letters of the header")

# ---- columns ----
case("column aliases, case and blanks",
     csv(" SKATER ;tm;Position;Games Played; Goals ;ASSISTS", "Ann Lee;TOR;C;5;1;2"),
     want={"matched": {"LEE, ANN": {"games": 5, "goals": 1, "assists": 2}}})
case("other aliases", csv("Player Name,Teams,Pos,Games,G,A,PTS,P", "Ann Lee,TOR,C,5,1,2,99,x"),
     want={"matched": {"LEE, ANN": {"games": 5, "goals": 1, "assists": 2}}})
case("leftmost wins", csv("Name,Player,G,Goals,A,GP,GP", "Ann Lee,Bob Roy,1,9,2,3,x"),
     want={"matched": {"LEE, ANN": {"goals": 1, "assists": 2, "games": 3}},
           "unmatched": ["ROY, BOB"]})
case("a name column beats first and last",
     csv("First,Last,Player,G,A,GP", "Bob,Roy,Ann Lee,1,2,3"),
     want={"matched": {"LEE, ANN": {"goals": 1}}, "unmatched": ["ROY, BOB"]})
case("first and last columns",
     csv("Last Name,First Name,G,A,GP", "Lee,Ann,1,2,3", "Roy,,4,4,4", ",Zed,1,1,1", ",,x,x,x"),
     pool=make_pool([P("LEE, ANN"), P("ROY"), P("ZED")]),
     want={"rows": 3, "matched": {"LEE, ANN": {"goals": 1}, "ROY": {"goals": 4}, "ZED": {"goals": 1}}})
case("a first part alone is not split",
     csv("First,Last,G,A,GP", "Pieter van Houten,,1,2,3"),
     pool=make_pool([P("PIETER VAN HOUTEN"), P("VAN HOUTEN, PIETER")]),
     want={"matched": {"PIETER VAN HOUTEN": {"how": "exact"}}},
     note="the one part alone stays as it is; only a single name is split at its first blank")
case("last column alone", csv("Last,G,A,GP", "Lee,1,2,3"), want={"error": True})
case("no goals column", csv("Player,Team,GP,A", "Ann Lee,TOR,1,2"), want={"error": True})
case("no games column", csv("Player,Team,G,A", "Ann Lee,TOR,1,2"), want={"error": True})
case("no team or position column", csv("Player,GP,G,A", "Ann Lee,5,1,1"),
     want={"matched": {"LEE, ANN": {"team": "", "by": "only"}}})
case("short and long rows", csv("Player,GP,G,A,Team", "Ann Lee,5", "Bob Roy,1,2,3,MON,extra,more"),
     want={"matched": {"LEE, ANN": {"games": 5, "goals": 0, "assists": 0, "team": ""},
                       "ROY, BOB": {"team": "MON"}}})

# ---- repeated header rows and empty names ----
case("repeated header rows",
     csv("Player;Team;GP;G;A", "Ann Lee;TOR;5;1;1", " PLAYER ;Team;GP;G;A", "player;x;x;x;x",
         "Bob Roy;MON;x;1;1"),
     want={"rows": 2, "refused": [5]})
case("repeated header, split names",
     csv("First,Last,GP,G,A", "First,Lee,x,1,1", "Ann, last ,x,x,x", "Bob,Roy,x,1,1"),
     pool=make_pool([P("LEE, FIRST")]), want={"rows": 2, "refused": [2, 4]})
case("empty names skipped, whatever their numbers",
     csv(HEAD, ",TOR,C,x,y,z", '"",MON,D,-1,-1,-1', " \t ,TOR,C,x,x,x", "Bob Roy,MON,D,x,1,1"),
     want={"rows": 1, "refused": [5]})

# ---- numbers ----
case("number cells",
     csv("Player,GP,G,A",
         "Ann Lee, 5 ,\t7\t,",           # 2: spaces and TABs around digits, empty is 0
         "Bob Roy,+1,1,1",               # 3: refused
         "Bob Roy,1.0,1,1",              # 4
         "Bob Roy,-1,1,1",               # 5
         "Bob Roy,32768,1,1",            # 6
         "Bob Roy,1,20000,12768",        # 7: goals + assists above 32767
         "Bob Roy,1 2,1,1",              # 8: a blank between digits
         "Bob Roy,\xa01,1,1",            # 9: a no-break space is not a blank of numbers
         "Bob Roy,\u0661,1,1",           # 10: digits are ASCII digits
         "Bob Roy,99999999999999999999999,1,1",  # 11
         "Bob Roy,0x10,1,1",             # 12
         "Carl Day,32767,20000,12767",   # 13: the largest values
         "Dee Fox,007,00,0"),            # 14
     pool=make_pool([P("LEE, ANN"), P("ROY, BOB"), P("DAY, CARL"), P("FOX, DEE")]),
     want={"rows": 13, "refused": list(range(3, 13)), "unmatched": ["ROY, BOB"],
           "matched": {"LEE, ANN": {"games": 5, "goals": 7, "assists": 0},
                       "DAY, CARL": {"games": 32767, "goals": 20000, "assists": 12767},
                       "FOX, DEE": {"games": 7, "goals": 0, "assists": 0}}})

# ---- teams ----
TRADED = make_pool([P("KANE, AL", "NYR", "C ", 1, 1, 1), P("ROY, BOB", "MON", "D ")])
case("a total row and the current team of the last other row",
     csv(HEAD, "Al Kane,TOT,C,40,20,20", "Al Kane,NYR,C,20,10,10", "Al Kane,BOS,C,20,10,10",
         "Al Kane,,C,1,1,1"),
     pool=TRADED, real=True,
     want={"matched": {"KANE, AL": {"by": "total", "team": "BOS", "goals": 20, "games": 40}}})
case("2TM, 3TM and 10TM are totals",
     csv(HEAD, "Al Kane,nyr,C,1,1,1", "Al Kane, 3tm ,C,9,9,9", "Bob Roy,10TM,D,5,5,5",
         "Bob Roy,CHI,D,2,2,2"),
     pool=TRADED, real=True,
     want={"matched": {"KANE, AL": {"by": "total", "team": "NYR", "goals": 9},
                       "ROY, BOB": {"by": "total", "team": "CHI", "goals": 5}}})
case("NYR, TOT names the team TOT",
     csv(HEAD, 'Al Kane,"NYR, TOT",C,1,1,1', "Al Kane,NYR,C,2,2,2", "Al Kane,BOS,C,3,3,3"),
     pool=make_pool([P("KANE, AL", "TOT")]),
     want={"matched": {"KANE, AL": {"by": "team", "team": "TOT", "goals": 1}}},
     note="only a lone TOT or nTM makes a total row; otherwise the last code is the team")
case("team texts split at commas, slashes and blanks",
     csv(HEAD, 'Al Kane,"NYR/bos",C,1,1,1', 'Bob Roy,"MON ,\tCHI",D,2,2,2'),
     pool=TRADED, real=True,
     want={"matched": {"KANE, AL": {"team": "BOS"}, "ROY, BOB": {"team": "CHI"}}})
case("a total row alone keeps the team",
     csv(HEAD, "Al Kane,TOT,C,5,5,5", "Bob Roy,2TM,D,1,1,1", "Bob Roy,,D,1,1,1"),
     pool=TRADED, real=True,
     want={"matched": {"KANE, AL": {"by": "only", "team": ""},
                       "ROY, BOB": {"by": "total", "team": ""}}})
case("teams cut to three and added to teams.pik",
     csv(HEAD, "Al Kane,VGKX,C,1,1,1", "Bob Roy,sea,D,2,2,2"),
     pool=TRADED, real=True,
     want={"matched": {"KANE, AL": {"team": "VGK"}, "ROY, BOB": {"team": "SEA"}}})
case("ambiguous candidates show their team or total code",
     csv(HEAD, "Al Kane,TOT,C,1,1,1", "Al Kane, 2tm ,C,1,1,1", "Al Kane,,C,1,1,1",
         "Al Kane,NYR/TOR,C,1,1,1", "Al Kane,BOS,C,1,1,1"),
     pool=TRADED,
     want={"ambiguous": {"KANE, AL": ["KANE, AL (TOT)", "KANE, AL (2TM)", "KANE, AL ()",
                                       "KANE, AL (TOR)", "KANE, AL (BOS)"]}})

# ---- several candidates: team, position ----
case("by team",
     csv(HEAD, "Al Kane,BOS,C,1,1,1", "Al Kane,NYR,C,2,2,2", "Al Kane,CHI,C,3,3,3"),
     pool=TRADED, want={"matched": {"KANE, AL": {"by": "team", "goals": 2, "team": "NYR"}}})
case("by position",
     csv(HEAD, "Al Kane,NYR,D,1,1,1", "Al Kane,NYR,lw,2,2,2", "Al Kane,NYR,C,3,3,3"),
     pool=make_pool([P("KANE, AL", "nyr ", " L", 1, 1, 1)]),
     want={"matched": {"KANE, AL": {"by": "position", "goals": 2}}})
case("two rows of the team and position: ambiguous",
     csv(HEAD, "Al Kane,NYR,C,1,1,1", "Al Kane,NYR,Center,2,2,2", "Al Kane,BOS,C,3,3,3"),
     pool=TRADED,
     want={"ambiguous": {"KANE, AL": ["KANE, AL (NYR)", "KANE, AL (NYR)", "KANE, AL (BOS)"]}})
case("no row of the team: ambiguous",
     csv(HEAD, "Al Kane,BOS,C,1,1,1", "Al Kane,CHI,C,2,2,2"), pool=TRADED,
     want={"ambiguous": {"KANE, AL": ["KANE, AL (BOS)", "KANE, AL (CHI)"]}})
case("a new pool's positions: the last three characters of the entry",
     csv(HEAD, "Al Kane,NYR,D,1,1,1", "Al Kane,NYR,L,2,2,2", "Al Kane,NYR,C,3,3,3",
         "Bob Roy,MON,C,1,1,1", "Bob Roy,MON,d,2,2,2"),
     pool=make_pool([P("KANE, AL", "NYR", " LW", 0, 0, 1), P("ROY, BOB", "MON", " D ", 0, 0, 1)]),
     real=True,
     want={"matched": {"KANE, AL": {"by": "position", "goals": 2},
                       "ROY, BOB": {"by": "position", "goals": 2}}})
case("a pool player without team or position",
     csv(HEAD, "Al Kane,,,1,1,1", "Al Kane,,,2,2,2", "Bob Roy,,,1,1,1", "Bob Roy,,,2,2,2"),
     pool=make_pool([P("KANE, AL", "", " LW"), P("ROY, BOB", "", "")]),
     want={"ambiguous": {"KANE, AL": ["KANE, AL ()", "KANE, AL ()"],
                         "ROY, BOB": ["ROY, BOB ()", "ROY, BOB ()"]}},
     note="a team or position that is not there equals none")
case("two total rows go on to the team",
     csv(HEAD, "Al Kane,TOT,C,1,1,1", "Al Kane,2TM,C,1,1,1", "Al Kane,NYR,C,7,7,7"), pool=TRADED,
     want={"matched": {"KANE, AL": {"by": "team", "goals": 7}}})

# ---- names ----
NAME_POOL = make_pool([P("LEE, ANN"), P("VAN HOUTEN, PIETER"), P("MADONNA"), P("GROSS, HANS"),
                       P("NOV\xc1K, SIMON"), P("M\xdcLLER, \xc9MILE"), P("DAY, CARL"),
                       P("FOX, DEE"), P("ODD, TED")], per=4)
case("name forms",
     csv("Player,GP,G,A",
         '" Lee ,  Ann ",1,1,1',                     # 2: blanks around the comma
         "Pieter van Houten,2,2,2",              # 3: split at the first blank
         "Madonna,3,3,3",                        # 4: a single word
         '"Gro\xdf, Hans",4,4,4',                 # 5: sharp s
         "\u0160imon Nov\u00e1k,5,5,5",          # 6: S with caron outside Latin-1
         '"m\xfcller,\xe9mile",6,6,6',            # 7: kept, upper-cased
         "Carl\xa0\xa0Day,7,7,7",                # 8: no-break spaces are blanks
         "Dee\tFox,8,8,8",                       # 9: so is a TAB
         "Ted  Odd,9,9,9"),                      # 10: two blanks
     pool=NAME_POOL,
     want={"matched": {"LEE, ANN": {"how": "exact"}, "VAN HOUTEN, PIETER": {"how": "exact"},
                       "MADONNA": {"how": "exact"}, "GROSS, HANS": {"how": "exact"},
                       "NOV\xc1K, SIMON": {"how": "exact"}, "M\xdcLLER, \xc9MILE": {"how": "exact"},
                       "DAY, CARL": {"how": "exact"}, "FOX, DEE": {"how": "exact"},
                       "ODD, TED": {"how": "exact", "source": "ODD, TED"}}})
case("combining marks and compatibility characters",
     csv("Player,GP,G,A", "E\u0301mile M\u00fcller,1,1,1", "\ufb01nn \u1e9eix,2,2,2",
         "Jos\u00e9\u2003Lee,3,3,3", "\u00b5u Kai,4,4,4"),
     pool=make_pool([P("M\xdcLLER, \xc9MILE"), P("IX, FINN"), P("LEE, JOS\xc9"), P("KAI, U")]),
     want={"matched": {"M\xdcLLER, \xc9MILE": {"how": "exact"}, "IX, FINN": {"how": "exact"},
                       "LEE, JOS\xc9": {"how": "exact"}, "KAI, U": {"how": "exact"}}},
     note="µ upper-cases to a Greek capital and is dropped; ẞ has no decomposition and is dropped; an em space is a blank")
case("more characters",
     csv("Player,GP,G,A", "Yves \xff,1,1,1", "\u00b5,2,2,2", "Lee\ufe50Ann,3,3,3",
         "\u0131lya Kaya,4,4,4", "\uff2b\uff49\uff4d Ng,5,5,5"),
     pool=make_pool([P("\xff, yves"), P("LEE, ANN"), P("KAYA, ILYA"), P("NG, KIM")]),
     want={"rows": 5, "refused": [3], "matched": {
         "Y, YVES": {"how": "exact", "source": "Y, YVES"}, "LEE, ANN": {"how": "exact"},
         "KAYA, ILYA": {"how": "exact"}, "NG, KIM": {"how": "exact"}}},
     note="a small comma becomes a comma only after the split")
case("names that come out empty",
     csv("Player,GP,G,A", "\u0416\u0430\u043d,1,1,1", "\u0416\u0430\u043d \u0416\u0430\u043a,1,1,1",
         "\u4e2d\u6587,1,1,1"),
     want={"rows": 3, "refused": [2, 3, 4]},
     note="two words give a comma alone, which is no name")
case("pool names are normalised too",
     csv("Player,GP,G,A", "Ann Lee,1,1,1", "Bob Roy,2,2,2"),
     pool=make_pool([P("lee ,ann          "), P("Roy,Bob", "MON"), P("LEE, ANN", "BOS"),
                     P("   "), P("\xb5")], blank_rows=2),
     real=True,
     want={"matched": {"LEE, ANN": {"goals": 1}, "ROY, BOB": {"goals": 2}}, "unmatched": []},
     note="a stored name of blanks, or one that comes out empty, is no player")

# ---- first ten ----
case("first ten characters",
     csv("Player,GP,G,A", "Kirkland Gallant,1,1,1", "Anne Lee,2,2,2", "Ann Lee-Smith,3,3,3",
         "Bo Roy,4,4,4"),
     pool=make_pool([P("GALLANT, KIRK"), P("LEE, ANN"), P("ROY, BO")]),
     want={"matched": {"GALLANT, KIRK": {"how": "first ten", "source": "GALLANT, KIRKLAND"},
                       "ROY, BO": {"how": "exact"}},
           "unmatched": ["LEE, ANN"]})
case("first ten with several rows",
     csv(HEAD, "Kirkland Gallant,PIT,L,1,1,1", "Kirkwood Gallant,BOS,D,2,2,2"),
     pool=make_pool([P("GALLANT, KIRK", "BOS")]),
     want={"matched": {"GALLANT, KIRK": {"how": "first ten", "by": "team", "goals": 2}}})
case("exact before first ten",
     csv(HEAD, "Kirkland Gallant,PIT,L,1,1,1", "Kirk Gallant,BOS,D,2,2,2"),
     pool=make_pool([P("GALLANT, KIRK", "PIT")]),
     want={"matched": {"GALLANT, KIRK": {"how": "exact", "by": "only", "goals": 2}}})

# ---- aliases ----
ALIAS_POOL = make_pool([P("LEE, ANN"), P("ROY, BOB", "MON"), P("FOX, DEE")])
ALIASES = (b'"LEE, ANN","SMITH, ANNIE"\r\n"roy,bob" , "DOE,JANE"\r\n'
           b'"FOX, DEE","NOBODY, AT ALL"\r\n"ROY, BOB","doe , jane"\r\n')
ALIAS_SOURCE = csv(HEAD, "Annie Smith,TOR,C,1,1,1", "Ann Lee,TOR,C,2,2,2", "Jane Doe,MON,D,3,3,3",
                   "Dee Fox,TOR,C,4,4,4")
ALIAS_WANT = {"matched": {"LEE, ANN": {"how": "alias", "source": "SMITH, ANNIE", "goals": 1},
                          "ROY, BOB": {"how": "alias", "source": "DOE, JANE", "goals": 3},
                          "FOX, DEE": {"how": "exact", "goals": 4}}}
case("aliases.txt", ALIAS_SOURCE, pool=ALIAS_POOL, aliases=ALIASES, want=ALIAS_WANT, real=True)
case("--aliases FILE", ALIAS_SOURCE, pool=ALIAS_POOL, aliases=ALIASES, aliases_option=True,
     want=ALIAS_WANT)
case("the later alias wins",
     ALIAS_SOURCE, pool=ALIAS_POOL,
     aliases=b'"LEE, ANN","DOE, JANE"\r\n"LEE, ANN","SMITH, ANNIE"\r\n',
     want={"matched": {"LEE, ANN": {"how": "alias", "source": "SMITH, ANNIE"}}})
case("alias rows resolved like any others",
     csv(HEAD, "Annie Smith,NYR,C,1,1,1", "Annie Smith,TOR,C,2,2,2", "Annie Smith,TOT,C,3,3,3"),
     pool=ALIAS_POOL, aliases=b'"LEE, ANN","SMITH, ANNIE"\r\n',
     want={"matched": {"LEE, ANN": {"how": "alias", "by": "total", "team": "TOR", "goals": 3}}})

# ---- decreases ----
DEC_POOL = make_pool([P("LEE, ANN", "TOR", "C ", 5, 5, 5), P("ROY, BOB", "MON", "D ", 5, 5, 1),
                      P("FOX, DEE", "TOR", "C ", 5, 5, 2)])
case("decreases",
     csv("Player,GP,G,A", "Ann Lee,5,4,5", "Bob Roy,0,5,5", "Dee Fox,0,5,5"), pool=DEC_POOL,
     real=True,
     want={"matched": {"LEE, ANN": {"decrease": True}, "ROY, BOB": {"decrease": False, "games": 0},
                       "FOX, DEE": {"decrease": True}}})
case("0 games in the pool file",
     csv("Player,GP,G,A", "Ann Lee,0,5,5", "Bob Roy,0,5,5"),
     pool=make_pool([P("LEE, ANN", "TOR", "C ", 5, 5, 0), P("ROY, BOB", "MON", "D ", 5, 5, 2)]),
     real=True, allow=True,
     want={"matched": {"LEE, ANN": {"decrease": False}, "ROY, BOB": {"decrease": True}}})
case("nothing matched, and still saved",
     csv("Player,GP,G,A", "Nobody Here,1,1,1"), pool=DEC_POOL, real=True,
     want={"unmatched": ["LEE, ANN", "ROY, BOB", "FOX, DEE"], "matched": {}})
case("decreases allowed",
     csv("Player,GP,G,A", "Ann Lee,5,5,4", "Bob Roy,0,5,5", "Dee Fox,3,6,6"), pool=DEC_POOL,
     real=True, allow=True,
     want={"matched": {"LEE, ANN": {"decrease": True}, "FOX, DEE": {"decrease": False}}})
case("no decrease",
     csv("Player,GP,G,A", "Ann Lee,5,5,5", "Bob Roy,1,5,5", "Dee Fox,9,9,9"), pool=DEC_POOL,
     real=True)
case("totals that leave 16 bits",
     csv("Player,GP,G,A", "Ann Lee,1,16000,16000", "Bob Roy,1,16000,16000"),
     pool=make_pool([P("LEE, ANN"), P("ROY, BOB")], per=2), real=True)

# ---- JSON ----
JPOOL = make_pool([P("LEE, ANN"), P("ROY, BOB", "MON"), P("FOX, DEE"), P("KANE, AL", "NYR")])
case("JSON array", js([{"skaterFullName": "Ann Lee", "teamAbbrevs": "TOR", "positionCode": "C",
                        "gamesPlayed": 5, "goals": 2, "assists": 3, "points": 99}]),
     pool=JPOOL, kind="json", real=True,
     want={"rows": 1, "matched": {"LEE, ANN": {"goals": 2, "assists": 3, "games": 5, "team": "TOR"}}})
case("JSON data", js({"data": [{"firstName": "Ann", "lastName": "Lee", "gamesPlayed": 5,
                                "goals": 2, "assists": 3}], "total": 1}),
     pool=JPOOL, kind="json", want={"matched": {"LEE, ANN": {"goals": 2}}})
case("JSON skaters", js({"skaters": [{"firstName": {"default": "Ann"},
                                      "lastName": {"default": "Lee", "cs": "L\u00e9e"},
                                      "gamesPlayed": 5, "goals": 2, "assists": 3}]}),
     pool=JPOOL, kind="json", want={"matched": {"LEE, ANN": {"goals": 2}}})
case("JSON data that is no array, then skaters",
     js({"data": {"x": 1}, "skaters": [{"skaterFullName": "Ann Lee", "gamesPlayed": 1,
                                         "goals": 1, "assists": 1}]}),
     pool=JPOOL, kind="json", want={"matched": {"LEE, ANN": {"goals": 1}}})
case("JSON object without players", js({"players": []}), kind="json", want={"error": True})
case("JSON malformed", b'[{"skaterFullName": "Ann Lee", ', kind="json", want={"error": True})
case("JSON texts and teams",
     js([{"skaterFullName": {"default": "Ann Lee"}, "teamAbbrevs": "NYR,TOR",
          "gamesPlayed": 1, "goals": 1, "assists": 1},
         {"skaterFullName": "", "firstName": "Bob", "lastName": "Roy", "teamAbbrevs": "",
          "teamAbbrev": {"default": "chi"}, "gamesPlayed": 1, "goals": 2, "assists": 1},
         {"skaterFullName": "Dee Fox", "teamAbbrevs": {"default": ""}, "team": "SEA",
          "gamesPlayed": 1, "goals": 3, "assists": 1},
         {"lastName": "Kane", "firstName": {"default": ""}, "team": {"fr": "X"},
          "gamesPlayed": 1, "goals": 4, "assists": 1}]),
     pool=make_pool([P("LEE, ANN"), P("ROY, BOB", "MON"), P("FOX, DEE"), P("KANE")]),
     kind="json", real=True,
     want={"rows": 4, "matched": {"LEE, ANN": {"team": "TOR"}, "ROY, BOB": {"team": "CHI"},
                                  "FOX, DEE": {"team": "SEA"}, "KANE": {"team": ""}}})
case("JSON numbers",
     js([{"skaterFullName": "Ann Lee", "gamesPlayed": 12.0, "goals": 1, "assists": 1e1},  # 1
         {"skaterFullName": "Bob Roy", "gamesPlayed": 12.5, "goals": 1, "assists": 1},    # 2
         {"skaterFullName": "Bob Roy", "gamesPlayed": "12", "goals": 1, "assists": 1},    # 3
         {"skaterFullName": "Bob Roy", "gamesPlayed": None, "goals": 1, "assists": 1},    # 4
         {"skaterFullName": "Bob Roy", "goals": 1, "assists": 1},                         # 5
         {"skaterFullName": "Bob Roy", "gamesPlayed": True, "goals": 1, "assists": 1},    # 6
         {"skaterFullName": "Bob Roy", "gamesPlayed": 32768, "goals": 1, "assists": 1},   # 7
         {"skaterFullName": "Bob Roy", "gamesPlayed": 1, "goals": 20000, "assists": 12768},  # 8
         {"skaterFullName": "Bob Roy", "gamesPlayed": 1, "goals": [1], "assists": 1},     # 9
         {"skaterFullName": "Dee Fox", "gamesPlayed": 32767.0, "goals": 0, "assists": -0.0}]
        ).replace(b"10.0", b"1e1"),  # assists written 1e1
     pool=JPOOL, kind="json",
     want={"rows": 10, "refused": [2, 3, 4, 5, 6, 7, 8, 9], "unmatched": ["ROY, BOB", "KANE, AL"],
           "matched": {"LEE, ANN": {"games": 12, "assists": 10},
                       "FOX, DEE": {"games": 32767, "assists": 0}}})
case("JSON infinite number",
     b'[{"skaterFullName": "Ann Lee", "gamesPlayed": 1e400, "goals": 1, "assists": 1},'
     b' {"skaterFullName": "Bob Roy", "gamesPlayed": 1, "goals": 1, "assists": 1}]',
     pool=JPOOL, kind="json", want={"rows": 2, "refused": [1]})
case("JSON elements with no name",
     js([{"gamesPlayed": 1, "goals": 1, "assists": 1},
         {"skaterFullName": "", "firstName": "", "gamesPlayed": 1, "goals": 1, "assists": 1},
         7, "Ann Lee", None,
         {"skaterFullName": {"default": 5}, "gamesPlayed": 1, "goals": 1, "assists": 1},
         {"skaterFullName": "Bob Roy", "gamesPlayed": 1, "goals": 1, "assists": 1},
         {"skaterFullName": "\u0416\u0430\u043d", "gamesPlayed": 1, "goals": 1, "assists": 1}]),
     pool=JPOOL, kind="json",
     want={"rows": 8, "refused": [1, 2, 3, 4, 5, 6, 8], "matched": {"ROY, BOB": {"goals": 1}}})
case("JSON total rows",
     js([{"skaterFullName": "Al Kane", "teamAbbrevs": "NYR,BOS", "gamesPlayed": 9, "goals": 9,
          "assists": 9},
         {"skaterFullName": "Al Kane", "teamAbbrevs": "TOT", "gamesPlayed": 1, "goals": 1,
          "assists": 1}]),
     pool=JPOOL, kind="json", real=True,
     want={"matched": {"KANE, AL": {"by": "total", "team": "BOS", "goals": 1}}})
case("JSON below zero",
     js([{"skaterFullName": "Ann Lee", "gamesPlayed": 1, "goals": -1, "assists": 0},
         {"skaterFullName": "Bob Roy", "gamesPlayed": 1, "goals": -40000, "assists": 0},
         {"skaterFullName": "Dee Fox", "gamesPlayed": 1, "goals": -20000, "assists": -20000}]),
     pool=JPOOL, kind="json",
     want={"rows": 3, "refused": [1, 2, 3]},
     note="a negative number is refused in JSON as in a CSV")
case("JSON numbers no double holds, where they do not count",
     b'[{"skaterFullName": "Ann Lee 1e400", "gamesPlayed": 1, "goals": 1, "assists": 1,'
     b' "points": 1e400}, {"skaterFullName": "Bob \\"1e999", "gamesPlayed": -1e-999,'
     b' "goals": 1, "assists": 1}]',
     pool=make_pool([P("LEE 1E400, ANN")]), kind="json",
     want={"rows": 2, "refused": [2], "matched": {"LEE 1E400, ANN": {"goals": 1}}})
case("JSON empty data", js({"data": []}), kind="json", want={"rows": 0})
case("JSON data before skaters",
     js({"skaters": [{"skaterFullName": "Bob Roy", "gamesPlayed": 1, "goals": 1, "assists": 1}],
         "data": [{"skaterFullName": "Ann Lee", "gamesPlayed": 1, "goals": 1, "assists": 1}]}),
     pool=JPOOL, kind="json", want={"matched": {"LEE, ANN": {"goals": 1}}})
case("JSON top level a text", js("Ann Lee"), kind="json", want={"error": True})
case("JSON with a UTF-8 BOM", b"\xef\xbb\xbf" + js([{"skaterFullName": "Ann Lee", "gamesPlayed": 1,
                                                     "goals": 1, "assists": 1}]),
     pool=JPOOL, kind="json", want={"matched": {"LEE, ANN": {"goals": 1}}})


# ---- generated combinations ----------------------------------------------------------------

PEOPLE = [("Ann", "Lee"), ("Bob", "Roy"), ("\u0160imon", "Nov\u00e1k"), ("Hans", "Gro\xdf"),
          ("\xc9mile", "M\xfcller"), ("Pieter", "van Houten"), ("Kirk", "Gallant"),
          ("Kirkland", "Gallant"), ("Dee", "Fox"), ("Al", "Kane"), ("Zo\xeb", "O'Hara"),
          ("Jos\xe9", "De La Cruz"), ("Ty", "Wu"), ("Ren\xe9e", "Lef\xe8vre")]
CODES = ["TOR", "MON", "NYR", "BOS", "CHI", "VGK", "SEA", "LAK", "TBL", "PIT"]
POSITIONS = ["C", "L", "LW", "R", "RW", "D", "G", "c", " d "]


def pool_name(first, last):
    return oracle.normalise(last + ", " + first)


def render_name(r, first, last):
    form = r.randrange(6)
    if form == 0:
        return first + " " + last
    if form == 1:
        return last + ", " + first
    if form == 2:
        return (last + "," + first).upper()
    if form == 3:
        return " " + last + " ,\xa0" + first + " "
    if form == 4:
        return first + "\xa0" + last
    return last + "," + first.lower()


def render_team(r, code):
    form = r.randrange(8)
    if form == 0:
        return code.lower()
    if form == 1:
        return r.choice(CODES) + "/" + code
    if form == 2:
        return r.choice(CODES) + ", " + code
    if form == 3:
        return r.choice(["TOT", "2TM", "3TM"])
    if form == 4:
        return ""
    return code


def render_number(r, value):
    form = r.randrange(14)
    if form == 0:
        return " %d " % value
    if form == 1:
        return "\t%d" % value
    if form == 2 and value == 0:
        return ""
    if form == 3:
        return r.choice(["x", "+1", "1.0", "-1", "32768", "1 2"])  # refused
    return "%d" % value


def generated(seed):
    r = random.Random(seed)
    people = r.sample(PEOPLE, r.randint(3, len(PEOPLE)))
    in_pool = people[:max(2, len(people) - r.randint(0, 3))]
    # A new pool's positions are the last three characters of the picks-file entry (" LW").
    home = {person: r.choice(CODES) for person in people}

    def stored(first, last):  # some pools hold names as typed, where Latin-1 can
        typed = (last + "," + first).lower()
        latin1 = all(ord(c) < 256 for c in typed)
        return typed if latin1 and r.random() < 0.2 else pool_name(first, last)
    pool = make_pool([P(stored(f, l), home[(f, l)],
                        r.choice(["C ", "LW", "D ", "RW", " C ", " LW", " D "]),
                        r.randint(0, 30), r.randint(0, 30), r.randint(1, 40))
                      for f, l in in_pool], per=r.choice([2, 3, 14]))
    use_json = r.random() < 0.25
    rows = []
    for _ in range(r.randint(1, 3 * len(people))):
        first, last = r.choice(people)
        rows.append(dict(first=first, last=last, name=render_name(r, first, last),
                         team=render_team(r, home[(first, last)] if r.random() < 0.5
                                          else r.choice(CODES)), pos=r.choice(POSITIONS),
                         gp=r.randint(0, 60), g=r.randint(0, 40), a=r.randint(0, 40)))
    aliases = None
    if r.random() < 0.3:
        f1, l1 = r.choice(in_pool)
        f2, l2 = r.choice(people)
        aliases = ('"%s","%s"\r\n' % (pool_name(f1, l1), (l2 + ", " + f2).upper())).encode("latin-1", "replace")
    if use_json:
        items = []
        for row in rows:
            item = {}
            if r.random() < 0.5:
                item["skaterFullName"] = row["name"] if r.random() < 0.7 else {"default": row["name"]}
            else:
                item["firstName"], item["lastName"] = row["first"], {"default": row["last"]}
            item[r.choice(["teamAbbrevs", "teamAbbrev", "team"])] = row["team"].replace("/", ",")
            item["positionCode"] = row["pos"]
            for key, value in (("gamesPlayed", row["gp"]), ("goals", row["g"]), ("assists", row["a"])):
                roll = r.random()
                item[key] = (value if roll < 0.85 else float(value) if roll < 0.92
                             else r.choice([None, "1", 1.5, 40000]))
            items.append(item)
        data = js(r.choice([items, {"data": items}, {"skaters": items}]))
        return dict(name="generated %d" % seed, source=data, pool=pool, kind="json",
                    aliases=aliases, aliases_option=False, real=True, allow=r.random() < 0.7,
                    teams=None, want={}, note=None)

    delim = r.choice([",", ";", "\t"])
    eol = r.choice(["\r\n", "\n", "\r"])
    split = r.random() < 0.3
    columns = (["First", "Last"] if split else [r.choice(["Player", "Name", "Skater", "player name"])])
    columns += [r.choice(["Team", "Tm"]), r.choice(["Pos", "Position"]), "GP", "G", "A", "PTS"]
    extra = r.random() < 0.4
    if extra:
        columns.append("Note")
    order = columns[:]
    r.shuffle(order)
    # The header must give the chosen delimiter the most occurrences, as written.
    while True:
        header = delim.join(order)
        counts = {d: header.count(d) for d in (",", ";", "\t")}
        if max(counts, key=lambda d: (counts[d], -[",", ";", "\t"].index(d))) == delim:
            break
        order.append("x")

    def quote(text):
        if any(c in text for c in (delim, '"', "\r", "\n")) or r.random() < 0.1:
            return '"' + text.replace('"', '""') + '"'
        return text

    lines = [""] * r.randint(0, 2) + [header]
    for row in rows:
        cells = {"First": row["first"], "Last": row["last"], "GP": render_number(r, row["gp"]),
                 "G": render_number(r, row["g"]), "A": render_number(r, row["a"]),
                 "PTS": str(row["g"] + row["a"]), "Note": r.choice(["", "a\r\nb", "x" + delim, 'q"'])}
        for c in columns:
            if c in ("Player", "Name", "Skater", "player name"):
                cells[c] = row["name"]
            elif c in ("Team", "Tm"):
                cells[c] = row["team"]
            elif c in ("Pos", "Position"):
                cells[c] = row["pos"]
        lines.append(delim.join(quote(cells.get(c, "")) for c in order))
        if r.random() < 0.1:
            lines.append("")
        if r.random() < 0.05:
            lines.append(header)
    text = eol.join(lines) + (eol if r.random() < 0.8 else "")
    enc = r.choice(["utf-8", "utf-8-sig", "utf-16-le", "utf-16-be", "cp1252"])
    if enc == "cp1252":
        try:
            data = text.encode("cp1252")
        except UnicodeEncodeError:
            data = text.encode("utf-8")
    elif enc == "utf-16-le":
        data = b"\xff\xfe" + text.encode("utf-16-le")
    elif enc == "utf-16-be":
        data = b"\xfe\xff" + text.encode("utf-16-be")
    else:
        data = text.encode(enc)
    return dict(name="generated %d" % seed, source=data, pool=pool, kind="csv", aliases=aliases,
                aliases_option=False, real=r.random() < 0.5, allow=r.random() < 0.7, teams=None,
                want={}, note=None)


# ---- running ----------------------------------------------------------------------------------

def snapshot(folder):
    return {p.name: p.read_bytes() for p in sorted(Path(folder).iterdir()) if p.is_file()}


def check_want(c, result):
    """The oracle against the case's own expectations."""
    problems = []
    w = c["want"]
    if w.get("error"):
        return ["the contract says unreadable, the oracle read it"]
    for key in ("rows", "refused", "unmatched"):
        if key in w and result[key] != w[key]:
            problems.append("%s: contract %r, oracle %r" % (key, w[key], result[key]))
    got = {m["player"]: m for m in result["matched"]}
    for player, fields in w.get("matched", {}).items():
        if player not in got:
            problems.append("matched: contract has %r, oracle not" % player)
            continue
        for k, v in fields.items():
            if got[player][k] != v:
                problems.append("matched %r %s: contract %r, oracle %r" % (player, k, v, got[player][k]))
    amb = {a["player"]: a["candidates"] for a in result["ambiguous"]}
    for player, cands in w.get("ambiguous", {}).items():
        if amb.get(player) != cands:
            problems.append("ambiguous %r: contract %r, oracle %r" % (player, cands, amb.get(player)))
    return problems


def run_cli(cli, args, cwd):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    p = subprocess.run([cli] + args, cwd=cwd, capture_output=True, env=env, stdin=subprocess.DEVNULL,
                       timeout=60)
    return p.returncode, p.stdout, p.stderr


def program_object(stdout):
    obj = json.loads(stdout.decode("utf-8"))
    refused = obj.get("refused")
    if isinstance(refused, list):
        obj["refused"] = [x.get("line") if isinstance(x, dict) else x for x in refused]
        if not all(isinstance(x, dict) and isinstance(x.get("reason"), str) and x["reason"]
                   for x in refused):
            obj["refused reasons"] = "missing"
    return obj


def describe_difference(want, got):
    out = []
    for k in sorted(set(want) | set(got)):
        if want.get(k) != got.get(k):
            if k in ("matched", "ambiguous") and isinstance(got.get(k), list):
                w = {m["player"]: m for m in want.get(k, [])}
                g = {m.get("player"): m for m in got.get(k, [])}
                for p in sorted(set(w) | set(g), key=str):
                    if w.get(p) != g.get(p):
                        out.append("  %s %r:\n    oracle  %r\n    program %r" % (k, p, w.get(p), g.get(p)))
                if list(w) != list(g) and set(w) == set(g):
                    out.append("  %s order: oracle %r, program %r" % (k, list(w), list(g)))
            else:
                out.append("  %s: oracle %r, program %r" % (k, want.get(k), got.get(k)))
    return "\n".join(out)


def check_case(cli, c, work):
    """[] when the program agrees with the oracle (and the oracle with the case's contract)."""
    problems = []
    folder = Path(tempfile.mkdtemp(dir=work))
    src = folder / ("week." + c["kind"])
    src.write_bytes(c["source"])
    (folder / "pool.def").write_bytes(c["pool"][0])
    (folder / "pool.dat").write_bytes(c["pool"][1])
    teams = c["teams"] if c["teams"] is not None else TEAMS
    (folder / "teams.pik").write_bytes(teams)
    args = [src.name, "pool.dat", "--appdir", ".", "--format", "json"]
    aliases = {}
    if c["aliases"] is not None:
        aliases = oracle.read_aliases(c["aliases"])
        if c["aliases_option"]:
            (folder / "other-aliases.txt").write_bytes(c["aliases"])
            args += ["--aliases", "other-aliases.txt"]
            # The program's own aliases.txt is not read then.
            (folder / "aliases.txt").write_bytes(b'"FOX, DEE","SMITH, ANNIE"\r\n')
        else:
            (folder / "aliases.txt").write_bytes(c["aliases"])
    pool = oracle.Pool(c["pool"][0], c["pool"][1])
    status = oracle.APPLIES
    try:
        want, status = oracle.expected_with_status(src.name, c["source"], c["kind"] == "json",
                                                   pool, aliases)
    except oracle.Unreadable:
        want = None
        if c["want"] and not c["want"].get("error"):
            problems.append("the oracle could not read a source the contract reads")
    if want is not None and c["want"]:
        problems += check_want(c, want)

    # A week that takes a client's total past 16 bits is refused by the dry run as by the real
    # one.
    overflows = False
    if want is not None and status != oracle.NOTHING:
        try:
            oracle.apply(oracle.Pool(c["pool"][0], c["pool"][1]), want, DATE.encode(), teams)
        except oracle.Unreadable:
            overflows = True

    before = snapshot(folder)
    code, out, err = run_cli(cli, args + ["--dry-run"], folder)
    if snapshot(folder) != before:
        problems.append("the dry run changed the folder")
    if want is None:
        if code != 1:
            problems.append("unreadable source: status %d, not 1 (%s)" % (code, err.decode(errors="replace").strip()))
    elif overflows:
        if code != 1 or b"Overflow" not in err:
            problems.append("dry run of an overflow: status %d, not 1 (%s)" % (
                code, err.decode(errors="replace").strip()))
    elif code != status:
        problems.append("dry run: status %d, not %d (%s)" % (
            code, status, err.decode(errors="replace").strip()))
    else:
        try:
            got = program_object(out)
        except ValueError:
            got = None
            problems.append("dry run: no JSON object on standard output")
        if got is not None and got != want:
            problems.append("dry run differs:\n" + describe_difference(want, got))

    if c["real"] and want is not None:
        decreasing = any(m["decrease"] for m in want["matched"])
        real_args = args + ["--date", DATE] + (["--allow-decrease"] if c["allow"] else [])
        try:
            files = oracle.apply(oracle.Pool(c["pool"][0], c["pool"][1]), want, DATE.encode(), teams)
        except oracle.Unreadable:
            files = None
        code, out, err = run_cli(cli, real_args, folder)
        after = snapshot(folder)
        if status == oracle.NOTHING:
            # Nothing to apply: nothing written, the object says so.
            if code != oracle.NOTHING:
                problems.append("real run with nothing to apply: status %d, not 3" % code)
            if after != before:
                problems.append("a real run with nothing to apply changed: %s" % sorted(
                    k for k in set(after) | set(before) if after.get(k) != before.get(k)))
            try:
                if program_object(out) != want:
                    problems.append("real run with nothing to apply: its object differs")
            except ValueError:
                problems.append("real run with nothing to apply: no JSON object")
        elif decreasing and not c["allow"] or files is None:
            if code != 1:
                problems.append("real run that must fail: status %d" % code)
            if after != before:
                problems.append("a real run that failed changed: %s" % sorted(
                    k for k in set(after) | set(before) if after.get(k) != before.get(k)))
            if out.strip():
                try:
                    if program_object(out).get("applied") is not False:
                        problems.append("a failed run says applied")
                except ValueError:
                    pass
        else:
            after.pop("pool.history", None)  # the season history records every change
            if code != 0:
                problems.append("real run: status %d (%s)" % (code, err.decode(errors="replace").strip()))
            else:
                try:
                    got = program_object(out)
                    if got != dict(want, applied=True):
                        problems.append("real run's object differs:\n" + describe_difference(dict(want, applied=True), got))
                except ValueError:
                    problems.append("real run: no JSON object")
            (d, dat), teams_after = files
            for name, content in (("pool.def", d), ("pool.dat", dat), ("teams.pik", teams_after)):
                if after.get(name) != content:
                    problems.append("real run: %s differs\n  oracle  %r\n  program %r" % (
                        name, content, after.get(name)))
            # The pool's own player file keeps the ids the source gave (none from these sources).
            extra = set(after) - set(before) - {"pool.players"}
            if extra:
                problems.append("real run wrote more files: %s" % sorted(extra))
    shutil.rmtree(folder)
    return problems


USAGE = [
    ([], 2), (["week.csv"], 2), (["week.csv", "pool.dat", "--format", "xml"], 2),
    (["week.csv", "pool.dat", "--bogus"], 2), (["week.csv", "pool.dat", "extra"], 2),
    (["week.csv", "pool.dat", "--date"], 2), (["week.csv", "pool.dat", "--aliases"], 2),
    (["missing.csv", "pool.dat", "--dry-run"], 1), (["week.csv", "missing.dat", "--dry-run"], 1),
    (["week.csv", "pool.dat", "--dry-run", "--aliases", "missing.txt"], 1),
    (["week.csv", "pool.dat", "--dry-run"], 0), (["week.csv", "pool.dat", "--dry-run", "--format", "text"], 0),
    # Nothing to apply, dry or real: 3, nothing written.
    (["empty.csv", "pool.dat", "--dry-run"], 3), (["empty.csv", "pool.dat"], 3),
    (["nobody.csv", "pool.dat"], 3), (["nobody.csv", "pool.dat", "--format", "text"], 3),
    # The league's service by season; a wrong one, or an address it cannot be, is a usage error.
    (["league:2026-2028", "pool.dat"], 2), (["league:26-27", "pool.dat"], 2),
    (["league:2026-2027:preseason", "pool.dat"], 2),
    (["league", "pool.dat", "--league-url", "http://stats.example.org/skater/summary"], 2),
    (["week.csv", "pool.dat", "--timeout", "0"], 2), (["week.csv", "pool.dat", "--timeout", "x"], 2),
]


def check_usage(cli, work):
    problems = []
    folder = Path(tempfile.mkdtemp(dir=work))
    (folder / "week.csv").write_bytes(csv(HEAD, "Ann Lee,TOR,C,5,1,1"))
    (folder / "empty.csv").write_bytes(csv(HEAD))
    (folder / "nobody.csv").write_bytes(csv(HEAD, "Zed Nobody,TOR,C,5,1,1"))
    (folder / "pool.def").write_bytes(DEFAULT_POOL[0])
    (folder / "pool.dat").write_bytes(DEFAULT_POOL[1])
    (folder / "teams.pik").write_bytes(TEAMS)
    before = snapshot(folder)
    for args, status in USAGE:
        code, _, _ = run_cli(cli, ["import"] + args + ["--appdir", "."], folder)
        if code != status:
            problems.append("import %s: status %d, not %d" % (" ".join(args), code, status))
    if snapshot(folder) != before:
        problems.append("the usage checks changed the folder")
    shutil.rmtree(folder)
    return problems


def main(argv):
    cli = os.path.abspath(argv[1])
    many = int(argv[argv.index("--generated") + 1]) if "--generated" in argv else 40
    seed = int(argv[argv.index("--seed") + 1]) if "--seed" in argv else 1
    verbose = "-v" in argv
    part, parts = 1, 1
    if "--part" in argv:
        part, parts = (int(x) for x in argv[argv.index("--part") + 1].split("/"))
        if not 1 <= part <= parts:
            print("--part K/N needs 1 <= K <= N")
            return 2
    work = tempfile.mkdtemp(prefix="rinkbook-import-oracle-")
    real_cli = cli
    failures = 0
    try:
        cases = CASES + [generated(seed + k) for k in range(many)]
        cases = cases[part - 1::parts]
        wrapper = Path(work) / "cli"
        wrapper.write_text('#!/bin/sh\nexec "%s" import "$@"\n' % real_cli)
        wrapper.chmod(0o755)
        for c in cases:
            problems = check_case(str(wrapper), c, work)
            if problems:
                failures += 1
                print("FAIL %s%s" % (c["name"], " (" + c["note"] + ")" if c["note"] else ""))
                for p in problems:
                    print("  " + p.replace("\n", "\n  "))
            elif verbose:
                print("ok   %s" % c["name"])
        usage = part == 1
        if usage:
            problems = check_usage(real_cli, work)
            if problems:
                failures += 1
                print("FAIL usage and exit statuses")
                for p in problems:
                    print("  " + p)
        print("%d of %d cases differ" % (failures, len(cases) + usage))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
