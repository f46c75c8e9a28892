"""The roads that reach the installation: a normal installation, the relaunch of a process without
administrator rights, installations that fail with the wizard shown or hidden, the user's
cancellation in the package's own dialog, packages whose signature or product is refused, a package
without a dialog of its own, and an older version in a folder of its own. Each run uses a copy of
the program whose file name carries its own tags."""

import os
import shutil
import subprocess
import time
import unittest

import corvane_e2e as ui
from installer_constants import (CANCEL, FOLDER, FOLDER_PAGE, INSTALL, INSTALL_ERROR, NOT_ELEVATED, PACKAGES,
                                 SAMPLE_DIALOG)
from road_case import INSTALL_FOLDER, RoadCase, remove_product

# The reason the link carries after 1603: the step and the system text (Wine words it so).
INSTALL_FAILURE_REASON = "Install%20product%3A%20Installation%20failure."
V2_PRODUCT_CODE = "{F1624091-B067-4996-96FC-7177D10DE61B}"
V2_DIALOG_PRODUCT_CODE = "{73D3065E-7791-4B0F-A8B9-5AB90BAA9F5E}"
V1_FORCEREMOVE_PRODUCT_CODE = "{F638935D-C32F-4014-BBED-2FD9E3F6A9F3}"
# Where an older version was installed, away from the default folder, and where the user may move it.
TOOLS = os.path.join(os.environ["CORVANE_WINEPREFIX"], "drive_c", "Tools")
OLDER_FOLDER = "C:\\Tools\\Motion Studio Older\\"
OTHER_FOLDER = "C:\\Tools\\Motion Studio Moved\\"
# The product's key, where the older version's package registers its folder.
PRODUCT_KEY = "HKLM\\Software\\Corvane Solutions\\Corvane Motion Studio 9"


def wine_quietly(*command):
    return subprocess.run([ui.WINE_RUN, *command], env=ui.wine_env(), stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120).returncode


def linux_path(folder):
    """A folder below C:\\Tools as the test reaches it."""
    return os.path.join(TOOLS, *folder.split("\\")[2:])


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

        # Pressed as an automation client presses it (sent, not posted), the program still ends.
        self.finish_on_interrupt_page(run, press=ui.invoke)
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
                                    ("other-signer", "51052", "v2_other_signer.msi"),
                                    # Signed as it should be, but another of the maker's products.
                                    ("other-product", "51053", "v2_other_product.msi")):
            with self.subTest(case):
                run = self.start(case, said="2105", gaid=gaid, package="packages/" + package)
                ui.click(run.title, INSTALL)
                self.assertEqual(INSTALL_ERROR, run.wait_box(timeout=60))
                run.answer_box("OK")
                self.finish_on_interrupt_page(run)
                self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted")])
                self.assertFalse(os.path.exists(os.path.join(INSTALL_FOLDER, "sample-v2.txt")))

                self.assertFalse(os.path.exists(INSTALL_FOLDER), "a folder was made for it")

    def test_package_without_a_dialog_of_its_own_ends_as_installed(self):
        remove_product(V2_PRODUCT_CODE)
        run = self.start("no-dialog", said="2106", gaid="5106", package="packages/v2.msi")
        self.remove_product(V2_PRODUCT_CODE)
        ui.click(run.title, INSTALL)
        # Nothing hid the wizard, and still no interrupt page and no link: the product is installed.
        self.assert_ended_cleanly(run)
        self.assertEqual(["sample-v2.txt"], os.listdir(INSTALL_FOLDER))

    def older_version_in_its_own_folder(self):
        """Version 1.0.0 of the product installed into OLDER_FOLDER, whose package registers that
        folder as the product's "Installation Folder" (a 32-bit package: in the 32-bit registry
        view); all of it goes when the case ends."""
        remove_product(V1_FORCEREMOVE_PRODUCT_CODE)
        remove_product(V2_DIALOG_PRODUCT_CODE)
        self.addCleanup(shutil.rmtree, TOOLS, True)
        for view in ("/reg:32", "/reg:64"):
            self.addCleanup(wine_quietly, "reg", "delete", PRODUCT_KEY, "/f", view)
        self.addCleanup(remove_product, V1_FORCEREMOVE_PRODUCT_CODE)
        self.remove_product(V2_DIALOG_PRODUCT_CODE)
        package = ui.windows_path(os.path.join(PACKAGES, "v1_registered.msi"))
        self.assertEqual(0, wine_quietly("msiexec", "/i", package, "FORCEINSTALLDIR2=" + OLDER_FOLDER, "/qn"))
        self.assertEqual(["sample-v1.txt"], os.listdir(linux_path(OLDER_FOLDER)))

    def install_over_older_version(self, case, gaid, typed=None):
        """The road with the older version: the page proposes its folder; Install (after typing
        `typed`) removes it and installs the package's version into the folder chosen."""
        self.older_version_in_its_own_folder()
        run = self.start(case, said="2107", gaid=gaid, package="packages/v2_dialog.msi")
        self.assert_page(run, FOLDER_PAGE, {INSTALL: True, CANCEL: True}, {FOLDER: OLDER_FOLDER})
        if typed:
            ui.type_text(run.title, FOLDER, typed)
        ui.click(run.title, INSTALL)
        self.assertTrue(ui.wait_window(SAMPLE_DIALOG, 60000), "the package's dialog never came")
        ui.click(SAMPLE_DIALOG, "Install")
        self.assert_ended_cleanly(run)

    def test_older_version_in_its_registered_folder_is_replaced_there(self):
        self.install_over_older_version("older-registered", "51071")
        self.assertEqual(["sample-v2.txt"], os.listdir(linux_path(OLDER_FOLDER)))
        self.assertFalse(os.path.exists(INSTALL_FOLDER))

    def test_older_version_is_removed_when_the_user_chooses_another_folder(self):
        self.install_over_older_version("older-moved", "51072", typed=OTHER_FOLDER)
        self.assertEqual(["sample-v2.txt"], os.listdir(linux_path(OTHER_FOLDER)))
        self.assertFalse(os.path.exists(linux_path(OLDER_FOLDER)), "the older version stayed")


if __name__ == "__main__":
    unittest.main()
