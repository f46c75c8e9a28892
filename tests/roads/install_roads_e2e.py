"""The roads that reach the installation: a normal installation, the relaunch of a process without
administrator rights, installations that fail with the wizard shown or hidden, the user's
cancellation in the package's own dialog, and packages whose signature is refused. Each run uses a
copy of the program whose file name carries its own tags."""

import os
import time
import unittest

import corvane_e2e as ui
from installer_constants import CANCEL, FOLDER_PAGE, INSTALL, INSTALL_ERROR, NOT_ELEVATED, SAMPLE_DIALOG
from road_case import INSTALL_FOLDER, RoadCase

# The reason the link carries after 1603: the step and the system text (Wine words it so).
INSTALL_FAILURE_REASON = "Install%20product%3A%20Installation%20failure."


class InstallRoadsTest(RoadCase):
    def test_normal_installation(self):
        self.normal_installation("normal", said="2101", gaid="5101")

    def test_relaunch_without_rights_then_installation_fails_with_the_wizard_shown(self):
        run = self.start("relaunch", said="2102", gaid="5102", exe=NOT_ELEVATED, package="packages/v2_fails.msi")
        self.assert_page(run, FOLDER_PAGE, {INSTALL: True, CANCEL: True})
        [first_copy] = run.processes()
        ui.click(run.title, INSTALL)
        # The first copy ends; the elevated copy starts on the download page and goes on alone.
        deadline = time.time() + 60
        while first_copy in run.processes() or not run.processes():
            self.assertLess(time.time(), deadline, "the first copy did not hand over to an elevated one")
            time.sleep(0.3)
        self.assertEqual(INSTALL_ERROR, run.wait_box(timeout=60))
        run.answer_box("OK")
        # The download page kept the progress as the download ended: all of the package's 14848 bytes.
        self.assertEqual((" 0.0 /  0.0 Mb", 65535, 65535), run.progress())

        self.finish_on_interrupt_page(run)
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "error_1603", INSTALL_FAILURE_REASON)])
        self.assert_requests(run)  # one start-up notification: none from the elevated copy
        self.assertFalse(os.path.exists(os.path.join(INSTALL_FOLDER, "sample-v2.txt")))

    def test_installation_fails_after_the_package_took_over(self):
        run = self.start("fails-hidden", said="2103", gaid="5103", package="packages/v2_dialog_fails.msi")
        ui.click(run.title, INSTALL)
        self.assertTrue(ui.wait_window(SAMPLE_DIALOG, 60000), "the package's dialog never came")
        ui.click(SAMPLE_DIALOG, "Install")
        # The box comes without the wizard behind it; after it the program ends, opening nothing.
        self.assertEqual(INSTALL_ERROR, run.wait_box(timeout=60))
        self.assertEqual(1, ui.window_titles().count(run.title), "the wizard showed again")
        run.answer_box("OK")
        self.assert_ended_cleanly(run)
        self.assertFalse(os.path.exists(os.path.join(INSTALL_FOLDER, "sample-v2.txt")))

    def test_cancel_in_the_package_dialog_ends_the_program(self):
        run = self.start("package-cancel", said="2104", gaid="5104", package="packages/v2_dialog.msi")
        ui.click(run.title, INSTALL)
        self.assertTrue(ui.wait_window(SAMPLE_DIALOG, 60000), "the package's dialog never came")
        ui.click(SAMPLE_DIALOG, "Cancel")
        self.assert_ended_cleanly(run)
        self.assertFalse(os.path.exists(os.path.join(INSTALL_FOLDER, "sample-v2.txt")))

    def test_refused_signatures_end_on_the_interrupt_page(self):
        for case, gaid, package in (("unsigned", "51051", "v2_unsigned.msi"),
                                    ("other-signer", "51052", "v2_other_signer.msi")):
            with self.subTest(case):
                run = self.start(case, said="2105", gaid=gaid, package="packages/" + package)
                ui.click(run.title, INSTALL)
                self.assertEqual(INSTALL_ERROR, run.wait_box(timeout=60))
                run.answer_box("OK")
                self.finish_on_interrupt_page(run)
                self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted")])
                self.assertFalse(os.path.exists(os.path.join(INSTALL_FOLDER, "sample-v2.txt")))


if __name__ == "__main__":
    unittest.main()
