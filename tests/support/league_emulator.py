#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The league's statistics service as the tests need it, on 127.0.0.1.

It answers the skaters' and the goalies' summary reports as the service documents them:
GET .../skater/summary?...&start=S&limit=L&cayenneExp=seasonId%3D20262027%20and%20gameTypeId%3D2
with {"data": [rows sorted by playerId], "total": N}. Like the service it caps limit at 100
(limit=-1 too). The rows come from a JSON file read again at each request, so a test changes the
answer by rewriting it: {"season": 20262027, "skaters": [...], "goalies": [...]}; a row without a
playerId gets 8470001 + its place, without a seasonId the file's season. A season or game type
other than the file's is an empty answer.

Faults, each named once in --faults (a comma list), make it misbehave deterministically:
  busy            503 once for the page at start=100
  busy-after=S    the same with Retry-After: S (seconds)
  busy-date=S     the same with Retry-After as an HTTP date S seconds after its Date
  busy-always     503 for the page at start=100 every time
  throttle        429 once for the first page
  drop            the connection closed half way through the answer once, for start=200
  drip            the page at start=200 sent a few bytes at a time
  slow=S          every page answered after S seconds (a slow service, for a run to be watched)
  total-once      at start=200 (once) a player is added: the total is one more from then on
  total-always    every answer at start=200 carries another total
  repeat-once     the page at start=100 begins with the last row of the first page, once
  repeat-always   the same every time
  second-season   one row of the page at start=100 is of the season before
  short           the total says 50 rows more than there are
  more            the total says 1 row fewer than there are
  huge-total      the total says 20000
  not-shape       the page at start=100 is a bare list
  cap=N           limit capped at N instead of 100
  stall           the first page (start=0) never answered: the request read, nothing sent back
Every request's path and query is appended to --log as one line. The server ends by itself after
--life seconds (60), so a test that dies leaves nothing behind.
"""

import argparse
import email.utils
import json
import socketserver
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit


class State:
    def __init__(self, args):
        self.args = args
        self.faults = {}
        for item in filter(None, (args.faults or "").split(",")):
            name, _, value = item.partition("=")
            self.faults[name] = value
        self.lock = threading.Lock()
        self.used = set()       # faults that happen once, once they have
        self.extra = 0          # players added by total-once
        self.moves = 0          # totals given by total-always

    def once(self, name):
        with self.lock:
            if name not in self.faults or name in self.used:
                return False
            self.used.add(name)
            return True

    def rows(self, report, season, game_type):
        with open(self.args.data, encoding="utf-8") as f:
            answer = json.load(f)
        served = answer.get("season", 20262027)
        games = answer.get("gameType", 2)
        if season != served or game_type != games:
            return []
        rows = []
        for i, row in enumerate(answer.get(report, [])):
            row = dict(row)
            row.setdefault("playerId", 8470001 + i + (0 if report == "skaters" else 5000))
            row.setdefault("seasonId", served)
            rows.append(row)
        for k in range(self.extra if report == "skaters" else 0):
            rows.append({"playerId": 8490001 + k, "seasonId": served,
                         "skaterFullName": "Added Latecomer%d" % k, "teamAbbrevs": "QUE",
                         "positionCode": "C", "gamesPlayed": 1, "goals": 0, "assists": 0})
        rows.sort(key=lambda r: r["playerId"])
        return rows


def cayenne(query):
    """seasonId and gameTypeId of cayenneExp=seasonId=20262027 and gameTypeId=2."""
    season, game_type = None, None
    for part in query.get("cayenneExp", [""])[0].split(" and "):
        key, _, value = part.partition("=")
        if key.strip() == "seasonId" and value.strip().isdigit():
            season = int(value)
        if key.strip() == "gameTypeId" and value.strip().isdigit():
            game_type = int(value)
    return season, game_type


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, status, body, headers=(), drip=False):
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Date", email.utils.formatdate(usegmt=True))
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        if not drip:
            self.wfile.write(body)
            return
        for i in range(0, len(body), 512):
            self.wfile.write(body[i:i + 512])
            self.wfile.flush()
            time.sleep(0.002)

    def do_GET(self):
        state = self.server.state
        with open(state.args.log, "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        url = urlsplit(self.path)
        query = parse_qs(url.query)
        if url.path.endswith("/skater/summary"):
            report = "skaters"
        elif url.path.endswith("/goalie/summary"):
            report = "goalies"
        else:
            self.send_body(404, b'{"message": "no such report"}')
            return
        start = int(query.get("start", ["0"])[0])
        limit = int(query.get("limit", ["100"])[0])
        cap = int(state.faults.get("cap") or 100)
        if limit < 0 or limit > cap:
            limit = cap
        f = state.faults
        if "slow" in f:
            time.sleep(float(f["slow"]))

        if start == 0 and "stall" in f:
            # Held open until the server ends: a service that has stopped answering.
            time.sleep(state.args.life)
            return
        if start == 0 and state.once("throttle"):
            self.send_body(429, b'{"message": "slow down"}')
            return
        if start == 100 and ("busy-always" in f or state.once("busy")):
            self.send_body(503, b'{"message": "busy"}')
            return
        if start == 100 and state.once("busy-after"):
            self.send_body(503, b'{"message": "busy"}', [("Retry-After", f["busy-after"])])
            return
        if start == 100 and state.once("busy-date"):
            when = email.utils.formatdate(time.time() + float(f["busy-date"]), usegmt=True)
            self.send_body(503, b'{"message": "busy"}', [("Retry-After", when)])
            return
        if start == 200 and state.once("drop"):
            # Half an answer, then the connection is gone.
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", "5000")
            self.end_headers()
            self.wfile.write(b'{"data": [')
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if start == 200 and report == "skaters" and state.once("total-once"):
            state.extra += 1

        season, game_type = cayenne(query)
        rows = state.rows(report, season, game_type)
        total = len(rows)
        page = rows[start:start + limit]
        if start == 100 and page and ("repeat-always" in f or state.once("repeat-once")):
            page = [rows[99]] + page[:-1]
        if start == 100 and page and "second-season" in f:
            page[len(page) // 2] = dict(page[len(page) // 2], seasonId=season - 10001)
        if start == 200 and report == "skaters" and "total-always" in f:
            state.moves += 1
            total += state.moves
        if "short" in f:
            total += 50
        if "more" in f:
            total -= 1
        if "huge-total" in f:
            total = 20000
        answer = {"data": page, "total": total}
        if start == 100 and "not-shape" in f:
            answer = page
        body = json.dumps(answer, ensure_ascii=False).encode("utf-8")
        self.send_body(200, body, drip=start == 200 and "drip" in f)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--data", required=True)
    p.add_argument("--log", required=True)
    p.add_argument("--faults", default="")
    p.add_argument("--life", type=float, default=60)
    args = p.parse_args()
    socketserver.TCPServer.allow_reuse_address = True
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.state = State(args)
    print(server.server_address[1], flush=True)
    threading.Timer(args.life, server.shutdown).start()
    server.serve_forever()
    server.server_close()
    sys.exit(0)


if __name__ == "__main__":
    main()
