"""What every test of the roads shares: the site, the programs, the link the run should open written
out by hand, and the checks that a run ended cleanly."""

import os
import subprocess
import unittest

import corvane_e2e as ui
from catalog_text import read_catalog
from corvane_e2e import BUILD_DIR, SOURCE_DIR
from installer_run import (CANCEL, DESCRIPTION, DOWNLOAD_PAGE, EXPLANATION, FINISH, FOLDER, FOLDER_LABEL, INSTALL,
                           INTERRUPT_PAGE, PACKAGE_PATH, PAGE_TITLE, PRODUCT, STARTUP_PATH, Run, Site)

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
# The demonstration package's own first dialog (its texts are English in every build).
DEMO_DIALOG = "Corvane Motion Studio 9 Installation"
INSTALLED_PRODUCT_CODES = (V2_DIALOG_PRODUCT_CODE, DEMO_PRODUCT_CODE)


def catalog_texts(language):
    """The texts of a language's catalog by id, with the product's name in place of {PRODUCT}."""
    catalog = read_catalog(os.path.join(SOURCE_DIR, "resources", "catalogs", language + ".xml"))
    return {message_id: text.replace("{PRODUCT}", PRODUCT) for message_id, text in catalog}


def remove_product(product_code):
    """Removes an installed product quietly; nothing when it is not installed."""
    subprocess.run([ui.WINE_RUN, "msiexec", "/x", product_code, "/qn"], env=ui.wine_env(), stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)


class RoadCase(unittest.TestCase):
    site = Site(os.path.join(BUILD_DIR, "site"))
    # How long, in seconds, the program may take to show its first window, a page or a box.
    patience = 60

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
        self.assertTrue(ui.wait_window(run.title, self.patience * 1000), "no window titled %r" % run.title)
        return run

    def remove_product(self, product_code):
        """Removes a product the run installed when the case ends."""
        self.addCleanup(remove_product, product_code)

    # --- what a person and the site see ----------------------------------------------------------

    def assert_page(self, run, title, buttons, texts=None):
        """The page with this title is shown with exactly these role buttons ({id: enabled}; Cancel
        is always there) and these control texts ({id: text})."""
        controls = run.wait_page(title, self.patience)
        self.assertEqual(buttons, run.shown_buttons(), "buttons on %r" % title)
        for control, text in (texts or {}).items():
            self.assertEqual(text, controls[control].text, "control %d on %r" % (control, title))
        return controls

    def cancel_confirmed(self, run):
        """Cancel, then Yes to the question; the download page's Cancel is disabled at once."""
        ui.click(run.title, CANCEL)
        self.assertEqual("Are you sure you want to cancel Corvane Motion Studio 9 installation?",
                         run.wait_box(timeout=self.patience))
        run.answer_box("Yes", timeout=self.patience)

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

    def normal_installation(self, case, said, gaid, exe=INSTALLER, language="en", on_folder_page=None):
        """The normal road of a program built in `language`: the pages in order with their catalog's
        texts, the package's own dialog hiding the wizard, the product installed, the requests and a
        clean end. `on_folder_page(run)` runs while the install-folder page is shown."""
        texts = catalog_texts(language)
        # The product's package, 4 MiB sent in pieces of 16 KiB every 20 ms: about five seconds.
        run = self.start(case, said=said, gaid=gaid, exe=exe, package="packages/demo_product.msi",
                         directives=["slow=20"], title=texts["{PRODUCT} Setup"])
        self.remove_product(DEMO_PRODUCT_CODE)

        folder_page = texts["Destination Folder"]
        self.assert_page(run, folder_page, {INSTALL: True, CANCEL: True}, {
            PAGE_TITLE: folder_page,
            DESCRIPTION: texts["Click Next to install to the default folder or click Change to choose another."],
            FOLDER_LABEL: texts["Install {PRODUCT} to:"],
            FOLDER: "C:\\Program Files\\Corvane\\Motion Studio 9\\",
            INSTALL: texts["WIZARD_BTN_INSTALL"],
            CANCEL: texts["WIZARD_BTN_CANCEL"]})
        if on_folder_page:
            on_folder_page(run)
        ui.click(run.title, INSTALL)
        self.assert_page(run, texts["Downloading {PRODUCT} Installation Package"], {CANCEL: True}, {
            EXPLANATION: texts["Please wait while the Setup Wizard downloads {PRODUCT} installation package."]})
        self.assertEqual([os.path.join("Corvane", "ReduRozidazad", self.package_name(run, language))],
                         run.package_files())

        # The package's own dialog hides the wizard and runs the installation from there.
        self.assertTrue(ui.wait_window(DEMO_DIALOG, 60000), "the package's dialog never came")
        self.assertNotIn(run.title, ui.window_titles(), "the wizard stayed beside the package's dialog")
        ui.click(DEMO_DIALOG, "Install")
        self.assert_ended_cleanly(run)
        self.assertEqual(["payload.bin", "sample-v2.txt"], sorted(os.listdir(INSTALL_FOLDER)))
        self.assert_requests(run, language=language)
        return run

    def package_link(self, run):
        platform = "platform=64&" if UNDER_WOW64 else ""
        return "%s%s?%sgaid=%s&said=%s&region=europe&lang=en&version=9" % (
            SITE_ROOT, PACKAGE_PATH, platform, run.gaid, run.said)

    def package_name(self, run, language="en"):
        """The downloaded package's file name: a program in another language than English adds its
        language after the product's name."""
        suffix = ("" if language == "en" else "_" + language) + ("_x64" if UNDER_WOW64 else "")
        return "corvane_motion_studio%s_9_7_0_%s_%s.msi" % (suffix, run.said, run.gaid)

    def assert_requests(self, run, downloads=1, language="en"):
        """The site saw one start-up notification and `downloads` package requests, each with its
        parameters (`language`: the program's) and the installer's user agent."""
        startup = run.requests(STARTUP_PATH)
        self.assertEqual(1, len(startup), "start-up notifications: %r" % startup)
        # The product parameter names the product and, except in English, the language.
        product = "cvmotion" + ("" if language == "en" else language)
        self.assertEqual({"p": [product], "v": ["9.7.0.23"], "gaid": [run.gaid], "said": [run.said],
                          "region": ["europe"], "hid": [self.hid(run)]}, startup[0]["query"])
        package = run.requests(PACKAGE_PATH)
        self.assertEqual(downloads, len(package), "package requests: %r" % package)
        expected = {"gaid": [run.gaid], "said": [run.said], "region": ["europe"], "lang": [language], "version": ["9"]}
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
