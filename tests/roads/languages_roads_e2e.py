"""The normal road of programs built in German and in Japanese: the real program with the site, the
signed package and the pages in its catalog's words, the package request asking for its language,
the product installed and nothing left behind. Its install-folder page looks exactly like the one the
looks test (tests/looks) made in process for that language."""

import os
import subprocess
import time
import unittest

import corvane_e2e as ui
from corvane_e2e import BUILD_DIR
from road_case import RoadCase

# The window titles given to the UI driver are Japanese: Wine decodes a program's arguments in the
# locale's character set.
os.environ["LC_ALL"] = "C.UTF-8"


def program(language):
    return os.path.join(BUILD_DIR, "tests", "roads", "CorvaneSetup_%s.exe" % language)


class LanguageRoadsTest(RoadCase):
    def assert_looks_like_the_looks_test(self, run, language):
        """The sheet's client area on the screen, cut out of a screenshot, against the same area of
        the looks test's picture of the page: the same pixels. (The title bar is left out: this run's
        window need not be the active one.) Wine may show what an ended window left on the desktop
        for a while: the screen is read again until it matches, for some seconds."""
        left, top, _, _ = ui.rect(run.title)
        client_left, client_top, width, height = ui.client_area(run.title)
        client = "%dx%d+%d+%d" % (width, height, client_left, client_top)
        looks = os.path.join(ui.SCREENSHOT_DIR, "looks-%s-install-folder-client.png" % language)
        subprocess.run(["convert", os.path.join(BUILD_DIR, "looks", "96", "%s-install-folder.png" % language),
                        "-crop", "%dx%d+%d+%d" % (width, height, client_left - left, client_top - top), "+repage",
                        looks], check=True, timeout=60)
        shown = os.path.join(ui.SCREENSHOT_DIR, "road-%s-install-folder-client.png" % language)
        deadline = time.time() + 10
        while True:
            subprocess.run(["convert", ui.screenshot("road-%s-install-folder" % language), "-crop", client, "+repage",
                            shown], check=True, timeout=60)
            compared = subprocess.run(["compare", "-metric", "AE", "-fuzz", "8%", looks, shown, "null:"],
                                      capture_output=True, text=True, timeout=60)
            self.assertNotEqual(2, compared.returncode, "not compared: %s" % compared.stderr)
            differing = int(float(compared.stderr.split()[0]))
            if differing == 0 or time.time() > deadline:
                break
            time.sleep(0.5)
        self.assertEqual(0, differing, "%d pixels differ between %s and %s" % (differing, looks, shown))

    def test_normal_installation_in_german_and_japanese(self):
        for language, said, gaid in (("de", "2401", "5401"), ("jp", "2402", "5402")):
            with self.subTest(language=language):
                self.normal_installation("normal-" + language, said, gaid, exe=program(language), language=language,
                                         on_folder_page=lambda run: self.assert_looks_like_the_looks_test(run, language))


if __name__ == "__main__":
    unittest.main()
