#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the sample data that ships with Rinkbook: an invented league season on a statistics page
in the site's fixed-column layout (CBSstats.txt), the season's picks file (pickfile.pik), a
sample pool of six clients (sample.dat / sample.def), and the two later weeks of the same season
as today's sources give them: a spreadsheet's CSV (stats-1997-12-21.csv) and the league
service's JSON (stats-1997-12-28.json). Deterministic: the same files every run.

parsed.txt and parspik.txt are made from these by the program's own parser:
    rinkbook-cli parse --appdir data
"""
import json
import random
import sys
from pathlib import Path

TEAMS = ["ANA", "BOS", "BUF", "CGY", "CAR", "CHI", "COL", "DAL", "DET", "EDM", "FLA", "LOS", "MON",
         "NJD", "NYI", "NYR", "OTT", "PHI", "PHO", "PIT", "SAN", "STL", "TAM", "TOR", "VAN", "WAS"]
SURNAMES = """Abbott Albrecht Arsenault Aucoin Bablanc Barkov Beaulieu Belanger Bergeron Bertrand
Blackburn Boisvert Bouchard Boudreau Brassard Brodeur Campbell Carlson Caron Chabot Chartrand
Cloutier Cormier Cote Dahlgren Davidson Desjardins Dionne Drouin Dubois Duchesne Dufresne Dumont
Eklund Ellison Fairbanks Ferland Fleury Forsberg Fortier Gagnon Gallant Gauthier Girard Gravel
Grenier Halvorsen Harkness Hedberg Henning Hurtubise Isaksson Jablonski Janssen Johansson Karlsson
Kowalczyk Kristensen Labelle Lachance Lafleur Lalonde Landry Lapointe Larocque Leblanc Leclerc
Lemieux Lindgren Lundqvist Mackenzie Maltais Marchand Martel McAllister McCormack McLeod Meunier
Morin Nadeau Nilsson Nordstrom Olander Ouellet Paquette Paradis Pelletier Perron Picard Plante
Poirier Prescott Quintal Rasmussen Renaud Richard Robitaille Rousseau Sauve Savard Simard Sundin
Tanguay Tardif Theriault Thibault Tremblay Turcotte Vachon Vaillancourt Valiquette Vermette Wallin
Westlund Whitfield Yelle Zetterlund""".split()
FIRSTS = """Adam Alex Andre Anders Bill Bobby Brad Brian Chris Claude Craig Dale Dan Dave Denis Derek
Doug Eric Gary Glen Greg Jacques Jamie Jason Jean Jeff Joe John Keith Ken Kevin Kirk Luc Marc Mark
Martin Mats Mike Nick Pat Paul Pavel Peter Pierre Ray Rick Rob Ron Sami Scott Sergei Steve Ted Terry
Tim Tom Tony Travis Vincent Wayne""".split()
POSITIONS = ["C ", "C ", "LW", "RW", "D ", "D "]
# The league's 32 teams of today, in the order the manual update is to walk them.
TEAMS_TODAY = ["ANA", "BOS", "BUF", "CGY", "CAR", "CHI", "COL", "CBJ", "DAL", "DET", "EDM", "FLA",
               "LAK", "MIN", "MTL", "NSH", "NJD", "NYI", "NYR", "OTT", "PHI", "PIT", "SJS", "SEA",
               "STL", "TBL", "TOR", "UTA", "VAN", "VGK", "WSH", "WPG"]
# The 1997 codes that today's sources write differently.
TODAY_CODE = {"LOS": "LAK", "MON": "MTL", "SAN": "SJS", "TAM": "TBL", "WAS": "WSH"}
CLIENTS = ["BOB TREMBLAY", "SUE MACKENZIE", "THE ICEMEN", "GORDIE'S GHOST", "LUCIE ROY", "DAN O'NEIL"]


def make_players(rng):
    # The pick lookups of the program go by the first 10 characters of the upper-cased name, so
    # no two players of the sample season agree there.
    seen = set()
    players = []
    for team in TEAMS:
        for _ in range(23):
            while True:
                name = f"{rng.choice(SURNAMES)}, {rng.choice(FIRSTS)}"
                if name.upper()[:10] not in seen:
                    seen.add(name.upper()[:10])
                    break
            pos = rng.choice(POSITIONS)
            games = rng.randint(20, 41)
            skill = rng.random() ** 2
            scale = 0.55 if pos.startswith("D") else 1.0
            goals = int(games * skill * 0.7 * scale)
            assists = int(games * skill * 0.9 * (1.3 if pos.startswith("D") else 1.0))
            players.append(dict(name=name, team=team, pos=pos, games=games, goals=goals, assists=assists,
                                pm=rng.randint(-15, 20), pim=rng.randint(0, 90), ppg=goals // 4,
                                shg=1 if goals > 15 else 0, shots=goals * rng.randint(6, 10) + rng.randint(5, 30)))
    return players


def page_line(p):
    pts = p["goals"] + p["assists"]
    pct = 100.0 * p["goals"] / p["shots"] if p["shots"] else 0.0
    line = (f"{p['name']:<27}{p['team']} {p['pos']} {p['games']:>3}"
            f"{p['pm']:>+4}{p['pim']:>5}   {p['goals']:>3} {p['assists']:>3}  {pts:>3}"
            f"{p['ppg']:>4}{p['shg']:>4}{p['shots']:>5}{pct:>6.1f}")
    assert line[27:30] == p["team"] and line[31:33] == p["pos"] and int(line[58:61]) == pts
    return line


def make_page(players, address):
    lines = ["<HTML><HEAD><TITLE>NHL Sortable Statistics - Year to date</TITLE></HEAD>",
             "<BODY BGCOLOR=\"#FFFFFF\">", "<H2>NHL Player Statistics</H2>",
             "<P>Year-to-date statistics, all players, sorted by name.</P>", "<PRE>",
             "Player                     Tm  Po  GP  +/- PIM     G   A   PTS PPG SHG  SOG   PCT",
             "-" * 84]
    for p in sorted(players, key=lambda p: p["name"].upper()):
        lines.append(page_line(p))
    lines += ["</PRE>", "<P>Statistics are unofficial until confirmed by the league.</P>",
              "</BODY></HTML>", ""]
    return "\n".join(lines)


def pick_entry(p):
    return f"{p['name'].upper():<27}"[:22] + " " + p["team"] + " " + p["pos"]


def main(out):
    rng = random.Random(1997)
    players = make_players(rng)
    address = "http://stats.example.net/u/archive/hockey/nhl/sort/1997/ytd/AName.html\r\n"
    page = make_page(players, address)
    (out / "CBSstats.txt").write_bytes(('"' + page + '","' + address + '"\r\n').encode("latin-1"))

    # The 98 offered players, seven to a box: the stronger scorers spread over the boxes.
    ranked = sorted(players, key=lambda p: -(p["goals"] + p["assists"]))
    offered = ranked[:98]
    rng.shuffle(offered)
    (out / "pickfile.pik").write_bytes("".join(f'"{pick_entry(p)}"\r\n' for p in offered).encode("latin-1"))

    # Six clients, one pick per box, after a few weeks of internet updates.
    clients = []
    for name in CLIENTS:
        picks = []
        for box in range(14):
            p = offered[box * 7 + rng.randrange(7)]
            pts = p["goals"] + p["assists"]
            picks.append(dict(player=f"{p['name'].upper():<27}", team=p["team"], pos=p["pos"],
                              goals=p["goals"], assists=p["assists"], games=p["games"], points=pts))
        picks.sort(key=lambda q: -q["points"])  # stable: ties keep their box order
        goals = sum(q["goals"] for q in picks)
        assists = sum(q["assists"] for q in picks)
        points = sum(q["points"] for q in picks)
        clients.append(dict(name=name, goals=goals, assists=assists, points=points,
                            prev=points - rng.randint(4, 16), picks=picks))
    clients.sort(key=lambda c: -c["points"])
    data = []
    for c in clients:
        data.append(f'"{c["name"]}",{c["goals"]},{c["assists"]},{c["points"]},{c["prev"]}\r\n')
        for q in c["picks"]:
            data.append(f'"{q["player"]}","{q["team"]}","{q["pos"]}",{q["goals"]},{q["assists"]},'
                        f'{q["games"]},{q["points"]}\r\n')
    (out / "sample.dat").write_bytes("".join(data).encode("latin-1"))
    (out / "sample.def").write_bytes(f'{len(clients)},14,"12-14-1997"\r\n'.encode("latin-1"))
    (out / "teams.pik").write_bytes("".join(f'"{t}"\r\n' for t in TEAMS).encode("latin-1"))
    (out / "teams-today.pik").write_bytes("".join(f'"{t}"\r\n' for t in TEAMS_TODAY).encode("latin-1"))
    make_later_weeks(out, players)


def first_last(name):
    last, first = name.split(", ")
    return f"{first} {last}"


def play_week(rng, players):
    """Every player a week older: up to three more games, some goals and assists."""
    for p in players:
        played = rng.randint(2, 3)
        p["games"] += played
        p["goals"] += rng.randint(0, played) if rng.random() < 0.5 else 0
        p["assists"] += rng.randint(0, played)


def make_later_weeks(out, players):
    """Two later weeks of the season, for the statistics import. What each shows:
    - a traded player (Terry Ferland, BUF to NYR): a season-total row and a row per team in the
      CSV, one row with both codes in the JSON;
    - two players whom the first ten characters cannot tell from the pool's Alex Chabot
      (Alexandre and Alexis Chabot, on other teams): ambiguous until the organiser chooses;
    - accented names: Luc Šimard matches the pool's SIMARD, LUC once accents outside Latin-1 are
      dropped; André Fortier matches FORTIER, ANDRE by his first ten characters;
    - a player missing from the list (Terry Grenier, injured);
    - a statistics correction in the CSV (Alex Ferland loses an assist): a decrease to confirm.
    """
    rng = random.Random(1221)
    week = [dict(p) for p in players]
    by_name = {p["name"]: p for p in week}
    for name in ("Ferland, Terry", "Chabot, Alex", "Simard, Luc", "Fortier, Andre", "Grenier, Terry",
                 "Ferland, Alex"):
        assert name in by_name, name

    def csv_week():
        play_week(rng, week)
        traded = by_name["Ferland, Terry"]
        corrected = by_name["Ferland, Alex"]
        corrected["assists"] = next(p for p in players if p["name"] == "Ferland, Alex")["assists"] - 1
        header = "Player;Team;Pos;GP;G;A;PTS"
        lines = [header]
        rows = 0
        for p in sorted(week, key=lambda p: p["name"].upper()):
            name, pos = p["name"], p["pos"].strip()
            if name == "Grenier, Terry":
                continue
            if rows and rows % 40 == 0:
                lines.append(header)  # the site repeats its header every 40 players
            rows += 1
            shown = {"Simard, Luc": "Luc \u0160imard", "Fortier, Andre": "Andr\u00e9 Fortier"}.get(
                name, first_last(name))
            if name == "Chabot, Alex":
                lines.append(f"Alexandre Chabot;COL;{pos};{p['games']};{p['goals']};{p['assists']};"
                             f"{p['goals'] + p['assists']}")
                lines.append(f"Alexis Chabot;DAL;{pos};{p['games'] - 4};3;5;8")
                continue
            if p is traded:
                early = dict(games=p["games"] - 5, goals=p["goals"] - 2, assists=p["assists"] - 1)
                late = dict(games=5, goals=2, assists=1)
                for team, part in (("TOT", p), ("BUF", early), ("NYR", late)):
                    lines.append(f"{shown};{team};{pos};{part['games']};{part['goals']};"
                                 f"{part['assists']};{part['goals'] + part['assists']}")
                continue
            lines.append(f"{shown};{p['team']};{pos};{p['games']};{p['goals']};{p['assists']};"
                         f"{p['goals'] + p['assists']}")
        # A spreadsheet's export: Windows-1252, CR LF.
        return ("\r\n".join(lines) + "\r\n").encode("cp1252")

    def json_week():
        play_week(rng, week)
        # The correction came with a game more, an assist made up: no decrease in this week.
        pool_values = next(p for p in players if p["name"] == "Ferland, Alex")
        by_name["Ferland, Alex"]["assists"] = max(by_name["Ferland, Alex"]["assists"],
                                                  pool_values["assists"] + 1)
        data = []
        for p in sorted(week, key=lambda p: -(p["goals"] + p["assists"])):
            name = p["name"]
            if name == "Grenier, Terry":
                continue
            teams = TODAY_CODE.get(p["team"], p["team"])
            if name == "Ferland, Terry":
                teams = "BUF,NYR"
            shown = {"Simard, Luc": "Luc \u0160imard", "Fortier, Andre": "Andr\u00e9 Fortier"}.get(
                name, first_last(name))
            element = dict(skaterFullName=shown, teamAbbrevs=teams, positionCode=p["pos"].strip()[0],
                           gamesPlayed=p["games"], goals=p["goals"], assists=p["assists"],
                           points=p["goals"] + p["assists"])
            if name == "Chabot, Alex":
                element["skaterFullName"] = "Alexandre Chabot"
                element["teamAbbrevs"] = "COL"
                data.append(element)
                element = dict(element, skaterFullName="Alexis Chabot", teamAbbrevs="DAL",
                               gamesPlayed=p["games"] - 4, goals=4, assists=5, points=9)
            data.append(element)
        return (json.dumps({"data": data, "total": len(data)}, indent=1, ensure_ascii=False)
                + "\n").encode("utf-8")

    (out / "stats-1997-12-21.csv").write_bytes(csv_week())
    (out / "stats-1997-12-28.json").write_bytes(json_week())


if __name__ == "__main__":
    main(Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data"))
