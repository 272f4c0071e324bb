#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Opens a page in Debian's headless Chromium, driven over its DevTools pipe
(--remote-debugging-pipe: commands as JSON on file descriptor 3, answers on 4, each ended by a NUL
byte), at one or more viewport sizes, and prints as JSON what a script measured there; saves a
screenshot of each size when asked.

    page_browser.py PAGE.html --size 390x844m --size 1280x800 [--shots PREFIX] [--full]
                    [--measure SCRIPT.js] [--type TEXT --into SELECTOR]

A size ending in "m" is a mobile device (touch, meta viewport honoured). The measuring script is
an expression whose value is printed; without one, the page's scroll width and height. A shot is
PREFIX-WIDTHxHEIGHT.png, the whole page with --full. Nothing is fetched from any network: the
browser is told to refuse every address but the page's own file.
"""
import argparse
import base64
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

CHROMIUM = "/usr/bin/chromium-headless-shell"
TIMEOUT = 60


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="rinkbook-chromium-")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        # The browser reads on 3 and writes on 4.
        def child_fds():
            # Copies first: a pipe end that is already 3 or 4 would keep its close-on-exec flag.
            r, w = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(r, 3)
            os.dup2(w, 4)

        args = [CHROMIUM, "--headless", "--remote-debugging-pipe", "--disable-gpu",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-quic", "--hide-scrollbars", "--mute-audio",
                "--font-render-hinting=none", "--force-color-profile=srgb",
                "--user-data-dir=" + self.profile, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # the sandbox refuses to start as root
        self.process = subprocess.Popen(args, preexec_fn=child_fds, pass_fds=(),
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, close_fds=False)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def close(self):
        try:
            self.send("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(5)
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    def read_message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("the browser did not answer in time")
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if not ready:
                continue
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise EOFError("the browser ended")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + TIMEOUT
        while True:
            answer = self.read_message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})
            self.events.append(answer)

    def wait_event(self, method, session, deadline):
        while True:
            for i, e in enumerate(self.events):
                if e.get("method") == method and e.get("sessionId") == session:
                    return self.events.pop(i)
            self.events.append(self.read_message(deadline))


def evaluate(browser, session, expression):
    result = browser.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                              "awaitPromise": True}, session)
    if "exceptionDetails" in result:
        raise RuntimeError("the script failed: %s" % json.dumps(result["exceptionDetails"]))
    return result["result"].get("value")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("--size", action="append", required=True)
    parser.add_argument("--shots")
    parser.add_argument("--full", action="store_true")
    parser.add_argument("--measure")
    parser.add_argument("--type", help="text typed into --into before measuring")
    parser.add_argument("--into")
    args = parser.parse_args()
    measure = "({scrollWidth: document.documentElement.scrollWidth, " \
              "scrollHeight: document.documentElement.scrollHeight})"
    if args.measure:
        with open(args.measure, encoding="utf-8") as f:
            measure = f.read()
    url = "file://" + os.path.abspath(args.page)

    browser = Browser()
    out = {}
    try:
        target = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = browser.send("Target.attachToTarget",
                               {"targetId": target, "flatten": True})["sessionId"]
        browser.send("Page.enable", {}, session)
        browser.send("Runtime.enable", {}, session)
        browser.send("Network.enable", {}, session)
        # Only the page's own file may load: anything else is a fault of the page.
        browser.send("Network.setBlockedURLs", {"urls": ["http://*", "https://*", "ws://*",
                                                        "wss://*", "ftp://*"]}, session)
        for size in args.size:
            mobile = size.endswith("m")
            width, height = (int(v) for v in size.rstrip("m").split("x"))
            browser.send("Emulation.setDeviceMetricsOverride",
                         {"width": width, "height": height, "deviceScaleFactor": 1,
                          "mobile": mobile}, session)
            browser.send("Emulation.setTouchEmulationEnabled", {"enabled": mobile}, session)
            browser.send("Page.navigate", {"url": url}, session)
            browser.wait_event("Page.loadEventFired", session, time.monotonic() + TIMEOUT)
            evaluate(browser, session, "document.fonts.ready.then(() => true)")
            if args.type is not None:
                browser.send("Runtime.evaluate", {"expression":
                             "document.querySelector(%s).focus()" % json.dumps(args.into)},
                             session)
                browser.send("Input.insertText", {"text": args.type}, session)
            value = evaluate(browser, session, measure)
            out[size] = value
            if args.shots:
                params = {"format": "png"}
                if args.full:
                    metrics = browser.send("Page.getLayoutMetrics", {}, session)
                    content = metrics["cssContentSize"]
                    params["captureBeyondViewport"] = True
                    params["clip"] = {"x": 0, "y": 0, "width": width,
                                      "height": min(content["height"], 16000), "scale": 1}
                shot = browser.send("Page.captureScreenshot", params, session)
                with open("%s-%s.png" % (args.shots, size), "wb") as f:
                    f.write(base64.b64decode(shot["data"]))
    finally:
        browser.close()
    json.dump(out, sys.stdout)
    print()


if __name__ == "__main__":
    main()
