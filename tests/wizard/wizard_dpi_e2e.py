"""The wizard at 144 DPI (a prefix of its own, LogPixels 144): the sheet keeps its size in dialog
units, and the pictures follow its client height: the banner 58 rows scaled plus the two rows of its
etched line, the watermark 312 rows scaled plus one."""

import unittest

import corvane_e2e as ui
from wizard_e2e import (INSTALLER, LABEL, PAGE_TITLE, WizardCase, copy_as)


def scaled(rows, client_height):
    return int(rows * client_height / 359.0 + 0.5)


class HighDpiTest(WizardCase):
    def test_pictures_follow_the_client_height(self):
        self.start(copy_as(INSTALLER, "CorvaneSetup_2144_3144.exe"))
        self.wait_page(LABEL, "Install Corvane Motion Studio 9 to:")
        width, height = ui.client_size(self.title)
        self.assertGreater(height, 359 * 1.4, "the sheet did not grow with the DPI")
        banner_rows = scaled(58, height)
        self.assert_picture(banner_rows + 2)
        self.shot("wizard-install-folder-144dpi")

        self.cancel_to_interrupt_page()
        self.assert_picture(scaled(312, height) + 1)
        self.shot("wizard-interrupted-144dpi")
        self.finish()


if __name__ == "__main__":
    unittest.main()
