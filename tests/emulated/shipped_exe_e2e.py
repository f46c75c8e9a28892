"""The shipped 32-bit program itself, on a machine that runs 64-bit code only: Wine's 32-bit half runs
under qemu-user (tools/with-i386-emulator), in a prefix of its own whose 32-bit half was set up under
the emulator too. One road, the shortest one that shows the program works: the install-folder page,
the start-up notification, Cancel and Yes to the interrupt page, whose Finish opens the exit link and
ends the program with 0. Every start of the program costs about a minute of emulated CPU, so every
wait is long."""

import os
import time
import unittest

import corvane_e2e as ui
from installer_run import CANCEL, FOLDER, FOLDER_LABEL, FOLDER_PAGE, INSTALL, PAGE_TITLE
from road_case import RoadCase

SHIPPED_EXE = os.environ["CORVANE_SHIPPED_EXE"]


class ShippedExeTest(RoadCase):
    # The emulated program answers slowly: its first window and each page may take minutes.
    patience = 300

    @classmethod
    def setUpClass(cls):
        # The road installs nothing: none of the roads' products to remove from this prefix.
        ui.use_desktop("roads")

    def test_cancel_road_of_the_shipped_program(self):
        self.assertFalse(ui.is_64bit(SHIPPED_EXE), "not the 32-bit program: %s" % SHIPPED_EXE)
        started = time.time()
        run = self.start("shipped-exe", said="2801", gaid="5801", exe=SHIPPED_EXE)
        self.assert_page(run, FOLDER_PAGE, {INSTALL: True, CANCEL: True}, {
            PAGE_TITLE: "Destination Folder",
            FOLDER_LABEL: "Install Corvane Motion Studio 9 to:",
            # Under WOW64 too the product goes to the 64-bit program folder, as its 64-bit package does.
            FOLDER: "C:\\Program Files\\Corvane\\Motion Studio 9\\"})
        shown = time.time()
        ui.screenshot("shipped-exe-emulated")

        self.cancel_confirmed(run)
        self.finish_on_interrupt_page(run)
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted")], timeout=self.patience)
        self.assert_requests(run, downloads=0)
        print("shipped 32-bit program under qemu-user: first page after %.0f s, the whole road %.0f s"
              % (shown - started, time.time() - started))


if __name__ == "__main__":
    unittest.main()
