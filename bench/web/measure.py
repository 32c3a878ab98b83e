#!/usr/bin/python3
"""Measures the page as a user meets it in headless chromium, and prints the
figures (a benchmark, not a test: read them):

  transfer   every request of a first visit, the service worker's copies
             included, as a server sends it plain and gzip-compressed
             (level 6), file by file and in all
  start-up   navigation to the window painted (the frame after Form1 is laid
             out) and to it interactive (the focus in Edit1, the program's
             state "ready"), against a static HTML page with the same 23
             elements and no program; runs alternate, each in a new browser
             with an empty profile; medians and quartiles
  keys       a key typed at the end of a field that holds 0, 10,000 and
             1 MiB of text: keydown to the frame after the input event
  lighthouse performance, accessibility and best practices, mobile (the
             default) and desktop, the site served gzip-compressed
             (lighthouse@12.2.3 from npm, installed in bench/web/node_modules
             on first use, against Debian's chromium)

Usage: bench/web/measure.py [--site DIR] [--runs N] [--out DIR] [--no-lighthouse]
  --site  the built site (build-web/site; scripts/build-web builds it)
  --runs  start-ups of each page (10)
  --out   where the Lighthouse reports and figures go (build-web/bench)
Debian's python3, which has python3-selenium.
"""

import argparse
import functools
import gzip
import http.server
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from web_page import Browser, Keys, poll  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# The main window's 23 controls at their designed places, as plain elements
# without the program: the logo's box, eleven labels, the credit box, nine
# fields and the button.
STATIC_PAGE = """<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Static</title>
<style>
body { margin: 0; background: #fff; font: 12px "IPAPGothic", sans-serif; }
#Form1 { position: absolute; left: 8px; top: 8px; border: 1px solid #888; background: #f0f0f0; }
#Form1 header { height: 22px; line-height: 22px; padding: 0 6px; background: #ddd; }
.area { position: relative; width: 425px; height: 137px; margin: 5px; }
.area > * { position: absolute; box-sizing: border-box; margin: 0; font: inherit; }
.shape { background: #fff; border: 1px solid #000; }
</style></head>
<body>
<section id="Form1" aria-label="コトリナくん"><header>コトリナくん</header><div class="area">
<canvas id="Image1" width="100" height="100" style="left:0;top:0" role="img" aria-label="logo"></canvas>
%s
</div></section>
</body></html>
"""
CONTROLS = [
    ("Label1", 120, 8, "Score 1"), ("Label2", 120, 40, "Score 2"), ("Label3", 120, 72, "Score 3"),
    ("Label4", 240, 8, "Rate"), ("Label5", 240, 40, "Rate"), ("Label6", 240, 72, "Rate"),
    ("Shape1", 168, 96, None), ("Label7", 176, 104, "コトリナソフト"), ("Label8", 176, 120, "kotorina.example"),
    ("Label9", 344, 8, "Slope"), ("Label10", 344, 40, "Slope"), ("Label11", 344, 72, "Slope"),
    ("Edit1", 168, 0, "Score1"), ("Edit2", 168, 32, "Score2"), ("Button1", 0, 112, "簡易 HC の計算"),
    ("Edit3", 168, 64, "Score3"), ("Edit4", 272, 0, "72"), ("Edit5", 272, 32, "72"), ("Edit6", 272, 64, "72"),
    ("Edit7", 376, 0, "113"), ("Edit8", 376, 32, "113"), ("Edit9", 376, 64, "113"),
]


def static_page():
    parts = []
    for name, left, top, text in CONTROLS:
        at = "left:%dpx;top:%dpx" % (left, top)
        if name.startswith("Edit"):
            focus = " autofocus" if name == "Edit1" else ""
            parts.append('<input id="%s" style="%s;width:49px;height:20px" value="%s" aria-label="%s"%s>' %
                         (name, at, text, name, focus))
        elif name == "Button1":
            parts.append('<button id="%s" style="%s;width:105px;height:25px">%s</button>' % (name, at, text))
        elif name == "Shape1":
            parts.append('<div id="%s" class="shape" style="%s;width:257px;height:41px"></div>' % (name, at))
        else:
            parts.append('<span id="%s" style="%s">%s</span>' % (name, at, text))
    return STATIC_PAGE % "\n".join(parts)


# Injected into every document before its own scripts: the times (from the
# navigation's start) when Form1 is first laid out and the frame after it,
# and when the focus is in Edit1 with the program ready (or no program).
OBSERVER = """
(function() {
  var marks = window.__marks = {};
  function check() {
    var form = document.getElementById('Form1');
    if (!marks.laidOut && form && form.offsetWidth > 0 && !form.closest('[hidden]')) {
      marks.laidOut = performance.now();
      requestAnimationFrame(function() { requestAnimationFrame(function() { marks.painted = performance.now(); }); });
    }
    var state = document.body && document.body.dataset.state;
    var active = document.activeElement;
    if (!marks.interactive && active && active.id === 'Edit1' && (state === undefined || state === 'ready')) {
      marks.interactive = performance.now();
    }
    if (!(marks.laidOut && marks.interactive)) requestAnimationFrame(check);
  }
  new MutationObserver(check).observe(document, {subtree: true, childList: true, attributes: true});
  document.addEventListener('focusin', check, true);
  requestAnimationFrame(check);
})();
"""


class RecordingHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the site and records each response's body size; with
    compress set, sends bodies gzip-compressed to a client that takes it."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def __init__(self, *args, log, compress, **kwargs):
        self.log, self.compress = log, compress
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        with open(path, "rb") as source:
            body = source.read()
        encoded = self.compress and "gzip" in self.headers.get("Accept-Encoding", "")
        if encoded:
            body = gzip.compress(body, 6, mtime=0)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        if encoded:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        self.log.append((self.path.split("?")[0], len(body)))
        self.wfile.write(body)
        return None

    def do_GET(self):
        self.send_head()


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that goes away while a file is on its way, as at the
        # end of each run, is no error of the benchmark's.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Site:
    def __init__(self, folder, compress=False):
        self.log = []
        handler = functools.partial(RecordingHandler, directory=folder, log=self.log, compress=compress)
        self.server = QuietServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self.server.server_address[1], path)

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def transfer(folder):
    """The bodies a first visit fetches: {path: [plain bytes, gzip bytes]}
    for the page's own requests (the first of each file that the page
    itself loads), and the same for the service worker's (its script and
    the copies it keeps)."""
    page, worker = {}, {}
    for column, compress in ((0, False), (1, True)):
        site = Site(folder, compress)
        browser = Browser()
        try:
            browser.open(site.url())
            poll("the service worker controls the page", 30,
                 lambda: browser.js("return !!navigator.serviceWorker.controller"), interval=0.2)
            time.sleep(2)  # the worker's last copies
            own = set(browser.js("return performance.getEntries().filter(function(e) {"
                                 "  return e.entryType === 'navigation' || e.entryType === 'resource'; })"
                                 ".map(function(e) { return new URL(e.name).pathname; })"))
        finally:
            browser.close()
            site.stop()
        own.add("/")  # the address opened, which sends the browser on to the page
        seen = set()
        for path, size in site.log:
            mine = path in own and path not in seen
            seen.add(path)
            entry = (page if mine else worker).setdefault(path, [0, 0])
            entry[column] += size
    return page, worker


def start_up(folder, runs):
    """The marks of each run of each page: {page: [(painted, interactive, fcp)]}."""
    pages = {"program": "Kotorina.html", "static": "static.html"}
    times = {name: [] for name in pages}
    site = Site(folder)
    try:
        for run in range(runs):
            for name, path in (pages.items() if run % 2 == 0 else reversed(list(pages.items()))):
                browser = Browser()
                try:
                    browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": OBSERVER})
                    browser.driver.get(site.url(path))
                    marks = poll("%s painted and interactive" % name, 60, lambda: browser.js(
                        "var m = window.__marks; return m && m.painted && m.interactive ? m : null"))
                    fcp = browser.js("var e = performance.getEntriesByName('first-contentful-paint')[0];"
                                     "return e ? e.startTime : null")
                    times[name].append((marks["painted"], marks["interactive"], fcp))
                finally:
                    browser.close()
    finally:
        site.stop()
    return times


def key_times(folder, presses=20):
    """Milliseconds from a keydown to the frame after its input event, at the
    end of a field holding 0, 10,000 and 1 MiB of text."""
    site = Site(folder)
    browser = Browser()
    results = {}
    try:
        browser.open(site.url("Kotorina.html"))
        browser.js("""
            var field = document.getElementById('Edit2');
            window.__keys = [];
            field.addEventListener('keydown', function() { window.__down = performance.now(); });
            field.addEventListener('input', function() {
              var down = window.__down;
              requestAnimationFrame(function() { requestAnimationFrame(function() {
                window.__keys.push(performance.now() - down); }); });
            });""")
        for label, size in (("empty", 0), ("10,000 characters", 10000), ("1 MiB", 1 << 20)):
            browser.js("var f = document.getElementById('Edit2'); f.value = '7'.repeat(arguments[0]);"
                       "f.focus(); f.setSelectionRange(f.value.length, f.value.length); window.__keys = [];", size)
            for _ in range(presses):
                count = browser.js("return window.__keys.length")
                browser.keys("1")
                poll("the key's frame", 30, lambda: browser.js("return window.__keys.length") > count)
            results[label] = browser.js("return window.__keys")
    finally:
        browser.close()
        site.stop()
    return results


def lighthouse(url, out, preset):
    # Installed here, at the version package-lock.json holds, on first use.
    if not os.path.exists(os.path.join(HERE, "node_modules", ".bin", "lighthouse")):
        subprocess.run(["npm", "ci", "--silent", "--no-audit", "--no-fund"], cwd=HERE, check=True)
    env = dict(os.environ, CHROME_PATH="/usr/bin/chromium")
    report = os.path.join(out, "lighthouse-%s.json" % preset)
    command = [os.path.join(HERE, "node_modules", ".bin", "lighthouse"), url, "--quiet", "--output=json",
               "--output-path=" + report, "--only-categories=performance,accessibility,best-practices",
               "--chrome-flags=--headless=new --no-sandbox --disable-gpu --disable-quic --no-first-run "
               "--disable-background-networking --disable-component-update --disable-sync"]
    if preset == "desktop":
        command.append("--preset=desktop")
    subprocess.run(command, env=env, check=True)
    with open(report, encoding="utf-8") as source:
        result = json.load(source)
    scores = {key: round(category["score"] * 100) for key, category in result["categories"].items()}
    audits = result["audits"]
    metrics = {key: audits[key]["displayValue"] for key in
               ("first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index",
                "interactive") if key in audits}
    # The audits that count towards a score and did not pass.
    weighed = {ref["id"] for category in result["categories"].values() for ref in category["auditRefs"]
               if ref.get("weight")}
    failed = [key for key in sorted(weighed) if audits[key].get("score") is not None and audits[key]["score"] < 0.9]
    return scores, metrics, failed


def quartiles(values):
    values = sorted(values)
    if len(values) < 2:
        return values[0], values[0], values[0]
    q = statistics.quantiles(values, n=4)
    return q[0], statistics.median(values), q[2]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"))
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--out", default=os.path.join(ROOT, "build-web", "bench"))
    parser.add_argument("--no-lighthouse", action="store_true")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "Kotorina.html")):
        sys.exit("measure.py: no site in %s (scripts/build-web builds it)" % args.site)
    os.makedirs(args.out, exist_ok=True)

    # The site as built, with the static page beside it.
    work = tempfile.mkdtemp(prefix="kotorina-bench-")
    folder = os.path.join(work, "site")
    shutil.copytree(args.site, folder)
    with open(os.path.join(folder, "static.html"), "w", encoding="utf-8") as page:
        page.write(static_page())

    try:
        print("== transfer, first visit (bytes of the bodies: plain, gzip)")
        page, worker = transfer(folder)
        for title, sizes in (("the page's own requests", page), ("the service worker's", worker)):
            print("  " + title)
            for path, (plain, packed) in sorted(sizes.items(), key=lambda item: -item[1][0]):
                print("    %-28s %9d %9d" % (path, plain, packed))
            print("    %-28s %9d %9d" % ("in all", sum(v[0] for v in sizes.values()),
                                        sum(v[1] for v in sizes.values())))

        print("== start-up, %d runs each, alternating (ms from navigation; quartiles q1 / median / q3)" % args.runs)
        times = start_up(folder, args.runs)
        medians = {}
        for name, runs in times.items():
            for column, label in ((0, "painted"), (1, "interactive"), (2, "first contentful paint")):
                q1, median, q3 = quartiles([run[column] for run in runs if run[column] is not None])
                medians[(name, column)] = median
                print("  %-8s %-24s %7.1f / %7.1f / %7.1f" % (name, label, q1, median, q3))
        for column, label in ((0, "painted"), (1, "interactive")):
            print("  program / static, %s: %.2f" % (label, medians[("program", column)] / medians[("static", column)]))

        print("== keys at the end of a field (ms from keydown to the frame after the input; q1 / median / q3)")
        for label, values in key_times(folder).items():
            print("  %-20s %7.1f / %7.1f / %7.1f" % (label, *quartiles(values)))

        if not args.no_lighthouse:
            # Served gzip-compressed, as a web server sends it.
            site = Site(folder, compress=True)
            try:
                for preset in ("mobile", "desktop"):
                    scores, metrics, failed = lighthouse(site.url("Kotorina.html"), args.out, preset)
                    print("== lighthouse (%s): %s" % (preset, ", ".join("%s %d" % item for item in scores.items())))
                    print("  " + ", ".join("%s %s" % item for item in metrics.items()))
                    if failed:
                        print("  audits not passed: " + ", ".join(failed))
            finally:
                site.stop()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
