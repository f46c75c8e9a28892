"""The real installer under Wine: start-up, the operating-system gate and the top-level handler."""

import os
import unittest

import corvane_e2e as ui
from corvane_e2e import BUILD_DIR
from installer_constants import CANCEL, FOLDER_LABEL, FOLDER_LABEL_TEXT, FOLDER_PAGE, INSTALL, TITLE
from installer_run import answer_only_box
from road_case import RoadCase, tests_from_table

GDIPLUS_FAILS = os.path.join(BUILD_DIR, "tests", "app", "CorvaneSetupGdiplusFails.exe")
XP_SP2 = os.path.join(BUILD_DIR, "tests", "app", "CorvaneSetupXpSp2.exe")
REGION_LOWER_CASE = os.path.join(BUILD_DIR, "tests", "app", "CorvaneSetupRegionLowerCase.exe")
UNKNOWN_PRODUCT = os.path.join(BUILD_DIR, "tests", "app", "CorvaneSetupUnknownProduct.exe")
REGION_AND_PRODUCT_WRONG = os.path.join(BUILD_DIR, "tests", "app", "CorvaneSetupRegionAndProductWrong.exe")

# The caption when the configured product id names no product.
FALLBACK_CAPTION = "Corvane Setup"
REGION_ERROR = "enum mapping failed: std::wstring to cvinfo::CorvaneRegion"


# The builds that end in one box and, once it is answered, with exit code 0: (test, program, the
# box's text, its caption, screenshot).
ONE_BOX_BUILDS = [
    ("gdiplus_failure_shows_one_error_box_and_exits_0", GDIPLUS_FAILS, "GDI+ initialization failed", TITLE,
     "startup-gdiplus-fails"),
    ("xp_sp2_shows_the_service_pack_warning_and_no_wizard", XP_SP2,
     "The operating system does not meet the requirements for running Corvane Motion Studio.\n"
     "To install Corvane Motion Studio, update Windows XP to Service Pack\u00a03.", TITLE, "startup-xp-sp2"),
    ("region_in_lower_case_is_refused", REGION_LOWER_CASE, REGION_ERROR, TITLE, "startup-region-lower-case"),
    ("unknown_product_is_refused_under_the_fallback_caption", UNKNOWN_PRODUCT, "invalid product", FALLBACK_CAPTION,
     "startup-unknown-product"),
    ("region_error_is_reported_before_the_product_error", REGION_AND_PRODUCT_WRONG, REGION_ERROR, FALLBACK_CAPTION,
     "startup-region-and-product-wrong"),
]


@tests_from_table(ONE_BOX_BUILDS, "expect_one_box")
class StartupTest(RoadCase):
    # On the bare display, as a person's program shows its windows; nothing installed.
    desktop = None
    installed_products = ()

    def expect_one_box(self, exe, text, caption, shot):
        """The program shows one box saying `text` and ends with 0 once it is answered."""
        self.assertEqual((text, 0), answer_only_box(exe, caption, shot))

    def test_default_build_opens_the_wizard_without_any_box_and_exits_0(self):
        run = self.start("startup-default", said="2501", gaid="3501")
        # The wizard, on its install-folder page, and no box beside it.
        self.assert_page(run, FOLDER_PAGE, {INSTALL: True, CANCEL: True}, {FOLDER_LABEL: FOLDER_LABEL_TEXT})
        self.assertEqual([TITLE], [t for t in ui.window_titles() if t == TITLE])
        self.cancel_confirmed(run)
        # Finish pressed as accessibility and automation tools press it (sent, not posted): the
        # program ends the wizard inside its wait for a message, and must still end.
        self.finish_on_interrupt_page(run, press=ui.invoke)
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted")])


if __name__ == "__main__":
    unittest.main()
