#!/usr/bin/python3
"""The program as a screen reader meets it, through AT-SPI.

On a desktop of its own: a private D-Bus session bus with the AT-SPI bus and
registry in it, Xvfb with openbox, and the program with Qt's accessibility
bridge switched on. Driven with xdotool as a user would, it is read back
through AT-SPI (python3-gi, gir1.2-atspi-2.0):
  - the nine entries are named "Score 1" ... "Slope 3";
  - the button is named as it is labelled, "簡易 HC の計算";
  - the result dialog's text reads as its two lines, with no raw line-end
    character in it;
  - the error box's text reads as shown;
  - an entry's context menu offers its items in Japanese, as the rest of the
    window speaks.
Every check runs and reports; the exit code tells whether all passed.

Debian's python3 (with gi), not whatever python3 comes first on PATH.
Usage: accessibility_test.py PROGRAM [SCREENSHOT_DIR]
"""

import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TITLE = "コトリナくん"
ENTRY_NAMES = ["Score 1", "Score 2", "Score 3", "Rate 1", "Rate 2", "Rate 3", "Slope 1", "Slope 2", "Slope 3"]
BUTTON_NAME = "簡易 HC の計算"
# Three rounds as typed, in the tab order (the scores, the course ratings,
# then past the button to the slope ratings), and the result they give.
ROUNDS = ["95", "88", "102", "71.2", "70.4", "73.1", None, "128", "121", "135"]
RESULT_LINES = ["あなたのＨＣは", "   20　　です"]
ERROR_TEXT = "'Score1' は浮動小数点数ではありません."
# An entry's context menu, in Japanese, without mnemonics and shortcuts.
CONTEXT_MENU = ["元に戻す", "やり直す", "切り取り", "コピー", "貼り付け", "削除", "すべてを選択"]


class Failed(Exception):
    pass


def poll(what, seconds, probe):
    """Calls probe until it returns something true; raises Failed after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failed("%s: not within %d s" % (what, seconds))
        time.sleep(0.1)


class Desktop:
    """The private session: its processes end, last started first, on close."""

    def __init__(self):
        self.tmp = tempfile.mkdtemp(prefix="kotorina-a11y.")
        self.processes = []
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER"):
            self.env.pop(name, None)
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = runtime
        self.env["QT_QPA_PLATFORM"] = "xcb"

    def start(self, args, log, **kwargs):
        process = subprocess.Popen(args, env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def log(self, name):
        return open(os.path.join(self.tmp, name), "wb")

    def read_log(self, name):
        with open(os.path.join(self.tmp, name), "rb") as f:
            return f.read().decode("utf-8", "replace")

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def start_session_bus(self):
        read_end, write_end = os.pipe()
        self.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=%d" % write_end],
                   self.log("dbus.log"), pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            address = pipe.readline().strip()
        if not address:
            raise Failed("dbus-daemon gave no address: " + self.read_log("dbus.log"))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # The Python bindings below find the buses through the environment.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ["XDG_RUNTIME_DIR"] = self.env["XDG_RUNTIME_DIR"]

    def start_accessibility_bus(self):
        """The AT-SPI bus launcher, which starts the accessibility bus and,
        through it, the registry."""
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], self.log("at-spi.log"))
        from gi.repository import Gio, GLib
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

        def a11y_address():
            try:
                reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                      GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NO_AUTO_START, 2000, None)
                return reply.unpack()[0]
            except GLib.Error:
                return None

        poll("the AT-SPI bus", 20, a11y_address)

    def start_x(self):
        """Xvfb on a free display well above those people type by hand, and
        openbox on it."""
        for _ in range(8):
            number = 200 + random.randrange(4000)
            if os.path.exists("/tmp/.X%d-lock" % number) or os.path.exists("/tmp/.X11-unix/X%d" % number):
                continue
            read_end, write_end = os.pipe()
            xvfb = self.start(["Xvfb", ":%d" % number, "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp", "-noreset"], self.log("xvfb.log"), pass_fds=(write_end,))
            os.close(write_end)
            with os.fdopen(read_end) as pipe:
                shown = pipe.readline().strip()
            if shown and xvfb.poll() is None:
                self.env["DISPLAY"] = ":" + shown
                break
        else:
            raise Failed("Xvfb did not start: " + self.read_log("xvfb.log"))
        self.start(["openbox", "--sm-disable"], self.log("openbox.log"))
        poll("openbox", 20, lambda: b"window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]))

    def run(self, args):
        return subprocess.run(args, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = []

    def check(self, what, ok, detail=""):
        if ok:
            self.passed += 1
            print("ok   - " + what, flush=True)
        else:
            self.failed.append(what)
            print("FAIL - %s%s" % (what, (": " + detail) if detail else ""), flush=True)


# --- AT-SPI ------------------------------------------------------------------

def atspi():
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    return Atspi


def descendants(node, depth=0):
    """Every accessible below node, depth first; the tree is small."""
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.get_child_count()
    except Exception:
        return
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except Exception:
            continue
        yield from descendants(child, depth + 1)


def role(node):
    try:
        return node.get_role_name()
    except Exception:
        return ""


def name(node):
    try:
        return node.get_name() or ""
    except Exception:
        return ""


def text_of(node):
    """The text the node holds (the Text interface), else its name."""
    Atspi = atspi()
    try:
        if "Text" in node.get_interfaces():
            return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
    except Exception:
        pass
    return name(node)


def application(Atspi, pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def window_named(Atspi, pid, title):
    app = application(Atspi, pid)
    if app is None:
        return None
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is not None and name(window) == title:
            return window
    return None


def without_mnemonic(label):
    """A menu item's label as read: no shortcut after a tab, no mnemonic."""
    label = label.split("\t", 1)[0]
    label = re.sub(r"\(&?[A-Za-z]\)$", "", label)
    return label.replace("&", "").strip()


# --- the session ---------------------------------------------------------------

def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program = os.path.realpath(sys.argv[1])
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    for tool in ("dbus-daemon", "Xvfb", "openbox", "xdotool", "xprop", "wmctrl"):
        if shutil.which(tool) is None:
            print("FAIL: %s is not installed" % tool)
            return 1

    checks = Checks()
    desktop = Desktop()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(130))
    try:
        desktop.start_session_bus()
        desktop.start_accessibility_bus()
        desktop.start_x()
        Atspi = atspi()
        run_session(desktop, Atspi, program, shots, checks)
    except Failed as failure:
        checks.failed.append(str(failure))
        print("FAIL - " + str(failure), flush=True)
    finally:
        desktop.close()
    print("accessibility: %d passed, %d failed" % (checks.passed, len(checks.failed)))
    return 0 if not checks.failed else 1


def run_session(desktop, Atspi, program, shots, checks):
    env = desktop.env
    env["QT_ACCESSIBILITY"] = "1"
    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    log = desktop.log("program.log")
    process = desktop.start([program], log)
    pid = process.pid

    def xdotool(*args):
        subprocess.run(["xdotool"] + list(args), env=env, check=True, stdout=subprocess.DEVNULL)

    def key(*keys):
        xdotool("key", "--clearmodifiers", "--delay", "20", *keys)

    def screenshot(file, window=None):
        if shots:
            os.makedirs(shots, exist_ok=True)
            target = ["-frame", "-window", window] if window else ["-window", "root"]
            subprocess.run(["import"] + target + [os.path.join(shots, file)], env=env, check=False)

    def x_window(title):
        pattern = "^" + re.escape(title) + "$"
        out = desktop.run(["xdotool", "search", "--onlyvisible", "--name", pattern]).split()
        return out[0].decode() if out else None

    main_x = poll("the main window", 30, lambda: x_window(TITLE) or (process.poll() is not None and
                                                                      Failed("the program ended: " + desktop.read_log("program.log"))))
    if isinstance(main_x, Failed):
        raise main_x
    frame = poll("the main window through AT-SPI", 30, lambda: window_named(Atspi, pid, TITLE))

    # --- names ---
    entries = [node for node in descendants(frame) if role(node) in ("entry", "text", "password text")]
    names = [name(node) for node in entries]
    checks.check("nine entries, named Score 1 ... Slope 3", sorted(names) == sorted(ENTRY_NAMES),
                 "found %r" % names)
    buttons = [node for node in descendants(frame) if role(node) == "push button"]
    checks.check("the button is named %s" % BUTTON_NAME, [name(b) for b in buttons] == [BUTTON_NAME],
                 "found %r" % [name(b) for b in buttons])

    # --- the result dialog ---
    time.sleep(0.3)
    xdotool("type", "--delay", "20", ROUNDS[0])
    for text in ROUNDS[1:]:
        key("Tab")
        if text is not None:
            key("ctrl+a")
            xdotool("type", "--delay", "20", text)
    button = buttons[0] if buttons else None
    if button is None:
        raise Failed("no button to press")
    press_button(env, button, xdotool, main_x)
    dialog = poll("the result dialog", 10, lambda: window_named(Atspi, pid, "kotorina"))
    time.sleep(0.3)
    screenshot("a11y-result-dialog.png", x_window("kotorina"))
    texts = [text_of(node) for node in descendants(dialog) if role(node) in ("label", "static", "text")]
    expected = "\n".join(RESULT_LINES)
    checks.check("the result dialog reads as its two lines %r" % RESULT_LINES, expected in texts,
                 "found %r" % texts)
    checks.check("no raw carriage return in what the result dialog exposes",
                 not any("\r" in t for t in texts + [name(dialog)]), "found %r" % texts)
    key("Return")
    poll("the result dialog closes", 10, lambda: x_window("kotorina") is None)

    # --- the error box ---
    first = next((node for node in entries if name(node) == "Score 1"), None)
    if first is None:
        raise Failed("no entry named Score 1 to type into")
    xdotool("mousemove", "--window", main_x, "200", "12", "click", "1")
    key("ctrl+a")
    xdotool("type", "--delay", "20", "Score1")
    press_button(env, button, xdotool, main_x)
    box = poll("the error box", 10, lambda: window_named(Atspi, pid, "kotorina"))
    time.sleep(0.3)
    screenshot("a11y-error-box.png", x_window("kotorina"))
    texts = [text_of(node) for node in descendants(box) if role(node) in ("label", "static", "text")]
    checks.check("the error box reads %r" % ERROR_TEXT, ERROR_TEXT in texts, "found %r" % texts)
    key("Escape")
    poll("the error box closes", 10, lambda: x_window("kotorina") is None)

    # --- an entry's context menu ---
    # A popup menu is not among the application's windows in the tree: a
    # screen reader meets it through the focus events of its items. Open it
    # on the first entry, step onto its first item, and read that item's
    # menu from the event.
    items = context_menu_items(Atspi, lambda: (
        xdotool("mousemove", "--window", main_x, "200", "12", "click", "3"),
        time.sleep(0.5),
        key("Down")))
    screenshot("a11y-context-menu.png")
    shown = [without_mnemonic(item) for item in items if without_mnemonic(item)]
    checks.check("the context menu's items are Japanese: %s" % " / ".join(CONTEXT_MENU),
                 shown == CONTEXT_MENU, "found %r" % shown)
    key("Escape")

    # --- close ---
    subprocess.run(["wmctrl", "-i", "-c", main_x], env=env, check=False)
    try:
        code = process.wait(15)
    except subprocess.TimeoutExpired:
        raise Failed("the program did not end within 15 s of closing its window")
    checks.check("closing the window ends the program with exit code 0", code == 0,
                 "exit code %d: %s" % (code, desktop.read_log("program.log")))


def context_menu_items(Atspi, open_menu):
    """The names of the items of the menu whose item gets the focus after
    open_menu(); raises Failed when none does within 10 s."""
    from gi.repository import GLib
    loop = GLib.MainLoop()
    found = []

    def on_event(event):
        source = event.source
        if found or role(source) != "menu item":
            return
        menu = source.get_parent()
        found.append([name(child) for child in descendants(menu) if role(child) == "menu item"])
        loop.quit()

    listener = Atspi.EventListener.new(on_event)
    events = ("object:state-changed:focused", "object:state-changed:selected", "focus:")
    for event in events:
        listener.register(event)
    GLib.idle_add(lambda: bool(open_menu()) and False)
    GLib.timeout_add_seconds(10, loop.quit)
    loop.run()
    for event in events:
        listener.deregister(event)
    if not found:
        raise Failed("no item of a context menu got the focus within 10 s")
    return found[0]


def press_button(env, button, xdotool, main_x):
    """Presses the button through its AT-SPI action, as a screen reader's
    user does; a click on it if it offers none."""
    Atspi = atspi()
    try:
        if "Action" in button.get_interfaces():
            for i in range(Atspi.Action.get_n_actions(button)):
                if Atspi.Action.get_name(button, i) in ("Press", "press", "click"):
                    Atspi.Action.do_action(button, i)
                    return
    except Exception:
        pass
    height = int(re.search(rb"HEIGHT=(\d+)", subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", main_x], env=env, stdout=subprocess.PIPE).stdout).group(1))
    xdotool("mousemove", "--window", main_x, "40", str(height - 18), "click", "1")


if __name__ == "__main__":
    sys.exit(main())
