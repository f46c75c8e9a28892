"""The roads that end during the download: failed downloads on the error page, whose button opens the
package's address; the user's cancellation, declined and confirmed; Cancel in the retry prompt."""

import time
import unittest

import corvane_e2e as ui
from installer_constants import (CANCEL, CANCEL_QUESTION, DESCRIPTION, DOWNLOAD, DOWNLOAD_ERROR_PAGE, DOWNLOAD_PAGE,
                                 INSTALL, RETRY_PROMPT)
from road_case import RoadCase

ERROR_DESCRIPTION = ("To download the full installation package in your browser, please click the button below. "
                     "After the download, run the package to continue the installation.")
MIB = 1 << 20


class DownloadRoadsTest(RoadCase):
    def test_failed_downloads_end_on_the_error_page_which_offers_the_package_address(self):
        for case, gaid, directives in (("not-found", "5201", ["status=404"]),
                                       ("no-length", "5202", ["nolength"])):
            with self.subTest(case):
                run = self.start(case, said="2201", gaid=gaid, package="packages/v2.msi", directives=directives)
                ui.click(run.title, INSTALL)
                self.assert_page(run, DOWNLOAD_ERROR_PAGE, {DOWNLOAD: True, CANCEL: False},
                                 {DESCRIPTION: ERROR_DESCRIPTION})
                ui.click(run.title, DOWNLOAD)
                self.assert_ended_cleanly(run, [self.package_link(run)])
                self.assert_requests(run)

    def test_cancel_during_the_download_declined_then_confirmed(self):
        # 4 MiB in pieces of 16 KiB every 100 ms: about half a minute, more than the case needs.
        run = self.start("cancel", said="2202", gaid="5203", package="packages/demo_product.msi",
                         directives=["slow=100"])
        ui.click(run.title, INSTALL)
        self.download_page_shown(run)
        text, position, _ = self.wait_progress(run, lambda text, position: position > 0)
        self.assertRegex(text, r"^ \d\.\d /  4\.0 Mb$")

        # Cancel pressed again and again, faster than the program answers, asks once.
        ui.uidriver("click", run.title, CANCEL, 10000, 3)
        self.assertEqual(CANCEL_QUESTION, run.wait_box())
        self.assertEqual(2, ui.window_titles().count(run.title), "more than one question")
        run.answer_box("No")
        self.assert_page(run, DOWNLOAD_PAGE, {CANCEL: True})
        self.wait_progress(run, lambda text, later: later > position)  # the download went on

        self.cancel_confirmed(run)
        self.assertEqual(False, run.buttons()[CANCEL][1], "Cancel stayed enabled")
        self.finish_on_interrupt_page(run)
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted")])
        self.assert_requests(run)

    def test_cancel_in_the_retry_prompt(self):
        # 100 MiB announced, nothing sent; after a while the connection is reset.
        self.site.put_file("big.bin", 100 * MIB)
        run = self.start("retry-cancel", said="2203", gaid="5204", package="big.bin", directives=["stall=0", "wait=8"])
        ui.click(run.title, INSTALL)
        self.download_page_shown(run)
        self.assertEqual((" 0.0 / 100.0 Mb", 0, 65535), self.wait_progress(run, lambda text, position: text))
        self.assertEqual(RETRY_PROMPT, run.wait_box(timeout=60))
        run.answer_box("Cancel")
        self.finish_on_interrupt_page(run)
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted")])
        self.assert_requests(run)

    def wait_progress(self, run, condition, timeout=30):
        """The download page's progress (text, position, top) once `condition(text, position)` holds."""
        deadline = time.time() + timeout
        while True:
            progress = run.progress()
            if condition(progress[0], progress[1]):
                return progress
            self.assertLess(time.time(), deadline, "the progress stayed at %r" % (progress,))
            time.sleep(0.3)


if __name__ == "__main__":
    unittest.main()
