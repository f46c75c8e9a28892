"""Every page of the wizard in every language, at 96, 144 and 192 DPI: the test program (test_looks,
looks_test.cpp) walks the real wizard through its pages in each language inside a Wine desktop
window, checks that every text fits its control and every caption its button, and writes each page
as read from the screen. Here the pages become PNGs (<build>/looks/<dpi>/<language>-<page>.png), and
each language gets a contact sheet of its pages, one row per DPI (<build>/looks/contact-<language>.png),
and small ones for the README (<build>/looks/small/contact-<language>.png and
contact-<language>-192dpi.png; copied to docs/looks/)."""

import glob
import os
import shutil
import subprocess
import unittest
import xml.etree.ElementTree as ElementTree

from corvane_e2e import BUILD_DIR, DESKTOP_SIZE, WINE_RUN, WINEPREFIX, windows_path

EXE = os.environ["CORVANE_LOOKS_EXE"]
LOOKS_DIR = os.path.join(BUILD_DIR, "looks")
PREFIXES = (("96", WINEPREFIX), ("144", os.environ["CORVANE_WINEPREFIX_144DPI"]),
            ("192", os.environ["CORVANE_WINEPREFIX_192DPI"]))
# The desktop window each DPI needs for the whole sheet (the virtual display is 1280 x 1024).
DESKTOP_SIZES = {"96": DESKTOP_SIZE, "144": DESKTOP_SIZE, "192": (1280, 1000)}
LANGUAGES = ("en", "ru", "fr", "de", "es", "zhcn", "zhtw", "jp", "pt")
PAGES = ("install-folder", "download", "interrupt", "error-1", "error-2", "error-3", "error-4")
# The folder rules' warnings whose texts name no folder as typed, shown over the install-folder page.
WARNINGS = ("warning-name", "warning-length")


def run_in_desktop(prefix, folder, desktop_size):
    """Runs the test program in a Wine desktop window of `prefix`, writing its pages to `folder`;
    the failures its report lists."""
    env = dict(os.environ, CORVANE_WINEPREFIX=prefix, WINEPREFIX=prefix, CORVANE_LOOKS_DIR=windows_path(folder))
    # The prefix's server started first: started by the program, it would hold the output open.
    subprocess.run(["wineserver"], env=env, check=False, timeout=60)
    report = os.path.join(folder, "report.xml")
    desktop = "/desktop=looks,%dx%d" % desktop_size
    subprocess.run([WINE_RUN, "explorer", desktop, EXE, "--gtest_brief=1", "--gtest_output=xml:" + windows_path(report)],
                   env=env, stdin=subprocess.DEVNULL, check=False, timeout=600)
    if not os.path.exists(report):
        return ["the test program wrote no report"]
    return [failure.get("message") for failure in ElementTree.parse(report).iter("failure")]


def contact_sheet(rows, target, *options):
    """One PNG of the pictures in `rows` (a list of lists of files): each row side by side, rows
    one below the other, on white with a small gap."""
    command = ["convert", "-background", "white"]
    for row in rows:
        command += ["("] + [arg for path in row for arg in (path, "-bordercolor", "white", "-border", "6")]
        command += ["+append", ")"]
    command += ["-gravity", "northwest", "-append", *options, target]
    subprocess.run(command, check=True, timeout=120)


class LooksTest(unittest.TestCase):
    def test_every_page_of_every_language_at_96_144_and_192_dpi(self):
        shutil.rmtree(LOOKS_DIR, ignore_errors=True)
        failures = []
        for dpi, prefix in PREFIXES:
            folder = os.path.join(LOOKS_DIR, dpi)
            os.makedirs(folder)
            report = run_in_desktop(prefix, folder, DESKTOP_SIZES[dpi])
            failures += ["%s DPI: %s" % (dpi, failure) for failure in report]
            bitmaps = glob.glob(os.path.join(folder, "*.bmp"))
            if bitmaps:
                subprocess.run(["mogrify", "-format", "png", *bitmaps], check=True, timeout=300)
                for bitmap in bitmaps:
                    os.remove(bitmap)

        os.makedirs(os.path.join(LOOKS_DIR, "small"))
        for language in LANGUAGES:
            rows = [[os.path.join(LOOKS_DIR, dpi, "%s-%s.png" % (language, page)) for page in PAGES + WARNINGS]
                    for dpi, _ in PREFIXES]
            missing = [path for row in rows for path in row if not os.path.exists(path)]
            self.assertEqual([], missing, "pages that were not captured")
            contact_sheet(rows, os.path.join(LOOKS_DIR, "contact-%s.png" % language))
            # For the README: the 96-DPI pages, four and three, at 60 % and in 64 colours; the 192-DPI
            # ones likewise at 30 %.
            for pages, name, size in ((rows[0][:len(PAGES)], "contact-%s.png", "60%"), (rows[2][:len(PAGES)], "contact-%s-192dpi.png", "30%")):
                contact_sheet([pages[:4], pages[4:]], os.path.join(LOOKS_DIR, "small", name % language),
                              "-resize", size, "-colors", "64", "-strip")
        self.assertEqual([], failures, "\n".join(failures))


if __name__ == "__main__":
    unittest.main()
