"""The roads that end during the download: failed downloads on the error page, whose button opens the
package's address; the user's cancellation, declined and confirmed, and confirmed while the network
holds the download; Cancel in the retry prompt; a start-up notification that the site never answers."""

import time
import unittest

import corvane_e2e as ui
from installer_constants import (CANCEL, CANCEL_QUESTION, DESCRIPTION, DOWNLOAD, DOWNLOAD_ERROR_PAGE, DOWNLOAD_PAGE,
                                 FINISH, INSTALL, INTERRUPT_PAGE, RETRY_PROMPT, STARTUP_PATH)
from road_case import RoadCase

ERROR_DESCRIPTION = ("To download the full installation package in your browser, please click the button below. "
                     "After the download, run the package to continue the installation.")
MIB = 1 << 20


def beyond_4_gib(text):
    """Whether the progress text shows more than 4 GiB of the 4.5 GiB body."""
    downloaded, _, total = (text or "").partition(" / ")
    return total == "4608.0 Mb" and float(downloaded) > 4096


class DownloadRoadsTest(RoadCase):
    def test_failed_downloads_end_on_the_error_page_which_offers_the_package_address(self):
        for case, gaid, package, directives, requests in (
                ("not-found", "5201", "packages/v2.msi", ["status=404"], 1),
                ("no-length", "5202", "packages/v2.msi", ["nolength"], 1),
                # An address that redirects to itself (the request and ten redirects), a captive
                # portal's web page, and a file that does not start as a package: never handed to
                # the installer.
                ("redirect-loop", "5205", "packages/v2.msi", ["loop"], 11),
                ("web-page", "5206", "portal.html", ["type=text/html"], 1),
                ("no-package", "5207", "hello.txt", [], 1)):
            with self.subTest(case):
                run = self.start(case, said="2201", gaid=gaid, package=package, directives=directives)
                ui.click(run.title, INSTALL)
                self.assert_page(run, DOWNLOAD_ERROR_PAGE, {DOWNLOAD: True, CANCEL: False},
                                 {DESCRIPTION: ERROR_DESCRIPTION})
                ui.click(run.title, DOWNLOAD)
                self.assert_ended_cleanly(run, [self.package_link(run)])
                self.assert_requests(run, downloads=requests)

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
        # Pressed as an automation client presses it (sent, not posted), the program still ends.
        self.finish_on_interrupt_page(run, press=ui.invoke)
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
        # Pressed as an automation client presses it (sent, not posted), the program still ends.
        self.finish_on_interrupt_page(run, press=ui.invoke)
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted")])
        self.assert_requests(run)

    def test_cancel_reaches_the_interrupt_page_at_once_whatever_the_network_does(self):
        cases = (
            # 4.5 GiB that stops beyond 4 GiB and holds the line: the sizes read right there too.
            ("stalled-read", "5208", None, ["size=%d" % (4608 * MIB), "stall=%d" % (4200 * MIB), "wait=120"],
             lambda text, position: beyond_4_gib(text)),
            # A site that takes the request and never answers.
            ("blocked-send", "5209", None, ["hold=120"], None),
            # A line that trickles 16 KB a second.
            ("slow-line", "5210", "packages/demo_product.msi", ["rate=16384"], lambda text, position: position > 0))
        for case, gaid, package, directives, shown in cases:
            with self.subTest(case):
                run = self.start(case, said="2204", gaid=gaid, package=package, directives=directives)
                ui.click(run.title, INSTALL)
                self.download_page_shown(run)
                if shown:
                    self.wait_progress(run, shown, timeout=300)
                else:
                    time.sleep(2)
                self.cancel_confirmed(run)
                answered = time.time()
                self.assert_page(run, INTERRUPT_PAGE, {FINISH: True, CANCEL: False})
                # Generous for the UI driver's own pace; the download itself ends within a fraction
                # of a second (scripts/bench-download measures it).
                self.assertLess(time.time() - answered, 10, "from Yes to the interrupt page")
                ui.click(run.title, FINISH)
                self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted")])

    def test_a_start_up_notification_without_answer_does_not_keep_the_program(self):
        gaid = "5211"
        self.site.rule(STARTUP_PATH, "hold=120", ["gaid=" + gaid])
        self.addCleanup(self.site.rule, STARTUP_PATH, "", ["gaid=" + gaid])
        run = self.start("startup-held", said="2205", gaid=gaid, package="packages/v2.msi", directives=["status=404"])
        ui.click(run.title, INSTALL)
        self.assert_page(run, DOWNLOAD_ERROR_PAGE, {DOWNLOAD: True, CANCEL: False})
        ui.click(run.title, DOWNLOAD)
        self.assertTrue(ui.window_gone(run.title, 30000), "the wizard stayed")
        closed = time.time()
        self.assertEqual(0, run.exit_code(timeout=20))
        self.assertLess(time.time() - closed, 5, "from the last window's end to the program's")
        self.assert_ended_cleanly(run, [self.package_link(run)])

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
