"""Chinese and Japanese text under the build's Wine prefix: every font the installer's windows may
use draws the characters (the probe's exit code), and the real program built in Chinese and in
Japanese shows its start-up warning in its catalog's words. The screenshots (screenshots/cjk-fonts.png,
screenshots/startup-xp-sp2-<language>.png) are for a person to look at: no squares."""

import os
import unittest

from catalog_text import read_catalog
from corvane_e2e import BUILD_DIR, SOURCE_DIR
from installer_constants import PRODUCT
from installer_run import answer_only_box

# The window titles the UI driver is given are Chinese and Japanese: Wine decodes a program's
# arguments in the locale's character set.
os.environ["LC_ALL"] = "C.UTF-8"

PROBE = os.path.join(BUILD_DIR, "tests", "catalogs", "cjk_text_probe.exe")
BOX = "CJK probe box"


class CjkFontsTest(unittest.TestCase):
    def test_chinese_and_japanese_text_is_drawn_in_every_font_of_the_installers_windows(self):
        text, code = answer_only_box(PROBE, BOX, "cjk-fonts")
        self.assertEqual("简体中文：安装程序、取消、完成\n繁體中文：安裝程式、繼續、完成\n日本語：インストール、キャンセル、完了", text)
        self.assertEqual(0, code, "fonts without Chinese or Japanese glyphs (see the probe's output)")

    def test_chinese_and_japanese_builds_warn_in_their_catalogs_words(self):
        for language in ("zhcn", "jp"):
            with self.subTest(language=language):
                catalog = dict(read_catalog(os.path.join(SOURCE_DIR, "resources", "catalogs", language + ".xml")))
                caption = catalog["{PRODUCT} Setup"].replace("{PRODUCT}", PRODUCT)
                text = catalog["CHECK_WINDOWS_SP"]
                for placeholder, value in (("{PRODUCT}", "Corvane Motion Studio"), ("{WINDOWS_NAME}", "XP"),
                                           ("{SP_VERSION}", "3")):
                    text = text.replace(placeholder, value)
                exe = os.path.join(BUILD_DIR, "tests", "catalogs", "CorvaneSetupXpSp2_%s.exe" % language)
                self.assertEqual((text, 0), answer_only_box(exe, caption, "startup-xp-sp2-" + language))


if __name__ == "__main__":
    unittest.main()
