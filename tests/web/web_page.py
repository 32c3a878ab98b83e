"""The page as a user meets it: the site served on the loopback address, and
Debian's chromium, headless, driven through WebDriver (python3-selenium and
chromium-driver) with the DevTools protocol where WebDriver has no word for
it (the clipboard's permissions, the browser's language).

What the tests know of the page is what a user or a screen reader sees:
elements named by their controls' names (Form1, Edit1..Edit9, Button1), the
boxes as open modal <dialog> elements with their caption, text and button,
the tab's title, and document.body.dataset.state ("ready" once the window is
shown and has the focus).

The tests read, from the environment:
  KOTORINA_SITE       the built site (scripts/build-web leaves it in
                      build-web/site);
  KOTORINA_SHOTS      where screenshots go (none when unset);
  KOTORINA_LINUX_HANDICAP_EVAL
                      the Linux build's handicap-eval, for the same answers.
"""

import contextlib
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import JavascriptException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
AXE = os.path.join(HERE, "node_modules", "axe-core", "axe.min.js")

TITLE = "コトリナくん"
EDITS = ["Edit%d" % n for n in range(1, 10)]
# The Tab cycle: the scores, the course ratings, the button, the slope ratings.
TAB_ORDER = ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Button1", "Edit7", "Edit8", "Edit9"]
PREFILLED = ["Score1", "Score2", "Score3", "72", "72", "72", "113", "113", "113"]
RESULT_PREFIX = "あなたのＨＣは\r   "
RESULT_SUFFIX = "　　です"
NOT_A_NUMBER = "'%s' は浮動小数点数ではありません."
CLIPBOARD_REFUSED = "クリップボードを開くことができません."
DIVIDER = "-" * 27 + "\r\n"
# The marks that open and close a bidirectional isolate: invisible.
ISOLATE_MARKS = {c: None for c in range(0x2066, 0x206A)}


def result_message(handicap_text):
    return RESULT_PREFIX + handicap_text + RESULT_SUFFIX


def shown(message):
    """A message as a box shows it: each carriage return starts a new line,
    which a page's text writes as a line feed."""
    return message.replace("\r\n", "\n").replace("\r", "\n")


def copied_text(caption, message):
    """What Ctrl+C in a box puts on the clipboard."""
    return DIVIDER + caption + "\r\n" + DIVIDER + message + "\r\n" + DIVIDER + "OK   \r\n" + DIVIDER


def site_dir():
    site = os.environ.get("KOTORINA_SITE", "")
    if not os.path.isfile(os.path.join(site, "index.html")):
        raise RuntimeError("no built site in KOTORINA_SITE='%s' (scripts/build-web builds it)" % site)
    return site


def poll(what, seconds, probe, interval=0.05):
    """Calls probe until it returns something true, and returns that."""
    deadline = time.monotonic() + seconds
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("%s: not within %g s" % (what, seconds))
        time.sleep(interval)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Server:
    """A static server of a folder on 127.0.0.1, in a process of its own so
    that stopping it is what a lost network is to the page."""

    def __init__(self, folder):
        self.folder = folder
        self.process = None
        self.port = None

    def start(self):
        # The same port again after a stop: the page's origin stays the same.
        self.port = self.port or free_port()
        self.process = subprocess.Popen(
            [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "--directory", self.folder, str(self.port)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        poll("the server at port %d answers" % self.port, 10, self._answers)
        return self

    def _answers(self):
        if self.process.poll() is not None:
            raise AssertionError("the server ended with %s" % self.process.returncode)
        with contextlib.suppress(OSError), socket.create_connection(("127.0.0.1", self.port), timeout=1):
            return True
        return False

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(10)
        self.process = None

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    @property
    def origin(self):
        return "http://127.0.0.1:%d" % self.port


class Browser:
    """Headless chromium with a profile of its own, in a browser language."""

    def __init__(self, language="en-US"):
        self.profile = tempfile.mkdtemp(prefix="kotorina-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update", "--disable-sync",
                         "--disable-default-apps", "--window-size=1024,768", "--user-data-dir=" + self.profile]:
            options.add_argument(argument)
        # The browser's language, as a user sets it in its settings.
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(60)

    def close(self):
        with contextlib.suppress(Exception):
            self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    # --- the page -------------------------------------------------------

    def open(self, url):
        """Loads the page and waits until the window is up with the focus."""
        self.driver.get(url)
        self.wait_ready()

    def reload(self):
        self.driver.refresh()
        self.wait_ready()

    def wait_ready(self, seconds=30):
        poll("the page's window is ready", seconds, lambda: self.state() == "ready")

    def state(self):
        return self.js("return document.body ? document.body.dataset.state || '' : ''")

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def js_async(self, script, *arguments):
        """Runs script with its last argument the function to call with the result."""
        return self.driver.execute_async_script(script, *arguments)

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def title(self):
        return self.driver.title

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def focused(self):
        """The id of the element with the focus ("" for none)."""
        return self.js("var e = document.activeElement; return e && e !== document.body ? e.id || e.tagName : ''")

    def field(self, name):
        """An entry field's text and selection: (value, start, end)."""
        return tuple(self.js("var e = document.getElementById(arguments[0]);"
                             "return [e.value, e.selectionStart, e.selectionEnd];", name))

    def set_fields(self, texts):
        """Puts the nine texts into Edit1..Edit9 as the browser's input would
        (an input event for each); returns the texts the fields then hold."""
        return self.js(
            "var texts = arguments[0];"
            "return texts.map(function(text, i) {"
            "  var e = document.getElementById('Edit' + (i + 1));"
            "  e.value = text; e.dispatchEvent(new InputEvent('input', {bubbles: true}));"
            "  return e.value; });", list(texts))

    def field_texts(self):
        return self.js("return arguments[0].map(function(n) { return document.getElementById(n).value; })", EDITS)

    # --- keys and clicks ------------------------------------------------

    def keys(self, *keys):
        """Key presses as the user makes them, to whatever has the focus."""
        chain = ActionChains(self.driver)
        for key in keys:
            if isinstance(key, tuple):  # a chord: modifiers, then the key
                *modifiers, last = key
                for modifier in modifiers:
                    chain.key_down(modifier)
                chain.send_keys(last)
                for modifier in reversed(modifiers):
                    chain.key_up(modifier)
            else:
                chain.send_keys(key)
        chain.perform()

    def type_text(self, text):
        ActionChains(self.driver).send_keys(text).perform()

    def click(self, name):
        ActionChains(self.driver).move_to_element(self.element(name)).click().perform()

    def calculate(self, texts):
        """The nine texts in the fields and a click on the button: the box it opens."""
        self.set_fields(texts)
        self.click("Button1")
        return self.wait_box()

    # --- boxes ----------------------------------------------------------

    def boxes(self):
        """The open modal boxes, the topmost last: dicts of id, caption,
        raw (the text as the box holds it), text (as it reads: without the
        invisible marks that isolate a quote from the words around it),
        button, and whether the button has the focus."""
        boxes = self.js("""
            return Array.from(document.querySelectorAll('dialog[open]')).map(function(d) {
              var text = document.getElementById(d.getAttribute('aria-describedby'));
              var caption = document.getElementById(d.getAttribute('aria-labelledby'));
              var buttons = Array.from(d.querySelectorAll('button')).filter(function(b) {
                return b.textContent === 'OK'; });
              return {id: d.id, caption: caption ? caption.textContent : null,
                      text: text ? text.textContent : null,
                      button: buttons.length === 1 ? buttons[0].textContent : null,
                      button_focused: buttons.length === 1 && document.activeElement === buttons[0],
                      modal: d.matches(':modal')};
            });""")
        for box in boxes:
            box["raw"] = box["text"]
            if box["text"] is not None:
                box["text"] = box["text"].translate(ISOLATE_MARKS)
        return boxes

    def wait_box(self, count=1, seconds=10):
        """Waits for count boxes to be open; returns the topmost."""
        return poll("%d box(es) open" % count, seconds, lambda: (lambda b: len(b) == count and b[-1])(self.boxes()))

    def wait_no_box(self, seconds=10):
        poll("every box closed", seconds, lambda: not self.boxes())

    def window_inert(self):
        return self.js("return document.getElementById('Form1').closest('[inert]') !== null")

    def close_box(self, key=Keys.ENTER):
        count = len(self.boxes())
        self.keys(key)
        poll("the box closed", 10, lambda: len(self.boxes()) == count - 1)

    # --- the clipboard --------------------------------------------------

    def allow_clipboard(self, origin):
        self.cdp("Browser.grantPermissions",
                 {"origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def refuse_clipboard(self, origin):
        self.cdp("Browser.setPermission",
                 {"origin": origin, "permission": {"name": "clipboard-write"}, "setting": "denied"})

    def clipboard(self):
        """The clipboard's plain text, read as the page would."""
        result = self.js_async("var done = arguments[arguments.length - 1];"
                               "navigator.clipboard.readText().then(function(t) { done({text: t}); },"
                               "  function(e) { done({error: String(e)}); });")
        if "error" in result:
            raise AssertionError("the clipboard cannot be read: " + result["error"])
        return result["text"]

    def put_on_clipboard(self, text):
        result = self.js_async("var done = arguments[arguments.length - 1];"
                               "navigator.clipboard.writeText(arguments[0]).then(function() { done(''); },"
                               "  function(e) { done(String(e)); });", text)
        if result:
            raise AssertionError("the clipboard cannot be written: " + result)

    # --- the browser's language -----------------------------------------

    def change_language(self, language):
        """The user picks another language while the page is open: the
        browser's languages change (navigator.language), and the page hears
        of it through the languagechange event, which headless chromium does
        not send for a language set through the DevTools protocol; the test
        sends it as the browser does."""
        user_agent = self.js("return navigator.userAgent")
        self.cdp("Emulation.setUserAgentOverride", {"userAgent": user_agent, "acceptLanguage": language})
        self.cdp("Emulation.setLocaleOverride", {"locale": language})
        poll("navigator.language is " + language, 5, lambda: self.js("return navigator.language") == language)
        self.js("window.dispatchEvent(new Event('languagechange'))")

    # --- pictures -------------------------------------------------------

    def screenshot(self, name):
        shots = os.environ.get("KOTORINA_SHOTS")
        if shots:
            os.makedirs(shots, exist_ok=True)
            self.driver.save_screenshot(os.path.join(shots, name + ".png"))

    def run_axe(self):
        """axe-core's violations in the page as it stands: (rule, impact,
        help, the elements) for each."""
        if not self.js("return typeof axe === 'object'"):
            with open(AXE, encoding="utf-8") as source:
                self.js(source.read())
        result = self.js_async("var done = arguments[arguments.length - 1];"
                               "axe.run(document, {resultTypes: ['violations']}).then(function(r) {"
                               "  done(r.violations.map(function(v) { return [v.id, v.impact, v.help,"
                               "    v.nodes.map(function(n) { return n.target.join(' '); })]; })); },"
                               "  function(e) { done([['axe failed', String(e), '', []]]); });")
        return [tuple(v) for v in result]


class PageTestCase(unittest.TestCase):
    """One server and one browser for the class; each test opens the page afresh."""

    language = "en-US"

    @classmethod
    def setUpClass(cls):
        cls.site = site_dir()
        cls.server = Server(cls.site).start()
        try:
            cls.browser = Browser(cls.language)
        except Exception:
            cls.server.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.stop()

    def open_page(self, path=""):
        self.browser.open(self.server.url(path))
        return self.browser


def main():
    unittest.main(verbosity=2)


__all__ = ["Browser", "Keys", "PageTestCase", "Server", "poll", "copied_text", "result_message", "shown", "main",
           "JavascriptException"]
