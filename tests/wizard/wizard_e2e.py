"""The wizard of the real program under Wine, driven as a person drives it, inside Wine's own desktop
window: the install-folder page and its rules, the buttons, the cancel question, the elevated relaunch
(through test builds that play a process without administrator rights), the PowerPoint check, the
file-name tags and the start-up request. Every page leaves a screenshot in <build>/screenshots."""

import json
import os
import shutil
import subprocess
import tempfile
import time
import unittest

import corvane_e2e as ui
from corvane_e2e import BUILD_DIR
from installer_run import PACKAGE_PATH, STARTUP_PATH, Site, program_processes, start_with_temp, temp_entries

INSTALLER = os.path.join(BUILD_DIR, "app", "CorvaneSetup.exe")
NOT_ELEVATED = os.path.join(BUILD_DIR, "tests", "wizard", "CorvaneSetupNotElevated.exe")
RUNAS_REFUSED = os.path.join(BUILD_DIR, "tests", "wizard", "CorvaneSetupRunasRefused.exe")
PRESENTER = os.path.join(BUILD_DIR, "tests", "wizard", "CorvaneSetupPresenter.exe")
SITE_LOG = os.path.join(BUILD_DIR, "site", "requests.log")
# Copies of the programs under other file names, for the file-name tags.
COPIES = os.path.join(BUILD_DIR, "wizard-e2e")
SCREENSHOT_SUFFIX = os.environ.get("CORVANE_SCREENSHOT_SUFFIX", "")

TITLE = "Corvane Motion Studio 9 Setup"
PRESENTER_TITLE = "Corvane Presenter 9 Setup"
DEFAULT_FOLDER = "C:\\Program Files\\Corvane\\Motion Studio 9\\"

EDIT, CHANGE, LABEL, PAGE_TITLE, DESCRIPTION, PICTURE = 1012, 1011, 1009, 1003, 1004, 1000
DOWNLOAD, INSTALL, CUSTOMIZE, FINISH, CANCEL = 12323, 12324, 12325, 9, 2
ROLE_BUTTONS = (DOWNLOAD, INSTALL, CUSTOMIZE, FINISH, CANCEL)
WS_TABSTOP = 0x00010000
VK_RETURN = 0x0D

CANCEL_QUESTION = "Are you sure you want to cancel Corvane Motion Studio 9 installation?"
INVALID_CHARACTER = "The folder path contains an invalid character."


def copy_as(exe, name):
    """A copy of `exe` named `name`, for the tags of the program's file name."""
    os.makedirs(COPIES, exist_ok=True)
    path = os.path.join(COPIES, name)
    shutil.copyfile(exe, path)
    return path


def startup_requests(said, gaid):
    """The start-up requests the site received from programs with these file-name tags."""
    if not os.path.exists(SITE_LOG):
        return []
    found = []
    with open(SITE_LOG, encoding="utf-8") as log:
        for line in log:
            entry = json.loads(line)
            query = entry.get("query", {})
            # The package's download carries the tags too.
            if entry["path"] == STARTUP_PATH and query.get("said") == [said] and query.get("gaid") == [gaid]:
                found.append(entry)
    return found


def wine_reg(*args):
    subprocess.run([ui.WINE_RUN, "reg", *args], env=ui.wine_env(), stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=120)


def drive_c(*parts):
    return os.path.join(ui.wine_env()["WINEPREFIX"], "drive_c", *parts)


class WizardCase(unittest.TestCase):
    """One run of a program whose windows carry `title`."""

    title = TITLE

    @classmethod
    def setUpClass(cls):
        ui.use_desktop("corvane")
        # The download page downloads for real: a package that comes slowly (16 KiB every 100 ms of
        # 100 MiB) keeps it on screen for as long as these cases need it.
        site = Site(os.path.join(BUILD_DIR, "site"))
        site.put_file("wizard-package.bin", 100 << 20)
        site.rule(PACKAGE_PATH, "file=wizard-package.bin,slow=100")

    def start(self, exe, *args, env=None):
        """Starts `exe` with a temporary directory of its own (installer_run.start_with_temp)."""
        self.exe = exe
        self.temp = tempfile.mkdtemp(dir=BUILD_DIR, prefix="wizard-temp-")
        self.addCleanup(shutil.rmtree, self.temp, True)
        self.program = start_with_temp(exe, args, self.temp, env or ui.wine_env())
        self.addCleanup(self.end_program)
        self.assertTrue(ui.wait_window(self.title, 60000), "no window titled %r" % self.title)

    def end_program(self):
        if self.program.running():
            ui.kill_owner(self.title)
            self.program.kill()

    def assert_ended_cleanly(self):
        """The wizard is gone, no process of the program is left (an elevated copy included) and
        nothing is left in its temporary directory (no package, no run folder) but the maker's empty
        folder."""
        self.assertTrue(ui.window_gone(self.title, 30000), "the wizard stayed")
        deadline = time.time() + 30
        while program_processes(self.exe):
            self.assertLess(time.time(), deadline, "processes of the program are left")
            time.sleep(0.3)
        self.assertIn(temp_entries(self.temp), ([], ["Corvane"]))

    def shot(self, name):
        ui.screenshot(name + SCREENSHOT_SUFFIX)

    def controls(self):
        """The controls by id; of controls sharing an id (on different pages), the visible one."""
        found = {}
        for control in ui.controls(self.title):
            if control.id not in found or (control.visible and not found[control.id].visible):
                found[control.id] = control
        return found

    def buttons(self):
        """The five role buttons: id -> (visible, enabled, text)."""
        found = self.controls()
        return {i: (found[i].visible, found[i].enabled, found[i].text) for i in ROLE_BUTTONS}

    def assert_buttons(self, shown, cancel_enabled, texts=None):
        """Only the buttons in `shown` are visible (Cancel always is)."""
        state = self.buttons()
        for button in (DOWNLOAD, INSTALL, CUSTOMIZE, FINISH):
            self.assertEqual(button in shown, state[button][0], "button %d in %r" % (button, state))
        self.assertTrue(state[CANCEL][0])
        self.assertEqual(cancel_enabled, state[CANCEL][1], "Cancel in %r" % state)
        for button, text in (texts or {}).items():
            self.assertEqual(text, state[button][2])

    def wait_box(self, timeout=20):
        """Waits for a message box under the wizard's caption (above the wizard, so the UI driver
        finds it first) and returns its text."""
        deadline = time.time() + timeout
        while ui.window_titles().count(self.title) < 2:
            self.assertLess(time.time(), deadline, "no message box appeared")
            time.sleep(0.3)
        return ui.message_box_text(self.title)

    def answer_box(self, button):
        ui.click(self.title, button)
        deadline = time.time() + 20
        while ui.window_titles().count(self.title) > 1:
            self.assertLess(time.time(), deadline, "the message box stayed")
            time.sleep(0.3)

    def edit_text(self):
        return self.controls()[EDIT].text

    def wait_page(self, control, text, timeout=30):
        """Waits until a control of the current pages shows `text` (the page has been activated)."""
        deadline = time.time() + timeout
        while True:
            found = [c for c in ui.controls(self.title) if c.id == control and c.visible]
            if found and found[0].text == text:
                return
            self.assertLess(time.time(), deadline, "control %d never showed %r: %r" % (control, text, found))
            time.sleep(0.3)

    def width(self, control):
        left, _, right, _ = ui.rect(self.title, control)
        return right - left

    def finish(self, button=FINISH):
        ui.click(self.title, button)
        self.assert_ended_cleanly()
        self.assertEqual(0, self.program.wait(60))

    def cancel_to_interrupt_page(self):
        ui.click(self.title, CANCEL)
        self.assertEqual(CANCEL_QUESTION, self.wait_box())
        self.answer_box("Yes")
        self.wait_page(PAGE_TITLE, "Corvane Motion Studio 9 Setup Wizard was interrupted")

    def assert_picture(self, height):
        """The page's picture (banner or watermark) is as wide as the sheet's client area and
        `height` tall."""
        client_width, _ = ui.client_size(self.title)
        self.assertTrue(self.controls()[PICTURE].visible, "no picture on the page")
        left, top, right, bottom = ui.rect(self.title, PICTURE)
        self.assertEqual((client_width, height), (right - left, bottom - top))


class NormalStartTest(WizardCase):
    def test_install_folder_page_rules_cancel_and_interrupt(self):
        program = copy_as(INSTALLER, "CorvaneSetup_2001_3001.exe")
        self.start(program)

        # The page as it opens: texts, folder, buttons, title and banner.
        self.wait_page(LABEL, "Install Corvane Motion Studio 9 to:")
        found = self.controls()
        self.assertEqual("Destination Folder", found[PAGE_TITLE].text)
        self.assertEqual("Change\u2026", found[CHANGE].text)
        self.assertEqual(DEFAULT_FOLDER, found[EDIT].text)
        self.assert_buttons({INSTALL}, True, {INSTALL: "Install", CANCEL: "Cancel"})
        self.assertEqual(INSTALL, ui.focus(self.title))
        self.assertTrue(ui.style(self.title, EDIT) & WS_TABSTOP, "the edit box is in the tab order while active")
        self.assertEqual(TITLE, ui.window_titles()[0])
        self.assertEqual((493, 359), ui.client_size(self.title))
        self.assert_picture(60)
        self.shot("wizard-install-folder")

        # Install, Finish and Download share one place left of Cancel; Wine's processes are
        # elevated, so Install carries no shield and is as wide as its caption allows.
        install, cancel = ui.rect(self.title, INSTALL), ui.rect(self.title, CANCEL)
        self.assertEqual(75, install[2] - install[0])
        self.assertEqual(75, cancel[2] - cancel[0])
        self.assertEqual(ui.rect(self.title, FINISH)[2], install[2])
        self.assertEqual(ui.rect(self.title, DOWNLOAD)[2], install[2])
        self.assertGreater(cancel[0], install[2])
        self.assertLessEqual(cancel[2], ui.rect(self.title)[2])

        # Each rule refuses with its own text and puts the folder back.
        for typed, text in [
            ("\\\\server\\share\\Corvane", "Installation directory must be on a local hard drive."),
            ("Corvane\\Motion", "The specified path 'Corvane\\Motion' is unavailable."),
            ("", "The specified path '' is unavailable."),
            ("C:\\Corvane?", INVALID_CHARACTER),
            ("C:\\Corvane\\a:b", INVALID_CHARACTER),
            ('C:\\Corvane" TARGETDIR="C:\\Other', INVALID_CHARACTER),
        ]:
            ui.type_text(self.title, EDIT, typed)
            ui.click(self.title, CHANGE)
            self.assertEqual(text, self.wait_box(), "for %r" % typed)
            if typed == "":
                self.shot("wizard-install-folder-warning")
            self.answer_box("OK")
            self.assertEqual(DEFAULT_FOLDER, self.edit_text(), "for %r" % typed)

        # A valid folder (the colon in the drive root is fine) opens the system's folder browser.
        ui.type_text(self.title, EDIT, "C:\\Corvane Test")
        ui.click(self.title, CHANGE)
        browser_title = "Browse to the destination folder"
        self.assertTrue(ui.wait_window(browser_title, 30000), "no folder browser")
        self.shot("wizard-folder-browser")
        ui.click(browser_title, "Cancel")
        self.assertTrue(ui.window_gone(browser_title))
        self.assertEqual("C:\\Corvane Test", self.edit_text())

        # Cancel asks first; No keeps the page.
        ui.click(self.title, CANCEL)
        self.assertEqual(CANCEL_QUESTION, self.wait_box())
        self.shot("wizard-cancel-question")
        self.answer_box("No")
        self.assert_buttons({INSTALL}, True)

        # Alt+F4 asks the same; Yes ends on the interrupt page, even with an invalid folder typed
        # (a folder that is given up needs no warning).
        ui.type_text(self.title, EDIT, "C:\\a|b")
        ui.close(self.title)
        self.assertEqual(CANCEL_QUESTION, self.wait_box())
        self.answer_box("Yes")
        self.wait_page(PAGE_TITLE, "Corvane Motion Studio 9 Setup Wizard was interrupted")
        self.assert_buttons({FINISH}, False, {FINISH: "Finish"})
        self.assertEqual(TITLE, ui.window_titles()[0])
        self.assert_picture(312)
        self.shot("wizard-interrupted")

        # There, Alt+F4 does nothing: Finish is the only way on.
        ui.close(self.title)
        time.sleep(1)
        self.assertEqual([TITLE], [t for t in ui.window_titles() if t == TITLE])
        self.finish()

        # The start-up request went out once, with the tags of the file name.
        self.assertEqual(1, len(startup_requests("2001", "3001")))


class ElevatedInstallTest(WizardCase):
    def test_install_in_an_elevated_process_goes_to_the_download_page(self):
        self.start(copy_as(INSTALLER, "CorvaneSetup_2002_3002.exe"))
        self.wait_page(LABEL, "Install Corvane Motion Studio 9 to:")

        # An invalid folder keeps the sheet on its page.
        ui.type_text(self.title, EDIT, "C:\\a|b")
        ui.click(self.title, INSTALL)
        self.assertEqual(INVALID_CHARACTER, self.wait_box())
        self.answer_box("OK")
        self.assertEqual(DEFAULT_FOLDER, self.edit_text())
        self.assert_buttons({INSTALL}, True)

        # Enter in the edit box presses Install, the default button.
        ui.type_text(self.title, EDIT, "C:\\Typed Folder")
        ui.press_key(self.title, EDIT, VK_RETURN)
        self.wait_page(PAGE_TITLE, "Downloading Corvane Motion Studio 9 Installation Package")
        self.assert_buttons(set(), True)
        self.assert_picture(60)
        self.shot("wizard-download")

        ui.click(self.title, CANCEL)
        self.assertEqual(CANCEL_QUESTION, self.wait_box())
        self.answer_box("No")
        self.assert_buttons(set(), True)
        self.cancel_to_interrupt_page()
        self.finish()


class RelaunchTest(WizardCase):
    """The test builds tell the first copy that it is not elevated, and log the folder that the
    elevated copy receives."""

    def start_logged(self, exe, *args):
        log = tempfile.NamedTemporaryFile(delete=False, dir=BUILD_DIR, prefix="relaunch-", suffix=".log")
        log.close()
        os.unlink(log.name)
        self.addCleanup(lambda: os.path.exists(log.name) and os.unlink(log.name))
        env = ui.wine_env()
        env["CORVANE_TEST_RELAUNCH_LOG"] = "Z:" + log.name.replace("/", "\\")
        self.start(exe, *args, env=env)
        return log.name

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

    def end_elevated_copy(self, first_copy=()):
        """The elevated copy shows the download page (and the first copy, when given, is gone);
        it is cancelled to its end."""
        self.wait_page(PAGE_TITLE, "Downloading Corvane Motion Studio 9 Installation Package")
        self.assertFalse(set(first_copy) & set(ui.window_processes(self.title)), "the first copy is still there")
        self.assert_buttons(set(), True)
        self.cancel_to_interrupt_page()
        ui.click(self.title, FINISH)
        self.assert_ended_cleanly()

    def test_typed_folder_goes_to_the_elevated_copy_which_sends_no_startup_request(self):
        log = self.start_logged(copy_as(NOT_ELEVATED, "CorvaneSetupNotElevated_2003_3003.exe"))
        self.wait_page(LABEL, "Install Corvane Motion Studio 9 to:")

        # Without elevation Install carries the shield, 16 pixels wider, still left of Cancel.
        self.assertEqual(91, self.width(INSTALL))
        self.assertGreater(ui.rect(self.title, CANCEL)[0], ui.rect(self.title, INSTALL)[2])
        self.shot("wizard-install-folder-shield")

        # Change hands the edit box's folder to the folder browser and shows what it picked.
        ui.click(self.title, CHANGE)
        deadline = time.time() + 20
        while self.edit_text() != DEFAULT_FOLDER + "Picked":
            self.assertLess(time.time(), deadline, "the picked folder never showed")
            time.sleep(0.3)

        first_copy = ui.window_processes(self.title)
        ui.type_text(self.title, EDIT, "C:\\Typed Folder\\")
        ui.click(self.title, INSTALL)
        self.assertEqual(["C:\\Typed Folder\\"], self.relaunched_folders(log))
        self.end_elevated_copy(first_copy)
        self.assertEqual(1, len(startup_requests("2003", "3003")))

    def test_invalid_typed_folder_hands_over_the_previous_one_unchanged(self):
        log = self.start_logged(NOT_ELEVATED)
        self.wait_page(LABEL, "Install Corvane Motion Studio 9 to:")
        first_copy = ui.window_processes(self.title)
        ui.type_text(self.title, EDIT, "C:\\a?b")
        ui.click(self.title, INSTALL)
        self.assertEqual(INVALID_CHARACTER, self.wait_box())
        self.answer_box("OK")
        # The default folder with its final backslash, exactly.
        self.assertEqual([DEFAULT_FOLDER], self.relaunched_folders(log))
        self.end_elevated_copy(first_copy)

    def test_elevated_copy_refuses_a_handed_over_folder_that_breaks_a_rule(self):
        log = self.start_logged(copy_as(NOT_ELEVATED, "CorvaneSetupNotElevated_2006_3006.exe"), "/dl",
                                "\\\\server\\share\\Corvane\\")
        # The warning comes before the wizard's window exists.
        self.assertEqual("Installation directory must be on a local hard drive.", ui.message_box_text(self.title))
        self.shot("wizard-handed-over-folder-refused")
        ui.click(self.title, "OK")
        self.assertEqual(["\\\\server\\share\\Corvane\\"], self.relaunched_folders(log))
        self.end_elevated_copy()
        self.assertEqual([], startup_requests("2006", "3006"))

    def test_refused_elevation_ends_on_the_error_page(self):
        self.start(RUNAS_REFUSED)
        self.wait_page(LABEL, "Install Corvane Motion Studio 9 to:")
        ui.click(self.title, INSTALL)
        self.wait_page(PAGE_TITLE, "Corvane Motion Studio 9 Setup Wizard was interrupted")
        self.assertTrue(self.controls()[DESCRIPTION].text.startswith("Corvane Motion Studio 9 Setup was interrupted."))
        self.assert_buttons({FINISH}, False, {FINISH: "Finish"})
        self.assertFalse(self.controls()[INSTALL].enabled, "Install stays disabled")
        self.shot("wizard-error-elevation-refused")
        self.finish()


class PowerPointTest(WizardCase):
    """A product that works inside PowerPoint checks for PowerPoint 2007 or later at start-up."""

    title = PRESENTER_TITLE
    REQUIRED = "PowerPoint 2007 or higher is required to install Corvane Presenter 9"

    def install_powerpoint(self, version, view):
        folder = "corvane-test-office-%s-%s" % (version, view)
        os.makedirs(drive_c(folder), exist_ok=True)
        open(drive_c(folder, "PowerPnt.exe"), "wb").close()
        key = "HKLM\\SOFTWARE\\Microsoft\\Office\\%s\\PowerPoint\\InstallRoot" % version
        wine_reg("add", key, "/v", "Path", "/d", "C:\\" + folder, "/f", "/reg:%d" % view)
        self.addCleanup(wine_reg, "delete", "HKLM\\SOFTWARE\\Microsoft\\Office\\%s" % version, "/f",
                        "/reg:%d" % view)

    def run_presenter(self, name):
        self.start(copy_as(PRESENTER, name))

    def expect_error_page(self, button, caption, shot):
        self.wait_page(PAGE_TITLE, self.REQUIRED)
        self.assert_buttons({button}, False, {button: caption})
        self.shot(shot)
        self.finish(button)

    def expect_folder_page(self):
        self.wait_page(LABEL, "Install Corvane Presenter 9 to:")
        self.assert_buttons({INSTALL}, True)
        ui.click(self.title, CANCEL)
        self.wait_box()
        self.answer_box("Yes")
        self.wait_page(PAGE_TITLE, "Corvane Presenter 9 Setup Wizard was interrupted")
        self.finish()

    def test_no_powerpoint(self):
        self.run_presenter("CorvaneSetupPresenter_2010_3010.exe")
        self.expect_error_page(FINISH, "Finish", "wizard-error-no-powerpoint")
        self.assertEqual(1, len(startup_requests("2010", "3010")))

    def test_powerpoint_2003_only(self):
        self.install_powerpoint("11.0", 64)
        self.run_presenter("CorvaneSetupPresenter.exe")
        self.expect_error_page(FINISH, "Continue", "wizard-error-powerpoint-2003")

    def test_powerpoint_2016_in_the_64bit_view(self):
        self.install_powerpoint("16.0", 64)
        self.run_presenter("CorvaneSetupPresenter.exe")
        self.expect_folder_page()

    def test_powerpoint_2016_in_the_32bit_view(self):
        self.install_powerpoint("16.0", 32)
        self.run_presenter("CorvaneSetupPresenter.exe")
        if ui.is_64bit(PRESENTER):
            # A 64-bit program reads the 64-bit view in both of its searches.
            self.expect_error_page(FINISH, "Finish", "wizard-error-no-powerpoint-64bit-build")
        else:
            self.expect_folder_page()


if __name__ == "__main__":
    unittest.main()
