#!/usr/bin/python3
"""The same answers through the page as from the Linux build's handicap-eval:
random lines of nine entry texts (tests/tools/random_entries.awk) typed into
the fields as they are, the button clicked, and the box that opens must say
what the Linux build's answer says, byte for byte: the result message with
its handicap text, or the error's message, with the "." the error box adds.
A few hundred lines with a point as the browser's separator, a hundred with
a comma.

Lines that a browser's field cannot hold as they are (bytes that are no
UTF-8, a carriage return) are left out: the page never sees such text.

Debian's python3, which has python3-selenium.
Usage: KOTORINA_SITE=build-web/site KOTORINA_LINUX_HANDICAP_EVAL=build/tests/tools/handicap-eval same_answers_test.py
Exit code 77 (skipped) when there is no Linux handicap-eval.
"""

import os
import subprocess
import sys

from web_page import NOT_A_NUMBER, PageTestCase, main, result_message, shown

HERE = os.path.dirname(os.path.abspath(__file__))
LINUX = os.environ.get("KOTORINA_LINUX_HANDICAP_EVAL", "")
SEED = 20261213
ERROR_MESSAGES = {
    "EOverflow": "浮動小数点数のオーバーフロー.",
    "EZeroDivide": "0 による浮動小数点数除算.",
    "EInvalidOp": "不正な浮動小数点数演算命令.",
}


def random_lines(count, separator, locale):
    """(the nine texts, the box's text the Linux build's answer gives) for
    each of count random lines that a field can hold."""
    lines = subprocess.run(
        ["awk", "-v", "seed=%d" % SEED, "-v", "cases=%d" % (count * 2), "-v", "separator=" + separator, "-f",
         os.path.join(HERE, "..", "tools", "random_entries.awk")],
        env={"LC_ALL": "C", "PATH": os.environ["PATH"]}, check=True, capture_output=True).stdout.split(b"\n")[:-1]
    kept = []
    for line in lines:
        try:
            text = line.decode("utf-8")
        except UnicodeDecodeError:
            continue
        fields = text.split("\t")
        if len(fields) == 9 and "\r" not in text:
            kept.append((line, fields))
        if len(kept) == count:
            break
    answers = subprocess.run([LINUX], input=b"".join(line + b"\n" for line, _ in kept),
                             env={"LC_ALL": locale}, capture_output=True).stdout.decode("utf-8").split("\n")
    cases = []
    for (_, fields), answer in zip(kept, answers):
        if answer.startswith("OK "):
            cases.append((fields, shown(result_message(answer[3:]))))
        else:
            _, kind, entry = answer.split(" ")
            cases.append((fields, NOT_A_NUMBER % fields[int(entry) - 1] if kind == "EConvertError" else
                          ERROR_MESSAGES[kind]))
    assert len(cases) == count, "%d answers for %d lines" % (len(cases), count)
    return cases


class SameAnswersTest(PageTestCase):
    lines, separator, locale = 300, ".", "C.UTF-8"

    def test_the_page_answers_as_the_linux_build(self):
        page = self.open_page()
        differences = []
        results = 0
        for fields, expected in random_lines(self.lines, self.separator, self.locale):
            box = page.calculate(fields)
            if box["text"] != expected:
                differences.append("%r\n  Linux: %r\n  page:  %r" % ("\t".join(fields), expected, box["text"]))
            results += box["text"].startswith("あなた")
            page.close_box()
        print("%s: %d lines, %d results, %d differences" % (self.language, self.lines, results, len(differences)),
              file=sys.stderr)
        self.assertEqual(differences[:5], [], "%d lines differ" % len(differences))


class SameAnswersInGermanTest(SameAnswersTest):
    language = "de-DE,de"
    lines, separator, locale = 100, ",", "de_DE.UTF-8"


if __name__ == "__main__":
    if not os.access(LINUX, os.X_OK):
        print("SKIPPED: no Linux handicap-eval at '%s' to compare with (scripts/build builds it)" % LINUX)
        sys.exit(77)
    main()
