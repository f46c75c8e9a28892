"""The real installer under Wine: start-up, the operating-system gate and the top-level handler."""

import os
import unittest

from corvane_e2e import (BUILD_DIR, Program, click, message_box_text, screenshot, wait_window,
                         window_gone)

INSTALLER = os.path.join(BUILD_DIR, "app", "CorvaneSetup.exe")
GDIPLUS_FAILS = os.path.join(BUILD_DIR, "tests", "app", "CorvaneSetupGdiplusFails.exe")
XP_SP2 = os.path.join(BUILD_DIR, "tests", "app", "CorvaneSetupXpSp2.exe")

# The caption of the start-up boxes of the default configuration.
STARTUP_CAPTION = "{PRODUCT} Setup"


class StartupTest(unittest.TestCase):
    def expect_one_box(self, exe, text, name):
        program = Program(exe)
        try:
            self.assertTrue(wait_window(STARTUP_CAPTION), "no box titled %r" % STARTUP_CAPTION)
            self.assertEqual(text, message_box_text(STARTUP_CAPTION))
            screenshot(name)
            click(STARTUP_CAPTION, "OK")
            self.assertTrue(window_gone(STARTUP_CAPTION))
            self.assertEqual(0, program.wait())
        finally:
            program.kill()

    def test_gdiplus_failure_shows_one_error_box_and_exits_0(self):
        self.expect_one_box(GDIPLUS_FAILS, "GDI+ initialization failed", "startup-gdiplus-fails")


if __name__ == "__main__":
    unittest.main()
