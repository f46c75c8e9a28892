"""Chinese and Japanese text under the build's Wine prefix: every font the installer's windows may
use draws the characters (the probe's exit code), and a screenshot shows a dialog and a message box
with them (screenshots/cjk-fonts.png, for a person to look at)."""

import os
import unittest

from corvane_e2e import BUILD_DIR, Program, click, message_box_text, screenshot, wait_window, window_gone

PROBE = os.path.join(BUILD_DIR, "tests", "catalogs", "cjk_text_probe.exe")
BOX = "CJK probe box"


class CjkFontsTest(unittest.TestCase):
    def test_chinese_and_japanese_text_is_drawn_in_every_font_of_the_installers_windows(self):
        program = Program(PROBE)
        try:
            self.assertTrue(wait_window(BOX), "no box titled %r" % BOX)
            self.assertEqual("简体中文：安装程序、取消、完成\n繁體中文：安裝程式、繼續、完成\n日本語：インストール、キャンセル、完了",
                             message_box_text(BOX))
            screenshot("cjk-fonts")
            click(BOX, "OK")
            self.assertTrue(window_gone(BOX))
            self.assertEqual(0, program.wait(), "fonts without Chinese or Japanese glyphs (see the probe's output)")
        finally:
            program.kill()


if __name__ == "__main__":
    unittest.main()
