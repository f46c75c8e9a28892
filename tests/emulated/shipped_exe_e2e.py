"""The shipped 32-bit program itself, on a machine that runs 64-bit code only: Wine's 32-bit half runs
under qemu-user (tools/with-i386-emulator), in a 64-bit prefix of its own whose 32-bit half was set
up under the emulator too, so that the program runs under WOW64 as on 64-bit Windows. One road, a
whole installation: the install-folder page, the start-up notification, the download of the 64-bit
package from the address a 64-bit system asks for, the package's own dialog, the product installed
and a clean end. Every start of the program costs about a minute of emulated CPU, so every wait is
long."""

import os
import sys
import time
import unittest

import corvane_e2e as ui
from road_case import RoadCase, restore_start_state

SHIPPED_EXE = os.environ["CORVANE_SHIPPED_EXE"]


class ShippedExeTest(RoadCase):
    # The emulated program answers slowly: its first window and each page may take minutes.
    patience = 300

    def test_normal_installation_of_the_shipped_program_under_wow64(self):
        self.assertFalse(ui.is_64bit(SHIPPED_EXE), "not the 32-bit program: %s" % SHIPPED_EXE)
        started = time.time()
        shown = []

        def on_folder_page(run):
            shown.append(time.time())
            ui.screenshot("shipped-exe-emulated")

        # The emulator itself now and then fails a 32-bit process of Wine's: a fault that it could not
        # hand to Wine's own handling ("qemu: uncaught target signal 11"; a fault of the program
        # reaches Wine, which reports it as "wine: Unhandled ..."). Only then is the road walked once
        # more, in a run of its own, and the test's output says so.
        for case, gaid, last in (("shipped-exe", "5801", False), ("shipped-exe-again", "5802", True)):
            try:
                self.normal_installation(case, said="2801", gaid=gaid, exe=SHIPPED_EXE, on_folder_page=on_folder_page)
                break
            except AssertionError:
                emulator_crashes = [line for line in self.crashes_of(case) if line.startswith("qemu:")]
                if last or not emulator_crashes:
                    raise
                sys.stderr.write("the emulator failed the program (%s): the road once more\n" % emulator_crashes)
                restore_start_state()
        print("shipped 32-bit program under qemu-user: first page after %.0f s, the whole installation %.0f s"
              % (shown[-1] - started, time.time() - started))

    @staticmethod
    def crashes_of(case):
        with open(os.path.join(ui.BUILD_DIR, "runs", case, "wine-output.txt"), errors="replace") as f:
            return ui.crashes(f.read())

if __name__ == "__main__":
    unittest.main()
