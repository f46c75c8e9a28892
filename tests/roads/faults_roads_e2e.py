"""Faults on the way: a site that drops the connection or goes away and comes back, a package cut by
a length shorter than its body, a package that is no package, a disk that fills up, a temporary directory that cannot be written, and a person who
closes every window at the worst moment. Each time the program shows the page or box it documents,
ends with 0 and leaves nothing behind."""

import os
import unittest

import corvane_e2e as ui
from installer_constants import (CANCEL, CANCEL_QUESTION, DEMO_DIALOG, DEMO_PRODUCT_CODE, DOWNLOAD, DOWNLOAD_ERROR_PAGE,
                                 INSTALL, INSTALL_ERROR, PACKAGE_PATH, PACKAGES, RETRY_PROMPT)
from road_case import DISKS, INSTALL_FOLDER, RoadCase

MIB = 1 << 20
# A line that breaks after 1 MB, and a site that is away from then on. The break is an orderly end
# of the connection, not a reset: under Wine a reset also discards what the program has received
# but not yet read, so on a busy machine it may reach the program before the answer's headers, and
# the first request then fails outright (the download error page, as it should) instead of breaking
# in the middle.
BROKEN_LINE = ["drop=1000000", "gone"]


class FaultsTest(RoadCase):
    def test_site_goes_away_in_the_middle_and_comes_back(self):
        # The connection ends in the middle (an orderly end: see BROKEN_LINE), then the site is away.
        run = self.start("site-away", said="2301", gaid="5301", package="packages/demo_product.msi",
                         directives=BROKEN_LINE)
        self.remove_product(DEMO_PRODUCT_CODE)
        ui.click(run.title, INSTALL)
        # Retry while the site is away asks again.
        self.assertEqual(RETRY_PROMPT, run.wait_box(timeout=60))
        run.answer_box("Retry")
        self.assertEqual(RETRY_PROMPT, run.wait_box(timeout=60))
        # The site is back: the download goes on to its end, and the package's dialog comes.
        run.serve()
        run.answer_box("Retry")
        self.assertTrue(ui.wait_window(DEMO_DIALOG, 60000), "the package's dialog never came")
        ui.click(DEMO_DIALOG, "Install")
        self.assert_ended_cleanly(run)
        self.assertEqual(["payload.bin", "sample-v2.txt"], sorted(os.listdir(INSTALL_FOLDER)))

    def test_a_connection_that_drops_at_the_same_point_each_time_goes_to_the_retry_prompt(self):
        run = self.start("drop", said="2302", gaid="5302", package="packages/demo_product.msi",
                         directives=["drop=1000000", "norange"])
        ui.click(run.title, INSTALL)
        self.assertEqual(RETRY_PROMPT, run.wait_box(timeout=60))
        run.answer_box("Cancel")
        self.finish_on_interrupt_page(run)
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted")])

    def test_a_package_cut_by_a_length_shorter_than_its_body(self):
        # The site announces half the package's length and sends all of it: what arrives looks
        # complete by its length, but its own structure goes on. That is a broken transfer, not a
        # package handed to the installer: the rest is asked for, and comes as part of a larger
        # whole than announced, so it is not appended and the whole is asked for again; three
        # times, then the retry prompt.
        half = os.path.getsize(os.path.join(PACKAGES, "demo_product.msi")) // 2
        run = self.start("short-length", said="2310", gaid="5310", package="packages/demo_product.msi",
                         directives=["announce=%d" % half])
        ui.click(run.title, INSTALL)
        self.assertEqual(RETRY_PROMPT, run.wait_box(timeout=60))
        run.answer_box("Cancel")
        self.finish_on_interrupt_page(run)
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted")])
        package = run.requests(PACKAGE_PATH)
        self.assertEqual([None] + ["bytes=%d-" % half, None] * 3, [r["headers"].get("Range") for r in package])

    def test_a_package_that_is_no_package(self):
        # 100 MiB of zeros in place of the package: refused as soon as its first bytes show it, not
        # downloaded to the end and handed to the installer.
        self.site.put_file("big.bin", 100 * MIB)
        run = self.start("no-package", said="2303", gaid="5303", package="big.bin")
        ui.click(run.title, INSTALL)
        self.assert_page(run, DOWNLOAD_ERROR_PAGE, {DOWNLOAD: True, CANCEL: False})
        # Pressed as an automation client presses it (sent, not posted), the program still ends.
        ui.invoke(run.title, DOWNLOAD)
        self.assert_ended_cleanly(run, [self.package_link(run)])

    def test_a_disk_that_fills_up(self):
        # The package (4 MiB) does not fit the temporary directory's disk (1 MiB).
        run = self.start("full-disk", said="2304", gaid="5304", package="packages/demo_product.msi",
                         temp=os.path.join(DISKS, "small"))
        ui.click(run.title, INSTALL)
        self.assert_page(run, DOWNLOAD_ERROR_PAGE, {DOWNLOAD: True, CANCEL: False})
        ui.click(run.title, DOWNLOAD)
        self.assert_ended_cleanly(run, [self.package_link(run)])

    def test_a_temporary_directory_that_cannot_be_written(self):
        run = self.start("read-only", said="2305", gaid="5305", package="packages/demo_product.msi",
                         temp=os.path.join(DISKS, "readonly"))
        ui.click(run.title, INSTALL)
        # Nothing can be downloaded: the wizard closes and its error's text is shown before the end.
        self.assertEqual("Failed to create temporary folder", run.wait_box(timeout=60))
        self.assertEqual(1, ui.window_titles().count(run.title), "the wizard stayed behind the box")
        run.answer_box("OK")
        self.assert_ended_cleanly(run)
        self.assertEqual([], run.requests(PACKAGE_PATH))

    def test_every_window_closed_at_the_worst_moments(self):
        # During the download: closing the wizard asks first.
        run = self.start("close-download", said="2306", gaid="5306", package="packages/demo_product.msi",
                         directives=["slow=100"])
        ui.click(run.title, INSTALL)
        self.download_page_shown(run)
        self.assertEqual([run.title], ui.uidriver("closeall", run.title))
        self.assertEqual(CANCEL_QUESTION, run.wait_box())
        run.answer_box("Yes")
        self.finish_on_interrupt_page(run)
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted")])

        # In the retry prompt: closing it is its Cancel.
        run = self.start("close-prompt", said="2307", gaid="5307", package="packages/demo_product.msi",
                         directives=BROKEN_LINE)
        ui.click(run.title, INSTALL)
        self.assertEqual(RETRY_PROMPT, run.wait_box(timeout=60))
        self.assertEqual([run.title], ui.uidriver("closeall", run.title), "the prompt alone takes a click")
        self.finish_on_interrupt_page(run)
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted")])

        # In the package's dialog: closing it cancels the installation, and the program ends.
        run = self.start("close-dialog", said="2308", gaid="5308", package="packages/demo_product.msi")
        ui.click(run.title, INSTALL)
        self.assertTrue(ui.wait_window(DEMO_DIALOG, 60000), "the package's dialog never came")
        self.assertEqual([DEMO_DIALOG], ui.uidriver("closeall", DEMO_DIALOG))
        self.assert_ended_cleanly(run)
        self.assertFalse(os.path.exists(os.path.join(INSTALL_FOLDER, "payload.bin")))

        # In the installation's error box: closing it is its OK.
        run = self.start("close-error", said="2309", gaid="5309", package="packages/v2_fails.msi")
        ui.click(run.title, INSTALL)
        self.assertEqual(INSTALL_ERROR, run.wait_box(timeout=60))
        ui.uidriver("closeall", run.title)
        self.finish_on_interrupt_page(run)
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "error_1603",
                                                                    "Install%20product%3A%20Installation%20failure.")])


if __name__ == "__main__":
    unittest.main()
