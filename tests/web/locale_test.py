#!/usr/bin/python3
"""The decimal separator follows the browser's language: "," for a German
browser from the start, and the new one from the next calculation on when
the user changes the language while the page is open.

Debian's python3, which has python3-selenium.
Usage: KOTORINA_SITE=build-web/site locale_test.py
"""

from web_page import NOT_A_NUMBER, PageTestCase, main, result_message, shown

# (the nine texts, the box's text with "," and with "."): a comma round, a
# point round, and the exponent form of the handicap, which writes the
# separator too.
COMMA_ROUND = ["104", "100", "89", "71,7", "71", "75,3", "113", "113", "113"]
POINT_ROUND = ["104", "100", "89", "71.7", "71", "75.3", "113", "113", "113"]
LONG_ROUND = ["27021597764222976", "0", "0", "0", "0", "0", "113,0", "113", "113"]
CASES = [
    (COMMA_ROUND, result_message("25"), NOT_A_NUMBER % "71,7"),
    (POINT_ROUND, NOT_A_NUMBER % "71.7", result_message("25")),
    (LONG_ROUND, result_message("9,00719925474099E15"), NOT_A_NUMBER % "113,0"),
]


class GermanBrowserTest(PageTestCase):
    language = "de-DE,de"

    def test_the_separator_is_a_comma(self):
        page = self.open_page()
        self.assertEqual(page.js("return navigator.language"), "de-DE")
        for texts, comma, _ in CASES:
            with self.subTest(texts=texts):
                self.assertEqual(page.calculate(texts)["text"], shown(comma))
                page.close_box()


class LanguageChangeTest(PageTestCase):
    language = "en-US,en"

    def test_a_new_language_takes_effect_from_the_next_calculation(self):
        page = self.open_page()
        for language, column in (("en-US", 2), ("de-DE", 1), ("fr-FR", 1), ("ja-JP", 2)):
            if language != "en-US":
                page.change_language(language)
            for case in CASES:
                with self.subTest(language=language, texts=case[0]):
                    self.assertEqual(page.calculate(case[0])["text"], shown(case[column]))
                    page.close_box()
            # The fields keep what was typed across the change.
            self.assertEqual(page.field_texts(), LONG_ROUND)


if __name__ == "__main__":
    main()
