#!/usr/bin/python3
"""Offline: after one visit, the page opens and calculates with the server
stopped, from what its service worker keeps.

Debian's python3, which has python3-selenium.
Usage: KOTORINA_SITE=build-web/site offline_test.py
"""

from web_page import NOT_A_NUMBER, PREFILLED, PageTestCase, main, poll, result_message, shown

ROUND_20 = ["95", "88", "102", "71.2", "70.4", "73.1", "128", "121", "135"]


class OfflineTest(PageTestCase):
    def test_after_one_visit_the_page_works_without_the_server(self):
        page = self.open_page()
        poll("the service worker controls the page", 30,
             lambda: page.js("return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"),
             interval=0.2)
        self.server.stop()
        try:
            for path in ("", "Kotorina.html"):
                with self.subTest(path=path):
                    page.open(self.server.url(path))
                    self.assertEqual(page.title(), "Kotorina")
                    self.assertEqual(page.focused(), "Edit1")
                    self.assertEqual(page.calculate(ROUND_20)["text"], shown(result_message("20")))
                    page.close_box()
                    self.assertEqual(page.calculate(PREFILLED)["text"], NOT_A_NUMBER % "Score1")
                    page.close_box()
            page.screenshot("offline")
        finally:
            self.server.start()


if __name__ == "__main__":
    main()
