"""The wizard of the real program under Wine, driven as a person drives it, inside Wine's own desktop
window: the install-folder page and its rules, the buttons, the cancel question, the elevated relaunch
(through test builds that play a process without administrator rights), the PowerPoint check, the
file-name tags and the start-up request. Every page leaves a screenshot in <build>/screenshots."""

import os
import subprocess
import time
import unittest

import corvane_e2e as ui
from installer_run import start_with_temp
from installer_constants import (CANCEL, CANCEL_QUESTION, CHANGE, DEFAULT_FOLDER, DESCRIPTION, DOWNLOAD, FINISH,
                                 FOLDER, FOLDER_LABEL, FOLDER_LABEL_TEXT, FOLDER_PAGE, INSTALL, INSTALLER,
                                 INTERRUPT_PAGE, INVALID_CHARACTER, NOT_ELEVATED, PACKAGE_SIGNATURE,
                                 POWERPOINT_REQUIRED_PAGE, PRESENTER, PRESENTER_PRODUCT, PRESENTER_TITLE, RUNAS_REFUSED,
                                 STARTUP_PATH, TITLE)
from road_case import RoadCase, tests_from_table

WS_TABSTOP = 0x00010000
VK_RETURN = 0x0D

NAME_ENDS_IN_DOT_OR_BLANK = "The folder name '%s' cannot end with a dot or a space."
TOO_LONG = "The folder path is too long. Choose a path of at most 247 characters."
# 267 characters: longer than any folder Windows can make.
LONG_FOLDER = "C:\\" + "\\".join(["Corvane Motion Studio"] * 12) + "\\"


def wine_reg(*args):
    subprocess.run([ui.WINE_RUN, "reg", *args], env=ui.wine_env(), stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=120)


def drive_c(*parts):
    return os.path.join(ui.wine_env()["WINEPREFIX"], "drive_c", *parts)


class WizardCase(RoadCase):
    """Runs that stop before the installation, each a copy of the program with tags of its own."""

    desktop = "corvane"
    installed_products = ()

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # It starts as a package does, so that the download goes on.
        cls.site.put_file("wizard-package.bin", 100 << 20, head=PACKAGE_SIGNATURE)

    def new_run(self, case, said, gaid, exe=INSTALLER, **options):
        # The download page downloads for real: a package that comes slowly (16 KiB every 100 ms of
        # 100 MiB) keeps it on screen for as long as these cases need it.
        options.setdefault("package", "wizard-package.bin")
        options.setdefault("directives", ["slow=100"])
        return super().new_run(case, said, gaid, exe, **options)

    def folder_page_shown(self, run, label=FOLDER_LABEL_TEXT):
        return self.assert_page(run, FOLDER_PAGE, {INSTALL: True, CANCEL: True}, {FOLDER_LABEL: label})

    def folder_text(self, run):
        return run.controls()[FOLDER].text

    def width(self, run, control):
        left, _, right, _ = ui.rect(run.title, control)
        return right - left

    def finish(self, run, link, button=FINISH, press=ui.click):
        """The last page's button, pressed with `press` (ui.click as a mouse or the keyboard does, or
        ui.invoke as an automation client does), ends the program cleanly, opening `link`."""
        press(run.title, button)
        self.assert_ended_cleanly(run, [link])

    def assert_banner(self, run, height):
        """The page shows the banner, as wide as the sheet's client area and `height` rows tall: it
        ends in its etched line, a grey row and a white one, on which the page's white follows."""
        width, _ = ui.client_size(run.title)
        shadow, highlight, below = ui.client_rows(run.title, (height - 2, height - 1, height), "banner-rows")
        self.assertEqual([(160, 160, 160)] * width, shadow, "no etched line in row %d" % (height - 2))
        self.assertEqual([(255, 255, 255)] * width, highlight)
        self.assertEqual([(255, 255, 255)] * width, below)

    def assert_watermark(self, run):
        """The page shows the watermark: its dark brand panel down the page's left side, from the
        top of the page to its bottom, and white beside the panel."""
        width, height = ui.client_size(run.title)
        page_bottom = height * 300 // 359  # the page ends above the button row, at 310 of 359 rows
        for row in ui.client_rows(run.title, (2, page_bottom), "watermark-rows"):
            self.assertLess(max(row[10]), 0x80, "no brand panel at the left")
            self.assertEqual((255, 255, 255), row[width - 10])


class NormalStartTest(WizardCase):
    def test_install_folder_page_rules_cancel_and_interrupt(self):
        run = self.start("wizard-normal", said="2001", gaid="3001")

        # The page as it opens: texts, folder, buttons, title and banner.
        self.assert_page(run, FOLDER_PAGE, {INSTALL: True, CANCEL: True}, {
            FOLDER_LABEL: FOLDER_LABEL_TEXT, CHANGE: "&Change\u2026", FOLDER: DEFAULT_FOLDER, INSTALL: "Install",
            CANCEL: "Cancel"})
        self.assertEqual(INSTALL, ui.focus(run.title))
        self.assertTrue(ui.style(run.title, FOLDER) & WS_TABSTOP, "the edit box is in the tab order while active")
        self.assertEqual(TITLE, ui.window_titles()[0])
        self.assertEqual((493, 359), ui.client_size(run.title))
        self.assert_banner(run, 60)
        ui.screenshot("wizard-install-folder")

        # Install, Finish and Download share one place left of Cancel; Wine's processes are
        # elevated, so Install carries no shield and is as wide as its caption allows.
        install, cancel = ui.rect(run.title, INSTALL), ui.rect(run.title, CANCEL)
        self.assertEqual(75, install[2] - install[0])
        self.assertEqual(75, cancel[2] - cancel[0])
        self.assertEqual(ui.rect(run.title, FINISH)[2], install[2])
        self.assertEqual(ui.rect(run.title, DOWNLOAD)[2], install[2])
        self.assertGreater(cancel[0], install[2])
        self.assertLessEqual(cancel[2], ui.rect(run.title)[2])

        # Each rule refuses with its own text; the typed text stays for correction.
        for typed, text, shot in [
            ("\\\\server\\share\\Corvane", "Installation directory must be on a local hard drive.", None),
            ("Corvane\\Motion", "The specified path 'Corvane\\Motion' is unavailable.", None),
            ("", "The specified path '' is unavailable.", "wizard-install-folder-warning"),
            ("C:\\Corvane?", INVALID_CHARACTER, None),
            ("C:\\Corvane\\a:b", INVALID_CHARACTER, None),
            ('C:\\Corvane" TARGETDIR="C:\\Other', INVALID_CHARACTER, None),
            # Windows would drop the dots and blanks, and make another folder than the one named.
            ("C:\\Tools\\Motion Studio 9. . ", NAME_ENDS_IN_DOT_OR_BLANK % "Motion Studio 9. . ",
             "wizard-install-folder-name-warning"),
            ("C:\\Tools \\Motion Studio 9\\", NAME_ENDS_IN_DOT_OR_BLANK % "Tools ", None),
            (LONG_FOLDER, TOO_LONG, "wizard-install-folder-too-long-warning"),
        ]:
            ui.type_text(run.title, FOLDER, typed)
            ui.click(run.title, CHANGE)
            self.assertEqual(text, run.wait_box(), "for %r" % typed)
            if shot:
                ui.screenshot(shot)
            run.answer_box("OK")
            self.assertEqual(typed, self.folder_text(run), "for %r" % typed)

        # A valid folder (the colon in the drive root is fine) opens the system's folder browser.
        ui.type_text(run.title, FOLDER, "C:\\Corvane Test")
        ui.click(run.title, CHANGE)
        browser_title = "Browse to the destination folder"
        self.assertTrue(ui.wait_window(browser_title, 30000), "no folder browser")
        ui.screenshot("wizard-folder-browser")
        ui.click(browser_title, "Cancel")
        self.assertTrue(ui.window_gone(browser_title))
        self.assertEqual("C:\\Corvane Test", self.folder_text(run))

        # Cancel asks first; No keeps the page.
        ui.click(run.title, CANCEL)
        self.assertEqual(CANCEL_QUESTION, run.wait_box())
        ui.screenshot("wizard-cancel-question")
        run.answer_box("No")
        self.assert_page(run, FOLDER_PAGE, {INSTALL: True, CANCEL: True})

        # Alt+F4 asks the same; Yes ends on the interrupt page, even with an invalid folder typed
        # (a folder that is given up needs no warning).
        ui.type_text(run.title, FOLDER, "C:\\a|b")
        ui.close(run.title)
        self.assertEqual(CANCEL_QUESTION, run.wait_box())
        run.answer_box("Yes")
        self.assert_page(run, INTERRUPT_PAGE, {FINISH: True, CANCEL: False}, {FINISH: "Finish"})
        self.assertEqual(TITLE, ui.window_titles()[0])
        self.assert_watermark(run)
        ui.screenshot("wizard-interrupted")

        # There, Alt+F4 does nothing: Finish is the only way on.
        ui.close(run.title)
        time.sleep(1)
        self.assertEqual([TITLE], [t for t in ui.window_titles() if t == TITLE])
        self.finish(run, self.unable_to_install_link(run, "install_interrupted"))

        # The start-up request went out once, with the tags of the file name.
        self.assert_requests(run, downloads=0)


class ElevatedInstallTest(WizardCase):
    def test_install_in_an_elevated_process_goes_to_the_download_page(self):
        run = self.start("wizard-elevated", said="2002", gaid="3002")
        self.folder_page_shown(run)

        # An invalid folder keeps the sheet on its page, and the typed text in the box.
        ui.type_text(run.title, FOLDER, "C:\\a|b")
        ui.click(run.title, INSTALL)
        self.assertEqual(INVALID_CHARACTER, run.wait_box())
        run.answer_box("OK")
        self.assertEqual("C:\\a|b", self.folder_text(run))
        self.assert_page(run, FOLDER_PAGE, {INSTALL: True, CANCEL: True})

        # Enter in the edit box presses Install, the default button.
        ui.type_text(run.title, FOLDER, "C:\\Typed Folder")
        ui.press_key(run.title, FOLDER, VK_RETURN)
        self.download_page_shown(run)
        self.assert_banner(run, 60)
        ui.screenshot("wizard-download")

        ui.click(run.title, CANCEL)
        self.assertEqual(CANCEL_QUESTION, run.wait_box())
        run.answer_box("No")
        self.download_page_shown(run)
        self.cancel_confirmed(run)
        self.finish_on_interrupt_page(run)
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted")])


class RelaunchTest(WizardCase):
    """The test builds tell the first copy that it is not elevated, and log the folder that the
    elevated copy receives."""

    def start_logged(self, case, said, gaid, *args, exe=NOT_ELEVATED):
        """Starts a run whose copies log the folder the elevated copy receives; the run and the log."""
        run = self.new_run(case, said, gaid, exe)
        log = os.path.join(run.folder, "relaunch.log")
        run.environment["CORVANE_TEST_RELAUNCH_LOG"] = ui.windows_path(log)
        return self.start_run(run, *args), log

    def relaunched_folders(self, log, count=1, timeout=60):
        deadline = time.time() + timeout
        while True:
            if os.path.exists(log):
                with open(log, "rb") as f:
                    lines = f.read().decode("utf-16-le").split("\n")[:-1]
                if len(lines) >= count:
                    return lines
            self.assertLess(time.time(), deadline, "the elevated copy logged no folder")
            time.sleep(0.3)

    def end_elevated_copy(self, run, first_copy=()):
        """The elevated copy shows the download page (and the first copy, when given, ends within a
        few seconds: the elevated copy told it that it joined the claim, else it would wait a
        minute); it is cancelled to its end."""
        self.download_page_shown(run)
        if first_copy:
            # The first copy shows no window once it has handed over: its process is what tells.
            deadline = time.time() + 10
            while len(run.processes()) != 1 and time.time() < deadline:
                time.sleep(0.3)
            left = run.processes()
            self.assertEqual(1, len(left), "processes of the program: %r (first copy %r)" % (left, first_copy))
            self.assertFalse(set(first_copy) & set(left), "the first copy is still there")
        self.cancel_confirmed(run)
        self.finish_on_interrupt_page(run)
        # Only a first copy sends the start-up notification, which tells the machine identifier.
        hid = self.hid(run) if first_copy else self.hid_of_link(run)
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted", hid=hid)])

    def test_typed_folder_goes_to_the_elevated_copy_which_sends_no_startup_request(self):
        run, log = self.start_logged("wizard-relaunch", "2003", "3003")
        self.folder_page_shown(run)

        # Without elevation Install carries the shield, 16 pixels wider, still left of Cancel.
        self.assertEqual(91, self.width(run, INSTALL))
        self.assertGreater(ui.rect(run.title, CANCEL)[0], ui.rect(run.title, INSTALL)[2])
        ui.screenshot("wizard-install-folder-shield")

        # Change hands the edit box's folder to the folder browser and shows what it picked.
        ui.click(run.title, CHANGE)
        deadline = time.time() + 20
        while self.folder_text(run) != DEFAULT_FOLDER + "Picked":
            self.assertLess(time.time(), deadline, "the picked folder never showed")
            time.sleep(0.3)

        first_copy = ui.window_processes(run.title)
        ui.type_text(run.title, FOLDER, "C:\\Typed Folder\\")
        ui.click(run.title, INSTALL)
        self.assertEqual(["C:\\Typed Folder\\"], self.relaunched_folders(log))
        self.end_elevated_copy(run, first_copy)
        self.assert_requests(run)

    def test_invalid_typed_folder_is_corrected_before_anything_is_handed_over(self):
        run, log = self.start_logged("wizard-relaunch-invalid", "2004", "3004")
        self.folder_page_shown(run)
        first_copy = ui.window_processes(run.title)
        ui.type_text(run.title, FOLDER, "C:\\Tools\\Motion Studio 9. ")
        ui.click(run.title, INSTALL)
        self.assertEqual(NAME_ENDS_IN_DOT_OR_BLANK % "Motion Studio 9. ", run.wait_box())
        run.answer_box("OK")
        # No elevated copy: the text stays for correction, and Install can be pressed again.
        self.assertEqual("C:\\Tools\\Motion Studio 9. ", self.folder_text(run))
        self.folder_page_shown(run)
        self.assertFalse(os.path.exists(log), "an elevated copy was started")
        ui.type_text(run.title, FOLDER, "C:\\Tools\\Motion Studio 9\\")
        ui.click(run.title, INSTALL)
        self.assertEqual(["C:\\Tools\\Motion Studio 9\\"], self.relaunched_folders(log))
        self.end_elevated_copy(run, first_copy)

    def test_elevated_copy_lets_the_user_choose_again_for_a_handed_over_folder_that_breaks_a_rule(self):
        refused = "\\\\server\\share\\Corvane\\"
        run, log = self.start_logged("wizard-handed-over", "2006", "3006", "/dl", refused)
        # The install-folder page, with the rule's warning over it and the folder in the box.
        self.assertEqual("Installation directory must be on a local hard drive.", run.wait_box())
        ui.screenshot("wizard-handed-over-folder-refused")
        run.answer_box("OK")
        self.folder_page_shown(run)
        self.assertEqual(refused, self.folder_text(run))
        # Install goes straight to the download, in this same elevated copy.
        ui.type_text(run.title, FOLDER, "C:\\Chosen Again\\")
        ui.click(run.title, INSTALL)
        self.end_elevated_copy(run)
        self.assertEqual([refused], self.relaunched_folders(log), "a second elevated copy was started")
        self.assertEqual([], run.requests(STARTUP_PATH))

    def second_start_shows_the_running_wizard(self, run, program, shot):
        """Starts `program` (another copy of the same product) while the run's wizard shows,
        minimised: the second start ends at once with 0, and the running wizard, the only one, is in
        front again."""
        ui.uidriver("minimize", run.title)
        self.wait_shown(run, iconic=True)
        second = start_with_temp(program, (), run.temp, ui.wine_env())
        self.assertEqual(0, second.wait(30))
        self.wait_shown(run, iconic=False, foreground=True)
        self.assertEqual(1, ui.window_titles().count(run.title), "a second wizard showed")
        ui.screenshot(shot)

    def wait_shown(self, run, iconic, foreground=None):
        """Waits until the wizard is minimised or not and (unless None) the foreground window or not.
        (Wine leaves a window that is minimised in the foreground.)"""
        deadline = time.time() + 20
        while True:
            state = [field.strip() for field in ui.uidriver("shown", run.title)[0].split("\t")]
            if state[0] == str(int(iconic)) and (foreground is None or state[1] == str(int(foreground))):
                return
            self.assertLess(time.time(), deadline, "the wizard's (minimised, foreground): %r" % state)
            time.sleep(0.3)

    def test_a_second_start_brings_the_running_wizard_to_the_front_and_ends(self):
        run, log = self.start_logged("wizard-second-start", "2008", "3008")
        self.folder_page_shown(run)
        # Another copy of the same product, under a file name of its own.
        second = self.new_run("wizard-second-start-other", "2009", "3009").exe
        self.second_start_shows_the_running_wizard(run, second, "wizard-second-start")

        # The elevated copy that the first one starts is no second start; a start beside it is.
        first_copy = ui.window_processes(run.title)
        ui.click(run.title, INSTALL)
        self.assertEqual([DEFAULT_FOLDER], self.relaunched_folders(log))
        self.download_page_shown(run)
        self.second_start_shows_the_running_wizard(run, second, "wizard-second-start-elevated")
        self.end_elevated_copy(run, first_copy)
        # The second starts ended before their wizard: they never told the site they started.
        self.assertEqual([], self.site.requests(gaid="3009"))

    def test_refused_elevation_ends_on_the_error_page(self):
        run = self.start("wizard-runas-refused", "2005", "3005", exe=RUNAS_REFUSED)
        self.folder_page_shown(run)
        ui.click(run.title, INSTALL)
        found = self.assert_page(run, INTERRUPT_PAGE, {FINISH: True, CANCEL: False}, {FINISH: "Finish"})
        self.assertTrue(found[DESCRIPTION].text.startswith("Corvane Motion Studio 9 Setup was interrupted."))
        self.assertFalse(found[INSTALL].enabled, "Install stays disabled")
        ui.screenshot("wizard-error-elevation-refused")
        # Pressed as an automation client presses it (sent, not posted), the program still ends.
        self.finish(run, self.unable_to_install_link(run, "no_admin_privs"), press=ui.invoke)


# The PowerPoint product's start for each PowerPoint the machine has: (test, case, said, gaid,
# PowerPoint as (version, registry view) or None, and the error page that shows as (its button's
# caption, screenshot, the link's path) or None for the install-folder page).
POWERPOINT_STARTS = [
    ("no_powerpoint", "wizard-no-powerpoint", "2010", "3010", None,
     ("Finish", "wizard-error-no-powerpoint", "/go/ppt-not-installed")),
    ("powerpoint_2003_only", "wizard-powerpoint-2003", "2011", "3011", ("11.0", 64),
     ("Continue", "wizard-error-powerpoint-2003", "/go/outdated-ppt")),
    ("powerpoint_2016_in_the_64bit_view", "wizard-powerpoint-64", "2012", "3012", ("16.0", 64), None),
    ("powerpoint_2016_in_the_32bit_view", "wizard-powerpoint-32", "2013", "3013", ("16.0", 32), None),
]


@tests_from_table(POWERPOINT_STARTS, "expect_start")
class PowerPointTest(WizardCase):
    """A product that works inside PowerPoint checks for PowerPoint 2007 or later at start-up."""

    def install_powerpoint(self, version, view):
        folder = "corvane-test-office-%s-%s" % (version, view)
        os.makedirs(drive_c(folder), exist_ok=True)
        open(drive_c(folder, "PowerPnt.exe"), "wb").close()
        key = "HKLM\\SOFTWARE\\Microsoft\\Office\\%s\\PowerPoint\\InstallRoot" % version
        wine_reg("add", key, "/v", "Path", "/d", "C:\\" + folder, "/f", "/reg:%d" % view)
        self.addCleanup(wine_reg, "delete", "HKLM\\SOFTWARE\\Microsoft\\Office\\%s" % version, "/f",
                        "/reg:%d" % view)

    def run_presenter(self, case, said, gaid):
        return self.start(case, said, gaid, exe=PRESENTER, title=PRESENTER_TITLE)

    def link(self, run, path):
        return self.exit_link(run, path, product="cvpresenter")

    def expect_error_page(self, run, button, caption, shot, link_path, press=ui.click):
        self.assert_page(run, POWERPOINT_REQUIRED_PAGE, {button: True, CANCEL: False}, {button: caption})
        ui.screenshot(shot)
        self.finish(run, self.link(run, link_path), button, press)

    def expect_folder_page(self, run):
        self.folder_page_shown(run, "Install %s &to:" % PRESENTER_PRODUCT)
        self.cancel_confirmed(run, "Are you sure you want to cancel %s installation?" % PRESENTER_PRODUCT)
        self.finish_on_interrupt_page(run, "%s Setup Wizard was interrupted" % PRESENTER_PRODUCT)
        self.assert_ended_cleanly(run, [self.unable_to_install_link(run, "install_interrupted", product="cvpresenter")])

    def expect_start(self, case, said, gaid, powerpoint, error_page):
        if powerpoint:
            self.install_powerpoint(*powerpoint)
        run = self.run_presenter(case, said, gaid)
        if error_page:
            # Pressed as an automation client presses it (sent, not posted), the program still ends.
            self.expect_error_page(run, FINISH, *error_page, press=ui.invoke)
            if not powerpoint:  # once: the start-up request, and no download
                self.assert_requests(run, downloads=0, product="cvpresenter")
        elif powerpoint[1] == 32 and not run.under_wow64:
            # A 64-bit program reads the 64-bit view in both of its searches.
            self.expect_error_page(run, FINISH, "Finish", "wizard-error-no-powerpoint-64bit-build",
                                   "/go/ppt-not-installed")
        else:
            self.expect_folder_page(run)


if __name__ == "__main__":
    unittest.main()
