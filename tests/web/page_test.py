#!/usr/bin/python3
"""The page in headless chromium, as a user meets it: the focus and the keys
of the window, the calculation with its result dialog and error box, the
dialog's Ctrl+C text on the clipboard (and the error box when the browser
refuses the clipboard), a megabyte pasted into a field, and the tab's title
from the page's file name.

Debian's python3, which has python3-selenium.
Usage: KOTORINA_SITE=build-web/site page_test.py [-k NAME]
"""

import os
import shutil
import tempfile

from web_page import (CLIPBOARD_REFUSED, NOT_A_NUMBER, PREFILLED, TAB_ORDER, Keys, PageTestCase, copied_text, main,
                      poll, result_message, shown, site_dir)

# The page's own file is Kotorina.html; its title follows the title rule.
TITLE = "Kotorina"



def rounds(scores, ratings, slopes):
    """The nine entry texts, from the three columns' texts."""
    return (scores + " " + ratings + " " + slopes).split(" ")


ROUND_19 = rounds("90 85 100", "72 72 72", "113 113 113")


class WindowKeysTest(PageTestCase):
    def test_starts_with_the_focus_in_the_first_score_and_its_placeholder_selected(self):
        page = self.open_page()
        self.assertEqual(page.js("return document.getElementById('Form1') !== null"), True)
        self.assertEqual(page.focused(), "Edit1")
        self.assertEqual(page.field("Edit1"), ("Score1", 0, len("Score1")))
        self.assertEqual(page.field_texts(), PREFILLED)
        # Typing replaces the placeholder at once.
        page.type_text("95")
        self.assertEqual(page.field("Edit1"), ("95", 2, 2))
        page.screenshot("page")

    def test_tab_goes_round_the_cycle_and_selects_the_whole_text(self):
        page = self.open_page()
        page.set_fields(["1", "22", "333", "4444", "5", "6", "7", "8", "9"])
        page.element("Edit1").click()  # a press: the caret, no selection
        _, start, end = page.field("Edit1")
        self.assertEqual(start, end, "a click selected text")
        for direction, order in (("Tab", TAB_ORDER), ("Shift+Tab", list(reversed(TAB_ORDER)))):
            key = Keys.TAB if direction == "Tab" else (Keys.SHIFT, Keys.TAB)
            for at in range(len(order)):
                here, there = order[at], order[(at + 1) % len(order)]
                with self.subTest(direction=direction, source=here):
                    if page.focused() != here:
                        page.element(here).click()
                    page.keys(key)
                    self.assertEqual(page.focused(), there)
                    if there.startswith("Edit"):
                        text, start, end = page.field(there)
                        self.assertEqual((start, end), (0, len(text)), "the whole text is selected")

    def test_enter_and_esc_in_a_field_do_nothing(self):
        page = self.open_page()
        for key, name in ((Keys.ENTER, "Enter"), (Keys.ESCAPE, "Esc")):
            for field in ("Edit1", "Edit6", "Edit9"):
                with self.subTest(key=name, field=field):
                    page.set_fields(ROUND_19)
                    page.element(field).click()
                    page.keys(Keys.END, key)
                    self.assertEqual(page.boxes(), [], "%s opened a box" % name)
                    self.assertEqual(page.focused(), field)
                    self.assertEqual(page.field_texts(), ROUND_19)
                    self.assertEqual(page.state(), "ready")

    def test_space_and_enter_on_the_button_calculate(self):
        page = self.open_page()
        for key, name in ((Keys.SPACE, "Space"), (Keys.ENTER, "Enter")):
            with self.subTest(key=name):
                page.set_fields(ROUND_19)
                page.element("Edit6").click()
                page.keys(Keys.TAB)
                self.assertEqual(page.focused(), "Button1")
                page.keys(key)
                box = page.wait_box()
                self.assertEqual(box["text"], shown(result_message("19")))
                page.close_box()
                self.assertEqual(page.focused(), "Button1", "the focus goes back where it was")


class CalculationTest(PageTestCase):
    # (the nine texts, the handicap text): the worked examples, whose
    # results hang on every rounding of the arithmetic, then the sign, the
    # forms of a number, and the long form of the text.
    RESULTS = [
        (rounds("90 85 100", "72 72 72", "113 113 113"), "19"),
        (rounds("70 70 71", "72 72 72", "113 113 113"), "-1"),
        (rounds("104 100 89", "71.7 71 75.3", "113 113 113"), "25"),
        (rounds("102 115 98", "70.2 68.4 74.4", "113 113 113"), "33"),
        (rounds("95 118 87", "72.5 70.4 67.1", "113 113 113"), "30"),
        (rounds("95 88 102", "71.2 70.4 73.1", "128 121 135"), "20"),
        (rounds("60 65 70", "72 72 72", "113 113 113"), "-7"),
        (rounds("72 72 72", "72 72 72", "113 113 113"), "0"),
        (rounds("90 85 100", "72 72 72", "-113 -113 -113"), "-19"),
        ([" +90 ", "85.", "1E2", ".72e2", "72", "0072.0", "113", "113", "113e0"], "19"),
        (rounds("27021597764222976 0 0", "0 0 0", "113 113 113"), "9.00719925474099E15"),
        (rounds("-27670116110564327424 0 0", "0 0 0", "113 113 113"), "-9.22337203685478E18"),
    ]

    # (the nine texts, the error box's text): the first failing entry down
    # the columns, and the arithmetic's failures. Every message ends in a
    # double-byte character, so the box adds ".".
    ERRORS = [
        (PREFILLED, NOT_A_NUMBER % "Score1"),
        (["90", "x2", "100", "72", "72", "72", "113", "113", "x9"], NOT_A_NUMBER % "x2"),
        (["90", "85", "７２", "72,5", "72", "72", "113", "113", "113"], NOT_A_NUMBER % "７２"),
        (["90", "85", "100", "72", "72", "72,5", "113", "113", "113"], NOT_A_NUMBER % "72,5"),
        (["90", "85", "100", "72", "72", "72", "113", "113", " 1 e5 "], NOT_A_NUMBER % " 1 e5 "),
        (["", "85", "100", "72", "72", "72", "113", "113", "113"], NOT_A_NUMBER % ""),
        (["90", "85", "100", "72.", "72", "72..", "113", "113", "113"], NOT_A_NUMBER % "72.."),
        (["90", "85", "100", "72", "72", "72", "0", "113", "113"], "0 による浮動小数点数除算."),
        (["72", "85", "100", "72", "72", "72", "-0", "0", "113"], "不正な浮動小数点数演算命令."),
        (["1e400", "85", "100", "72", "72", "72", "113", "113", "113"], "浮動小数点数のオーバーフロー."),
        (["90", "72", "72", "72", "72", "72", "1e-307", "113", "113"], "浮動小数点数のオーバーフロー."),
        (["27670116110564327424", "0", "0", "0", "0", "0", "113", "113", "113"], "不正な浮動小数点数演算命令."),
    ]

    def test_results(self):
        page = self.open_page()
        for texts, handicap in self.RESULTS:
            with self.subTest(texts=texts):
                box = page.calculate(texts)
                self.assertEqual(box["text"], shown(result_message(handicap)))
                self.assertEqual(box["caption"], TITLE)
                self.assertEqual(box["button"], "OK")
                self.assertTrue(box["button_focused"])
                self.assertTrue(page.window_inert(), "the window takes input under the dialog")
                page.close_box(Keys.ENTER)
                self.assertFalse(page.window_inert())
                self.assertEqual(page.field_texts(), texts)

    def test_errors_show_their_message_and_leave_the_entries(self):
        page = self.open_page()
        for texts, message in self.ERRORS:
            with self.subTest(texts=texts):
                box = page.calculate(texts)
                self.assertEqual(box["text"], message)
                if texts == PREFILLED:
                    # What the user typed is isolated from the message's own
                    # words, and the page shows the marks that say so.
                    self.assertEqual(box["raw"], NOT_A_NUMBER % "\u2068Score1\u2069")
                self.assertEqual(box["caption"], TITLE)
                self.assertEqual(box["id"], "ErrorBox")
                self.assertTrue(box["button_focused"])
                self.assertTrue(page.window_inert())
                page.close_box(Keys.ESCAPE)
                self.assertEqual(page.field_texts(), texts, "the entries keep what was typed")
                # The failed calculation leaves nothing behind.
                box = page.calculate(ROUND_19)
                self.assertEqual(box["text"], shown(result_message("19")))
                page.close_box()

    def test_ctrl_c_copies_the_box_byte_for_byte(self):
        page = self.open_page()
        page.allow_clipboard(self.server.origin)
        # (the nine texts, the box's message, what Ctrl+C copies): the
        # result dialog copies the whole box, the error box its text alone.
        result = result_message("20")
        error = NOT_A_NUMBER % "Score1"
        for texts, message, copied in (
            (["95", "88", "102", "71.2", "70.4", "73.1", "128", "121", "135"], result, copied_text(TITLE, result)),
            (PREFILLED, error, error),
        ):
            with self.subTest(message=message):
                page.put_on_clipboard("before")
                self.assertEqual(page.calculate(texts)["text"], shown(message))
                page.keys((Keys.CONTROL, "c"))
                poll("the clipboard holds the box's text", 5, lambda: page.clipboard() != "before")
                self.assertEqual(page.clipboard().encode("utf-8"), copied.encode("utf-8"))
                self.assertEqual(len(page.boxes()), 1, "Ctrl+C closed the box")
                page.close_box()

    def test_a_refused_clipboard_gives_the_error_box_over_the_result_dialog(self):
        page = self.open_page()
        page.refuse_clipboard(self.server.origin)
        try:
            page.calculate(ROUND_19)
            page.keys((Keys.CONTROL, "c"))
            error = page.wait_box(count=2)
            self.assertEqual(error["text"], CLIPBOARD_REFUSED)
            self.assertEqual(error["caption"], TITLE)
            self.assertTrue(error["button_focused"])
            dialog = page.boxes()[0]
            self.assertEqual(dialog["text"], shown(result_message("19")))
            page.screenshot("clipboard-refused")
            page.close_box(Keys.ENTER)
            # The result dialog is still up, and takes its keys again.
            box = page.wait_box(count=1)
            self.assertEqual(box["text"], shown(result_message("19")))
            self.assertTrue(box["button_focused"])
            self.assertTrue(page.window_inert())
            page.close_box(Keys.ESCAPE)
            self.assertFalse(page.window_inert())
            self.assertEqual(page.state(), "ready")
        finally:
            page.cdp("Browser.resetPermissions")

    def test_a_pasted_megabyte_is_kept_whole_and_quoted_whole(self):
        page = self.open_page()
        page.allow_clipboard(self.server.origin)
        # Not a number: digits, a point, Japanese, full-width digits, blanks;
        # one MiB of UTF-8.
        unit = "1234567890.5 ゴルフ７２ abc "
        text = (unit.encode("utf-8") * (1 << 20))[:1 << 20].decode("utf-8", "ignore")
        page.put_on_clipboard(text)
        page.element("Edit2").click()
        page.keys((Keys.CONTROL, "a"), (Keys.CONTROL, "v"))
        poll("the paste arrived", 60, lambda: len(page.field("Edit2")[0]) > 1000, interval=0.2)
        self.assertEqual(page.field("Edit2")[0], text, "the field does not hold the pasted text whole")
        page.set_fields(["90"] + [text] + ["100", "72", "72", "72", "113", "113", "113"])
        page.click("Button1")
        box = page.wait_box(seconds=60)
        # Shown in lines, one after another.
        self.assertEqual(box["text"].replace("\n", ""), NOT_A_NUMBER % text)
        page.close_box()
        self.assertEqual(page.field("Edit2")[0], text)


class TitleTest(PageTestCase):
    """The tab's title is the program's title, from the page's file name as
    a program's comes from its executable's; it is the boxes' caption too."""

    # (the page's file name, the title)
    NAMES = [
        ("Kotorina.html", "Kotorina"),
        ("HCCALC.HTML", "Hccalc"),
        ("Golf.Tool.Plus.html", "Golf"),
        ("ゴルフ計算.html", "ゴルフ計算"),
    ]

    @classmethod
    def setUpClass(cls):
        # A copy of the site with the page under other names beside it.
        cls.copy = tempfile.mkdtemp(prefix="kotorina-site-")
        site = os.path.join(cls.copy, "site")
        shutil.copytree(site_dir(), site)
        for name, _ in cls.NAMES:
            if not os.path.exists(os.path.join(site, name)):
                shutil.copy(os.path.join(site, "Kotorina.html"), os.path.join(site, name))
        os.environ["KOTORINA_SITE"], original = site, os.environ.get("KOTORINA_SITE", "")
        try:
            super().setUpClass()
        finally:
            os.environ["KOTORINA_SITE"] = original

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.copy, ignore_errors=True)

    def test_the_title_comes_from_the_file_name(self):
        for name, title in self.NAMES:
            with self.subTest(name=name):
                page = self.open_page(name)
                self.assertEqual(page.title(), title)
                box = page.calculate(PREFILLED)
                self.assertEqual(box["caption"], title)
                page.close_box()
                # The window keeps its own caption.
                self.assertIn("コトリナくん", page.element("Form1").text)

    def test_the_site_opens_the_program(self):
        page = self.open_page("")
        self.assertEqual(page.title(), "Kotorina")


if __name__ == "__main__":
    main()
