"""The wizard at 144 DPI (a prefix of its own, LogPixels 144): the sheet keeps its size in dialog
units, and the pictures follow its client height: the banner 58 rows scaled plus the two rows of its
etched line, the watermark down the whole page."""

import unittest

import corvane_e2e as ui
from installer_constants import CANCEL, FINISH, INTERRUPT_PAGE
from wizard_e2e import WizardCase


def scaled(rows, client_height):
    return int(rows * client_height / 359.0 + 0.5)


class HighDpiTest(WizardCase):
    def test_pictures_follow_the_client_height(self):
        run = self.start("wizard-144dpi", said="2144", gaid="3144")
        self.folder_page_shown(run)
        width, height = ui.client_size(run.title)
        self.assertGreater(height, 359 * 1.4, "the sheet did not grow with the DPI")
        banner_rows = scaled(58, height)
        self.assert_banner(run, banner_rows + 2)
        ui.screenshot("wizard-install-folder-144dpi")

        self.cancel_confirmed(run)
        self.assert_page(run, INTERRUPT_PAGE, {FINISH: True, CANCEL: False})
        self.assert_watermark(run)
        ui.screenshot("wizard-interrupted-144dpi")
        self.finish(run, self.unable_to_install_link(run, "install_interrupted"))


if __name__ == "__main__":
    unittest.main()
