"""Every page of the wizard in every language, at 96, 144 and 192 DPI and in a dark and a light
high-contrast colour scheme: the test program (test_looks, looks_test.cpp) walks the real wizard
through its pages in each language inside a Wine desktop window, checks that every text fits its
control and every caption its button (and, in the high-contrast runs, that every static text stands
out from its background), and writes each page as read from the screen. Here the pages become PNGs
(<build>/looks/<dpi or scheme>/<language>-<page>.png), and each language gets a contact sheet of its
pages, one row per DPI (<build>/looks/contact-<language>.png) and one per scheme
(<build>/looks/contact-<language>-high-contrast.png), and small ones for the README
(<build>/looks/small/contact-<language>.png, contact-<language>-192dpi.png and
high-contrast-<scheme>.png; copied to docs/looks/)."""

import glob
import os
import shutil
import subprocess
import tempfile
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

# The high-contrast runs, at 96 DPI in a prefix of their own whose user colours (HKCU\Control
# Panel\Colors, which Wine reads when a program starts) are set to each scheme before its run. Wine
# has no high-contrast switch of its own: SystemParametersInfo(SPI_GETHIGHCONTRAST) always answers off,
# so the colours alone make the scheme.
CONTRAST_PREFIX = os.environ["CORVANE_WINEPREFIX_CONTRAST"]
_SCHEME_COMMON = {"ButtonShadow": "128 128 128", "ButtonLight": "192 192 192", "AppWorkSpace": "128 128 128"}
CONTRAST_SCHEMES = (
    ("dark", dict(_SCHEME_COMMON, Background="0 0 0", Window="0 0 0", WindowText="255 255 255",
                  WindowFrame="255 255 255", ButtonFace="0 0 0", ButtonText="255 255 255",
                  ButtonHilight="255 255 255", ButtonDkShadow="255 255 255", ButtonAlternateFace="0 0 0",
                  Hilight="26 235 255", HilightText="0 0 0", GrayText="63 242 63", HotTrackingColor="255 255 0",
                  Menu="0 0 0", MenuBar="0 0 0", MenuText="255 255 255", MenuHilight="26 235 255",
                  InfoWindow="0 0 0", InfoText="255 255 255", Scrollbar="0 0 0",
                  ActiveTitle="128 0 128", GradientActiveTitle="128 0 128", TitleText="255 255 255",
                  InactiveTitle="0 128 0", GradientInactiveTitle="0 128 0", InactiveTitleText="255 255 255",
                  ActiveBorder="255 255 0", InactiveBorder="0 128 0")),
    ("light", dict(_SCHEME_COMMON, Background="255 255 255", Window="255 255 255", WindowText="0 0 0",
                   WindowFrame="0 0 0", ButtonFace="255 255 255", ButtonText="0 0 0",
                   ButtonHilight="255 255 255", ButtonDkShadow="0 0 0", ButtonAlternateFace="255 255 255",
                   Hilight="55 0 110", HilightText="255 255 255", GrayText="96 0 0", HotTrackingColor="0 0 159",
                   Menu="255 255 255", MenuBar="255 255 255", MenuText="0 0 0", MenuHilight="55 0 110",
                   InfoWindow="255 255 255", InfoText="0 0 0", Scrollbar="255 255 255",
                   ActiveTitle="0 0 0", GradientActiveTitle="0 0 0", TitleText="255 255 255",
                   InactiveTitle="255 255 255", GradientInactiveTitle="255 255 255", InactiveTitleText="0 0 0",
                   ActiveBorder="0 0 0", InactiveBorder="255 255 255")),
)


def run_in_desktop(prefix, folder, desktop_size, **settings):
    """Runs the test program in a Wine desktop window of `prefix`, writing its pages to `folder`, with
    the further environment `settings`; the failures its report lists."""
    env = dict(os.environ, CORVANE_WINEPREFIX=prefix, WINEPREFIX=prefix, CORVANE_LOOKS_DIR=windows_path(folder),
               **settings)
    # The prefix's server started first: started by the program, it would hold the output open.
    subprocess.run(["wineserver"], env=env, check=False, timeout=60)
    report = os.path.join(folder, "report.xml")
    desktop = "/desktop=looks,%dx%d" % desktop_size
    subprocess.run([WINE_RUN, "explorer", desktop, EXE, "--gtest_brief=1", "--gtest_output=xml:" + windows_path(report)],
                   env=env, stdin=subprocess.DEVNULL, check=False, timeout=600)
    if not os.path.exists(report):
        return ["the test program wrote no report"]
    return [failure.get("message") for failure in ElementTree.parse(report).iter("failure")]


def set_colour_scheme(prefix, colours):
    """Writes `colours` (name: "R G B") into the prefix's user colours, with its server stopped before
    and after, so that the next program reads them."""
    env = dict(os.environ, CORVANE_WINEPREFIX=prefix, WINEPREFIX=prefix)
    subprocess.run(["wineserver", "-k"], env=env, check=False, timeout=60)
    lines = ["Windows Registry Editor Version 5.00", "", "[HKEY_CURRENT_USER\\Control Panel\\Colors]"]
    lines += ['"%s"="%s"' % item for item in sorted(colours.items())]
    with tempfile.NamedTemporaryFile("w", suffix=".reg", dir=BUILD_DIR, delete=False) as scheme:
        scheme.write("\r\n".join(lines) + "\r\n")
    try:
        subprocess.run([WINE_RUN, "reg", "import", windows_path(scheme.name)], env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=120)
    finally:
        os.remove(scheme.name)
    subprocess.run(["wineserver", "-w"], env=env, check=False, timeout=120)


def pages_to_png(folder):
    """Turns the test program's BMP files in `folder` into PNG files."""
    bitmaps = glob.glob(os.path.join(folder, "*.bmp"))
    if bitmaps:
        subprocess.run(["mogrify", "-format", "png", *bitmaps], check=True, timeout=300)
        for bitmap in bitmaps:
            os.remove(bitmap)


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
            pages_to_png(folder)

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

    def test_every_page_of_every_language_in_a_dark_and_a_light_high_contrast_scheme(self):
        failures = []
        for scheme, colours in CONTRAST_SCHEMES:
            folder = os.path.join(LOOKS_DIR, "high-contrast-" + scheme)
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            set_colour_scheme(CONTRAST_PREFIX, colours)
            # The contrast is checked in these runs only: their prefix is the test's own, whereas the
            # build's prefix, where the 96-DPI run takes place, serves other test programs at the same
            # time (pages read back while one of them ran there came out black).
            report = run_in_desktop(CONTRAST_PREFIX, folder, DESKTOP_SIZE, CORVANE_LOOKS_CONTRAST="1")
            failures += ["%s high contrast: %s" % (scheme, failure) for failure in report]
            pages_to_png(folder)

        os.makedirs(os.path.join(LOOKS_DIR, "small"), exist_ok=True)
        for language in LANGUAGES:
            rows = [[os.path.join(LOOKS_DIR, "high-contrast-" + scheme, "%s-%s.png" % (language, page))
                     for page in PAGES + WARNINGS] for scheme, _ in CONTRAST_SCHEMES]
            missing = [path for row in rows for path in row if not os.path.exists(path)]
            self.assertEqual([], missing, "pages that were not captured")
            contact_sheet(rows, os.path.join(LOOKS_DIR, "contact-%s-high-contrast.png" % language))
        # For the README: in each scheme, an interior and an exterior page side by side.
        for scheme, _ in CONTRAST_SCHEMES:
            pages = [os.path.join(LOOKS_DIR, "high-contrast-" + scheme, "en-%s.png" % page)
                     for page in ("install-folder", "interrupt")]
            contact_sheet([pages], os.path.join(LOOKS_DIR, "small", "high-contrast-%s.png" % scheme),
                          "-colors", "64", "-strip")
        self.assertEqual([], failures, "\n".join(failures))


if __name__ == "__main__":
    unittest.main()
