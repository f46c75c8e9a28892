"""The roads walked with the keyboard alone, keys pressed on the display as a person presses them
(installer_run.press_keys): Tab and Shift+Tab visit the controls in reading order, the folder's
label and Change answer their access keys, Enter presses the default button, and Escape asks the
cancel question wherever Cancel can be pressed, and nowhere else."""

import time
import unittest

import corvane_e2e as ui
from installer_constants import (CANCEL, CANCEL_QUESTION, CHANGE, DEMO_DIALOG, DEMO_PRODUCT_CODE, FINISH, FOLDER,
                                 FOLDER_PAGE, INSTALL, INTERRUPT_PAGE)
from road_case import RoadCase

BROWSER_TITLE = "Browse to the destination folder"


class KeyboardRoadsTest(RoadCase):
    def assert_focus_walk(self, run, chord, expected):
        """Each press of `chord` moves the focus to the next control of `expected`, in turn."""
        seen = []
        for _ in expected:
            run.press_keys(chord)
            seen.append(ui.focus(run.title))
        self.assertEqual(list(expected), seen, "the focus after each %s" % chord)

    def assert_back_in_front(self, run, focus):
        """After a window of the program closed: the wizard is in front again (keys reach it) with the
        focus on `focus`. Under Wine the activation comes back through the display a moment after
        the window has gone; a key pressed before would go nowhere, as a person's would."""
        deadline = time.time() + 10
        while True:
            foreground = ui.uidriver("shown", run.title)[0].split("\t")[1].strip() == "1"
            if foreground and ui.focus(run.title) == focus:
                return
            self.assertLess(time.time(), deadline, "the wizard did not come back to the front with the focus on %d "
                            "(foreground %s, focus %d)" % (focus, foreground, ui.focus(run.title)))
            time.sleep(0.2)

    def assert_no_box_comes(self, run):
        time.sleep(1.5)
        self.assertEqual(1, ui.window_titles().count(run.title), "a box came: %r" % ui.window_titles())

    def test_normal_road_by_keys(self):
        run = self.start("keys-normal", said="2701", gaid="5701", package="packages/demo_product.msi",
                         directives=["slow=20"])
        self.remove_product(DEMO_PRODUCT_CODE)
        self.assert_page(run, FOLDER_PAGE, {INSTALL: True, CANCEL: True})
        self.assertEqual(INSTALL, ui.focus(run.title), "the default button has the focus")
        ui.screenshot("keys-install-folder-install")

        # The reading order, both ways round, over the page's controls and the sheet's buttons.
        self.assert_focus_walk(run, "Tab", [CANCEL, FOLDER, CHANGE, INSTALL])
        self.assert_focus_walk(run, "shift+Tab", [CHANGE, FOLDER, CANCEL, INSTALL])

        # Change's access key opens the folder browser; Escape closes it and leaves the folder.
        folder = run.controls()[FOLDER].text
        run.press_keys("alt+c")
        self.assertTrue(ui.wait_window(BROWSER_TITLE, 20000), "the access key did not press Change")
        run.press_keys("Escape")
        self.assertTrue(ui.window_gone(BROWSER_TITLE, 20000), "Escape did not close the folder browser")
        self.assert_back_in_front(run, CHANGE)
        self.assertEqual(folder, run.controls()[FOLDER].text)

        # The label's access key leads into the folder box; Enter there presses Install.
        run.press_keys("alt+t")
        self.assertEqual(FOLDER, ui.focus(run.title))
        ui.screenshot("keys-install-folder-box")
        run.press_keys("Return")
        self.download_page_shown(run)

        # The package's own dialog takes over; its Install is the package's, pressed as the other
        # roads press it.
        self.assertTrue(ui.wait_window(DEMO_DIALOG, self.patience * 1000), "the package's dialog never came")
        ui.click(DEMO_DIALOG, "Install")
        self.assert_ended_cleanly(run, timeout=self.patience)
        self.assert_requests(run)

    def test_cancel_road_by_keys(self):
        # 4 MiB in pieces of 16 KiB every 100 ms: the download outlasts the case.
        run = self.start("keys-cancel", said="2702", gaid="5702", package="packages/demo_product.msi",
                         directives=["slow=100"])
        self.assert_page(run, FOLDER_PAGE, {INSTALL: True, CANCEL: True})

        # Escape asks on the install-folder page; Tab and Enter answer No, and the page stays.
        run.press_keys("Escape")
        self.assertEqual(CANCEL_QUESTION, run.wait_box())
        run.press_keys("Tab", "Return")
        self.assert_page(run, FOLDER_PAGE, {INSTALL: True, CANCEL: True})

        run.press_keys("Return")
        self.download_page_shown(run)
        # Escape asks on the download page too; Enter answers Yes.
        run.press_keys("Escape")
        self.assertEqual(CANCEL_QUESTION, run.wait_box())
        ui.screenshot("keys-cancel-question")
        run.press_keys("Return")
        self.assert_page(run, INTERRUPT_PAGE, {FINISH: True, CANCEL: False})

        # Cancel is greyed here: Escape asks nothing; Enter presses Finish.
        run.press_keys("Escape")
        self.assert_no_box_comes(run)
        self.assertEqual(FINISH, ui.focus(run.title))
        ui.screenshot("keys-interrupt-finish")
        run.press_keys("Return")
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted")])
        self.assert_requests(run)


if __name__ == "__main__":
    unittest.main()
