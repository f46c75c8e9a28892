"""What every test of the roads shares: the site, the programs, the link the run should open written
out by hand, and the checks that a run ended cleanly."""

import os
import subprocess
import unittest

import corvane_e2e as ui
from corvane_e2e import BUILD_DIR
from installer_run import (CANCEL, DOWNLOAD_PAGE, FINISH, INTERRUPT_PAGE, PACKAGE_PATH, STARTUP_PATH, Run,
                           Site)

INSTALLER = os.path.join(BUILD_DIR, "app", "CorvaneSetup.exe")
NOT_ELEVATED = os.path.join(BUILD_DIR, "tests", "wizard", "CorvaneSetupNotElevated.exe")
DISKS = os.environ.get("CORVANE_ROADS_DISKS", "")
# Where the default build installs the product (the folder page's default).
INSTALL_FOLDER = os.path.join(os.environ["CORVANE_WINEPREFIX"], "drive_c", "Program Files", "Corvane",
                              "Motion Studio 9")
SITE_ROOT = "http://www.corvane.example"


# Wine runs a 32-bit program under WOW64, where the product's 64-bit package is the one to get.
UNDER_WOW64 = not ui.is_64bit(INSTALLER)


# The products that runs install: the sample product with its dialog, and the demonstration's.
V2_DIALOG_PRODUCT_CODE = "{73D3065E-7791-4B0F-A8B9-5AB90BAA9F5E}"
DEMO_PRODUCT_CODE = "{883A9C58-FCB2-4078-A42E-1445D866C6F8}"
INSTALLED_PRODUCT_CODES = (V2_DIALOG_PRODUCT_CODE, DEMO_PRODUCT_CODE)


def remove_product(product_code):
    """Removes an installed product quietly; nothing when it is not installed."""
    subprocess.run([ui.WINE_RUN, "msiexec", "/x", product_code, "/qn"], env=ui.wine_env(), stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)


class RoadCase(unittest.TestCase):
    site = Site(os.path.join(BUILD_DIR, "site"))

    @classmethod
    def setUpClass(cls):
        ui.use_desktop("roads")
        cls.site.publish_packages()
        # Every installation starts as a first one: an installed product would be repaired instead.
        for product_code in INSTALLED_PRODUCT_CODES:
            remove_product(product_code)

    def start(self, case, said, gaid, exe=INSTALLER, args=(), **options):
        """Starts a run (installer_run.Run) and waits for its first window."""
        run = Run(self.site, case, exe, said, gaid, **options)
        self.addCleanup(run.end)
        run.start(*args)
        self.assertTrue(ui.wait_window(run.title, 60000), "no window titled %r" % run.title)
        return run

    def remove_product(self, product_code):
        """Removes a product the run installed when the case ends."""
        self.addCleanup(remove_product, product_code)

    # --- what a person and the site see ----------------------------------------------------------

    def assert_page(self, run, title, buttons, texts=None):
        """The page with this title is shown with exactly these role buttons ({id: enabled}; Cancel
        is always there) and these control texts ({id: text})."""
        controls = run.wait_page(title)
        self.assertEqual(buttons, run.shown_buttons(), "buttons on %r" % title)
        for control, text in (texts or {}).items():
            self.assertEqual(text, controls[control].text, "control %d on %r" % (control, title))
        return controls

    def cancel_confirmed(self, run):
        """Cancel, then Yes to the question; the download page's Cancel is disabled at once."""
        ui.click(run.title, CANCEL)
        self.assertEqual("Are you sure you want to cancel Corvane Motion Studio 9 installation?", run.wait_box())
        run.answer_box("Yes")

    def finish_on_interrupt_page(self, run):
        self.assert_page(run, INTERRUPT_PAGE, {FINISH: True, CANCEL: False})
        ui.click(run.title, FINISH)

    def hid(self, run):
        """The machine identifier the site received with the run's start-up notification: part of
        every link of the run, and opaque to the tests."""
        startup = run.requests(STARTUP_PATH)
        self.assertEqual(1, len(startup), "start-up notifications: %r" % startup)
        return startup[0]["query"]["hid"][0]

    def unable_to_install_link(self, run, place, reason=None):
        reason_part = "&reason=" + reason if reason else ""
        return "%s/unable-to-install?p=cvmotion&v=9.7.0.23&gaid=%s&said=%s&region=europe&place=%s%s&hid=%s" % (
            SITE_ROOT, run.gaid, run.said, place, reason_part, self.hid(run))

    def package_link(self, run):
        platform = "platform=64&" if UNDER_WOW64 else ""
        return "%s%s?%sgaid=%s&said=%s&region=europe&lang=en&version=9" % (
            SITE_ROOT, PACKAGE_PATH, platform, run.gaid, run.said)

    def package_name(self, run):
        return "corvane_motion_studio%s_9_7_0_%s_%s.msi" % ("_x64" if UNDER_WOW64 else "", run.said, run.gaid)

    def assert_requests(self, run, downloads=1):
        """The site saw one start-up notification and `downloads` package requests, each with its
        parameters and the installer's user agent."""
        startup = run.requests(STARTUP_PATH)
        self.assertEqual(1, len(startup), "start-up notifications: %r" % startup)
        self.assertEqual({"p": ["cvmotion"], "v": ["9.7.0.23"], "gaid": [run.gaid], "said": [run.said],
                          "region": ["europe"], "hid": [self.hid(run)]}, startup[0]["query"])
        package = run.requests(PACKAGE_PATH)
        self.assertEqual(downloads, len(package), "package requests: %r" % package)
        expected = {"gaid": [run.gaid], "said": [run.said], "region": ["europe"], "lang": ["en"], "version": ["9"]}
        if UNDER_WOW64:
            expected["platform"] = ["64"]
        for request in package:
            self.assertEqual(expected, request["query"])
        for request in startup + package:
            self.assertEqual("{3F9A1C52-6D0E-4B7A-9E21-5C8D7B40A6F3}", request["headers"].get("User-Agent"))

    def assert_ended_cleanly(self, run, links=(), timeout=60):
        """The program ended with 0 and no process of it is left (an elevated copy included), it
        opened exactly `links`, and it left nothing in its temporary directory (no package, no run
        folder) but the maker's empty folder."""
        self.assertTrue(ui.window_gone(run.title, timeout * 1000), "the wizard stayed")
        self.assertEqual(0, run.exit_code(timeout))
        self.assertEqual([], run.processes(), "processes of the program are left")
        self.assertEqual(list(links), run.links(count=len(links), timeout=20 if links else 2))
        self.assertIn(run.temp_entries(), ([], ["Corvane"]))

    def download_page_shown(self, run):
        return self.assert_page(run, DOWNLOAD_PAGE, {CANCEL: True})
