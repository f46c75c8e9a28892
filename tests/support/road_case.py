"""What every end-to-end test of the whole program shares: its runs (installer_run.Run) against the
site, the pages and buttons a person sees, the links and requests a run should make written out by
hand, and the check that a run ended cleanly."""

import os
import re
import shutil
import subprocess
import sys
import time
import unittest

import corvane_e2e as ui
from catalog_text import read_catalog
from corvane_e2e import BUILD_DIR, SOURCE_DIR
from installer_constants import (CANCEL, CANCEL_QUESTION, DEFAULT_FOLDER, DEMO_DIALOG, DEMO_PRODUCT_CODE, DESCRIPTION,
                                 DOWNLOAD_PAGE, EXPLANATION, FINISH, FOLDER, FOLDER_LABEL, INSTALL, INSTALLER,
                                 INTERRUPT_PAGE, PACKAGE_PATH, PAGE_TITLE, PRESENTER_PRODUCT, PRODUCT, SITE_ROOT,
                                 STARTUP_PATH, USER_AGENT, V2_DIALOG_PRODUCT_CODE)
from installer_run import Run, Site

DISKS = os.environ.get("CORVANE_ROADS_DISKS", "")
# Where the default build installs the product (the folder page's default), as Linux sees it.
INSTALL_FOLDER = os.path.join(os.environ["CORVANE_WINEPREFIX"], "drive_c", *DEFAULT_FOLDER[3:].rstrip("\\").split("\\"))


def catalog_texts(language):
    """The texts of a language's catalog by id, with the product's name in place of {PRODUCT}."""
    catalog = read_catalog(os.path.join(SOURCE_DIR, "resources", "catalogs", language + ".xml"))
    return {message_id: text.replace("{PRODUCT}", PRODUCT) for message_id, text in catalog}


def remove_product(product_code):
    """Removes an installed product quietly; nothing when it is not installed."""
    subprocess.run([ui.WINE_RUN, "msiexec", "/x", product_code, "/qn"], env=ui.wine_env(), stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)


# Every program the cases start is a copy of the installer or of one of its test builds, all named
# so; each product's wizard holds a claim (a named mutex) while it runs.
PROGRAM_STEM = "CorvaneSetup"
CLAIMS = ["Local\\Corvane Setup: %s (running)" % product for product in (PRODUCT, PRESENTER_PRODUCT)]


def restore_start_state():
    """What a case needs before it starts, put back where an earlier case left it otherwise: no
    process of the program, no claim of a wizard, and a desktop that answers. Whatever had to be put
    back is written to the error output; a claim that outlives every process of the program fails."""
    left = ui.processes_named(PROGRAM_STEM, end=True)
    if left:
        sys.stderr.write("processes left by an earlier case, ended: %r\n" % left)
    deadline = time.time() + 10
    while True:
        held = [claim for claim in CLAIMS if ui.mutex_exists(claim)]
        if not held:
            break
        if time.time() > deadline:
            raise AssertionError("claims held with no process of the program left: %r" % held)
        time.sleep(0.3)
    desktop = ui.check_desktop()
    if desktop.startswith("ended"):
        sys.stderr.write("the desktop %r did not answer; its process %s\n" % (ui.DESKTOP, desktop))


def tests_from_table(table, check):
    """A class decorator for a table of cases: for each row (name, *values), the test `test_<name>`,
    which calls the class's method named `check` with the values. Each row is a test of its own, with
    its own set-up and clean-ups, as if it were written out."""
    def add_tests(cls):
        for name, *values in table:
            def test(self, values=tuple(values)):
                getattr(self, check)(*values)
            test.__name__ = test.__qualname__ = "test_" + name
            setattr(cls, test.__name__, test)
        return cls
    return add_tests


class RoadCase(unittest.TestCase):
    site = Site(os.path.join(BUILD_DIR, "site"))
    # The Wine desktop window the runs show their windows in (None: the bare display).
    desktop = "roads"
    # The products the cases may install: each installation starts as a first one, since an
    # installed product would be repaired instead.
    installed_products = (V2_DIALOG_PRODUCT_CODE, DEMO_PRODUCT_CODE)
    # How long, in seconds, the program may take to show its first window, a page or a box.
    patience = 60

    @classmethod
    def setUpClass(cls):
        ui.use_desktop(cls.desktop)
        if cls.installed_products:
            cls.site.publish_packages()
        for product_code in cls.installed_products:
            remove_product(product_code)

    def setUp(self):
        restore_start_state()

    def new_run(self, case, said, gaid, exe=INSTALLER, **options):
        """A run (installer_run.Run), ended whatever becomes of the case; when the case fails, what
        its programs and Wine wrote is shown."""
        run = Run(self.site, case, exe, said, gaid, **options)
        self.addCleanup(self.report_output, run)
        self.addCleanup(run.end)
        return run

    def failed_so_far(self):
        """Whether the case has failed (its cleanups run before the result is told, but a failure is
        recorded in the result as it happens)."""
        result = self._outcome.result
        return any(test is self for test, _ in result.failures + result.errors)

    def report_output(self, run):
        if run.program and (run.crashes() or self.failed_so_far()):
            sys.stderr.write("%s\n" % run.program.messages())

    def start_run(self, run, *args):
        """Starts the run with `args` and waits for its first window. A program that ends before it
        shows one fails the case at once, with its exit code and what it and Wine wrote."""
        run.start(*args)
        deadline = time.time() + self.patience
        started_again = False
        while not ui.wait_window(run.title, 1000):
            if not run.program.running():
                # It may have shown its window just before it ended (a quick road).
                if ui.wait_window(run.title, 500):
                    break
                if not started_again and ui.NOT_STARTED in run.program.messages():
                    # Wine could not start one of its processes: nothing of the run happened yet.
                    sys.stderr.write("Wine could not start the program; started again\n")
                    started_again = True
                    run.start(*args)
                    continue
                self.fail("the program ended with %d before its first window; %s" % (
                    run.program.process.returncode, run.program.messages()))
            self.assertLess(time.time(), deadline, "no window titled %r; %s" % (run.title, run.program.messages()))
        return run

    def start(self, case, said, gaid, exe=INSTALLER, args=(), **options):
        return self.start_run(self.new_run(case, said, gaid, exe, **options), *args)

    def remove_product(self, product_code):
        """Removes a product the run installed when the case ends."""
        self.addCleanup(remove_product, product_code)

    # --- what a person and the site see ----------------------------------------------------------

    def assert_page(self, run, title, buttons, texts=None):
        """The page with this title is shown with exactly these role buttons ({id: enabled}; Cancel
        is always there) and these control texts ({id: text}); its controls by id."""
        controls = run.wait_page(title, self.patience)
        self.assertEqual(buttons, run.shown_buttons(), "buttons on %r" % title)
        for control, text in (texts or {}).items():
            self.assertEqual(text, controls[control].text, "control %d on %r" % (control, title))
        return controls

    def cancel_confirmed(self, run, question=CANCEL_QUESTION):
        """Cancel, then Yes to the question."""
        ui.click(run.title, CANCEL)
        self.assertEqual(question, run.wait_box(self.patience))
        run.answer_box("Yes", self.patience)

    def finish_on_interrupt_page(self, run, page=INTERRUPT_PAGE, press=ui.click):
        """Finish on the interrupt page, pressed with `press`: ui.click as a mouse or the keyboard
        does, or ui.invoke as an automation client does."""
        self.assert_page(run, page, {FINISH: True, CANCEL: False})
        press(run.title, FINISH)

    def download_page_shown(self, run):
        return self.assert_page(run, DOWNLOAD_PAGE, {CANCEL: True})

    def hid(self, run):
        """The machine identifier the site received with the run's start-up notification: part of
        every link of the run, and opaque to the tests."""
        startup = run.requests(STARTUP_PATH)
        self.assertEqual(1, len(startup), "start-up notifications: %r" % startup)
        return startup[0]["query"]["hid"][0]

    def hid_of_link(self, run):
        """The machine identifier of the first link a run opened, for a run that sent no start-up
        notification to tell it."""
        links = run.links()
        found = re.search(r"&hid=([0-9a-f]{32})$", links[0]) if links else None
        self.assertIsNotNone(found, "no machine identifier in the links %r" % links)
        return found.group(1)

    def exit_link(self, run, path, query="", product="cvmotion", hid=None):
        """A link of the run to the maker's site: the product, its version, the run's tags, the
        region, `query` and the machine identifier."""
        return "%s%s?p=%s&v=9.7.0.23&gaid=%s&said=%s&region=europe%s&hid=%s" % (
            SITE_ROOT, path, product, run.gaid, run.said, query, hid or self.hid(run))

    def unable_to_install_link(self, run, place, reason=None, **options):
        reason_part = "&reason=" + reason if reason else ""
        return self.exit_link(run, "/unable-to-install", "&place=%s%s" % (place, reason_part), **options)

    def package_link(self, run, language="en"):
        """The package's address that the run asks for: the 64-bit package under WOW64."""
        platform = "platform=64&" if run.under_wow64 else ""
        return "%s%s?%sgaid=%s&said=%s&region=europe&lang=%s&version=9" % (
            SITE_ROOT, PACKAGE_PATH, platform, run.gaid, run.said, language)

    def package_name(self, run, language="en"):
        """The downloaded package's file name: a program in another language than English adds its
        language after the product's name, and the 64-bit package is named so."""
        suffix = ("" if language == "en" else "_" + language) + ("_x64" if run.under_wow64 else "")
        return "corvane_motion_studio%s_9_7_0_%s_%s.msi" % (suffix, run.said, run.gaid)

    def normal_installation(self, case, said, gaid, exe=INSTALLER, language="en", on_folder_page=None):
        """The normal road of a program built in `language`: the pages in order with their catalog's
        texts, the package's own dialog hiding the wizard, the product installed, the requests and a
        clean end. `on_folder_page(run)` runs while the install-folder page is shown."""
        texts = catalog_texts(language)
        # What the folder holds afterwards is this run's doing.
        shutil.rmtree(INSTALL_FOLDER, ignore_errors=True)
        # The product's package, 4 MiB sent in pieces of 16 KiB every 20 ms: about five seconds.
        run = self.start(case, said=said, gaid=gaid, exe=exe, package="packages/demo_product.msi",
                         directives=["slow=20"], title=texts["{PRODUCT} Setup"])
        self.remove_product(DEMO_PRODUCT_CODE)

        folder_page = texts["Destination Folder"]
        self.assert_page(run, folder_page, {INSTALL: True, CANCEL: True}, {
            PAGE_TITLE: folder_page,
            DESCRIPTION: texts["Click Next to install to the default folder or click Change to choose another."],
            FOLDER_LABEL: texts["Install {PRODUCT} to:"],
            FOLDER: DEFAULT_FOLDER,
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
        self.assertTrue(ui.wait_window(DEMO_DIALOG, self.patience * 1000), "the package's dialog never came")
        self.assertNotIn(run.title, ui.window_titles(), "the wizard stayed beside the package's dialog")
        ui.click(DEMO_DIALOG, "Install")
        self.assert_ended_cleanly(run, timeout=self.patience)
        self.assertEqual(["payload.bin", "sample-v2.txt"], sorted(os.listdir(INSTALL_FOLDER)))
        self.assert_requests(run, language=language)
        return run

    def assert_requests(self, run, downloads=1, language="en", product="cvmotion"):
        """The site saw one start-up notification of `product` and `downloads` package requests, each
        for the package's address written out whole (`language`: the program's), all with the
        installer's user agent."""
        startup = run.requests(STARTUP_PATH)
        self.assertEqual(1, len(startup), "start-up notifications: %r" % startup)
        # The product parameter names the product and, except in English, the language.
        product += "" if language == "en" else language
        self.assertEqual({"p": [product], "v": ["9.7.0.23"], "gaid": [run.gaid], "said": [run.said],
                          "region": ["europe"], "hid": [self.hid(run)]}, startup[0]["query"])
        package = run.requests(PACKAGE_PATH)
        self.assertEqual(downloads, len(package), "package requests: %r" % package)
        for request in package:
            self.assertEqual(self.package_link(run, language), "http://%s%s" % (request["headers"]["Host"],
                                                                                request["target"]))
        for request in startup + package:
            self.assertEqual(USER_AGENT, request["headers"].get("User-Agent"))

    def assert_ended_cleanly(self, run, links=(), timeout=60):
        """The program ended with 0 and no process of it is left (an elevated copy included), it
        opened exactly `links`, and it left nothing in its temporary directory (no package, no run
        folder) but the maker's empty folder."""
        self.assertTrue(ui.window_gone(run.title, timeout * 1000), "the wizard stayed")
        self.assertEqual(0, run.exit_code(timeout))
        self.assertEqual([], run.processes(), "processes of the program are left")
        self.assertEqual(list(links), run.links(count=len(links), timeout=20 if links else 2))
        self.assertIn(run.temp_entries(), ([], ["Corvane"]))
