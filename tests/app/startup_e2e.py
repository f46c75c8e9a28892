"""The real installer under Wine: start-up, the operating-system gate and the top-level handler."""

import os
import time
import unittest

from corvane_e2e import (BUILD_DIR, Program, answer_one_box, click, controls, wait_window, window_gone,
                         window_titles)

INSTALLER = os.path.join(BUILD_DIR, "app", "CorvaneSetup.exe")
GDIPLUS_FAILS = os.path.join(BUILD_DIR, "tests", "app", "CorvaneSetupGdiplusFails.exe")
XP_SP2 = os.path.join(BUILD_DIR, "tests", "app", "CorvaneSetupXpSp2.exe")
REGION_LOWER_CASE = os.path.join(BUILD_DIR, "tests", "app", "CorvaneSetupRegionLowerCase.exe")
UNKNOWN_PRODUCT = os.path.join(BUILD_DIR, "tests", "app", "CorvaneSetupUnknownProduct.exe")
REGION_AND_PRODUCT_WRONG = os.path.join(BUILD_DIR, "tests", "app", "CorvaneSetupRegionAndProductWrong.exe")

# The caption of the start-up boxes of the default configuration.
STARTUP_CAPTION = "Corvane Motion Studio 9 Setup"
# The caption when the configured product id names no product.
FALLBACK_CAPTION = "Corvane Setup"
REGION_ERROR = "enum mapping failed: std::wstring to cvinfo::CorvaneRegion"


class StartupTest(unittest.TestCase):
    def wait_until(self, condition, failure, timeout=20):
        deadline = time.time() + timeout
        while not condition():
            self.assertLess(time.time(), deadline, failure)
            time.sleep(0.3)

    def expect_one_box(self, exe, text, name, caption=STARTUP_CAPTION):
        self.assertEqual(0, answer_one_box(self, exe, caption, text, name))

    def test_gdiplus_failure_shows_one_error_box_and_exits_0(self):
        self.expect_one_box(GDIPLUS_FAILS, "GDI+ initialization failed", "startup-gdiplus-fails")

    def test_xp_sp2_shows_the_service_pack_warning_and_no_wizard(self):
        self.expect_one_box(XP_SP2, "The operating system does not meet the requirements for running Corvane Motion Studio.\n"
                            "To install Corvane Motion Studio, update Windows XP to Service Pack\u00a03.",
                            "startup-xp-sp2")

    def test_region_in_lower_case_is_refused(self):
        self.expect_one_box(REGION_LOWER_CASE, REGION_ERROR, "startup-region-lower-case")

    def test_unknown_product_is_refused_under_the_fallback_caption(self):
        self.expect_one_box(UNKNOWN_PRODUCT, "invalid product", "startup-unknown-product", FALLBACK_CAPTION)

    def test_region_error_is_reported_before_the_product_error(self):
        self.expect_one_box(REGION_AND_PRODUCT_WRONG, REGION_ERROR, "startup-region-and-product-wrong",
                            FALLBACK_CAPTION)

    def test_default_build_opens_the_wizard_without_any_box_and_exits_0(self):
        program = Program(INSTALLER)
        try:
            self.assertTrue(wait_window(STARTUP_CAPTION), "no wizard")
            # The wizard, on its install-folder page, and no box beside it.
            self.assertEqual([STARTUP_CAPTION], [t for t in window_titles() if t == STARTUP_CAPTION])
            self.assertIn("Install Corvane Motion Studio 9 to:", [c.text for c in controls(STARTUP_CAPTION)])
            click(STARTUP_CAPTION, "Cancel")
            self.wait_until(lambda: window_titles().count(STARTUP_CAPTION) == 2, "no cancel question")
            click(STARTUP_CAPTION, "Yes")
            self.wait_until(lambda: "Finish" in [c.text for c in controls(STARTUP_CAPTION) if c.visible],
                            "no interrupt page")
            click(STARTUP_CAPTION, "Finish")
            self.assertTrue(window_gone(STARTUP_CAPTION))
            self.assertEqual(0, program.wait(timeout=60))
        finally:
            program.kill()

if __name__ == "__main__":
    unittest.main()
