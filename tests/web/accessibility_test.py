#!/usr/bin/python3
"""axe-core (npm, in tests/web/node_modules) in the page as it opens, and with
each box up: the error box, the result dialog, and the error box over the
result dialog. No violation of any rule.

Debian's python3, which has python3-selenium.
Usage: KOTORINA_SITE=build-web/site accessibility_test.py
"""

from web_page import PREFILLED, Keys, PageTestCase, main

ROUND_19 = ["90", "85", "100", "72", "72", "72", "113", "113", "113"]


class AxeTest(PageTestCase):
    def assertNoViolations(self, page, where):
        violations = page.run_axe()
        self.assertEqual(violations, [], "axe-core in %s:\n%s" % (where, "\n".join(map(str, violations))))

    def test_the_page_and_each_box_have_no_violations(self):
        page = self.open_page()
        page.screenshot("page")
        self.assertNoViolations(page, "the page")

        page.calculate(PREFILLED)
        page.screenshot("error-box")
        self.assertNoViolations(page, "the error box")
        page.close_box()

        page.calculate(ROUND_19)
        page.screenshot("result-dialog")
        self.assertNoViolations(page, "the result dialog")

        page.refuse_clipboard(self.server.origin)
        page.keys((Keys.CONTROL, "c"))
        page.wait_box(count=2)
        self.assertNoViolations(page, "the error box over the result dialog")
        page.close_box()
        page.close_box()
        self.assertNoViolations(page, "the page after the boxes")


if __name__ == "__main__":
    main()
