"""The end-to-end tests' driver of the whole installer under Wine, as a person and the maker's site
see it: its windows (pages, buttons and boxes, waited for and answered), and one run of it: a copy of
the program under a file name of its own (so its file-name tags set its requests apart), a temporary
directory of its own, the package and the misbehaviour the site gives it, the web addresses it opens
(the prefix opens them with the link recorder, tools/linkrecorder) and the requests the site
receives from it. Pages, buttons and boxes are read and pressed through the UI driver, keys are
pressed on the display as a person's are. Used by every end-to-end test of the program and by the
demo; runs inside tools/sandbox, the runs with the site running."""

import json
import os
import shutil
import time
import urllib.parse
import urllib.request

import corvane_e2e as ui
import x_keyboard
from corvane_e2e import BUILD_DIR, Program, windows_path
from installer_constants import PACKAGE_PATH, PACKAGES, PAGE_TITLE, PROGRESS_BAR, PROGRESS_TEXT, ROLE_BUTTONS, TITLE


def start_with_temp(exe, args, temp, env, output=None):
    """Starts `exe` with `args` from its own folder, as a person starts a downloaded program, with
    the temporary directory `temp`: a command prompt sets it and starts the program, since Wine gives
    a program started from Linux the prefix's own. The prompt's exit code is the program's; its
    output and Wine's messages go to `output` (corvane_e2e.Program)."""
    command = "cd /d %s&& set TMP=%s&& set TEMP=%s&& %s" % (
        windows_path(os.path.dirname(exe)), windows_path(temp), windows_path(temp), windows_path(exe))
    if args:
        command += " " + " ".join(args)
    # Wine quotes the prompt's command and doubles a backslash before the closing quote.
    if command.endswith("\\"):
        command += " "
    return Program("cmd", "/c", command, env=env, output=output)


def temp_entries(temp):
    """Every file and folder in a temporary directory, as paths relative to it."""
    found = []
    for top, folders, files in os.walk(temp):
        for name in folders + files:
            found.append(os.path.relpath(os.path.join(top, name), temp))
    return sorted(found)


def program_processes(exe):
    """The ids of the running processes of the program file named like `exe` (an elevated copy
    included)."""
    return [int(line) for line in ui.uidriver("processes", os.path.basename(exe)) if line.strip()]


# --- the windows, as a person sees them -----------------------------------------------------------
# A wait fails with AssertionError when its time is up, saying what it saw last.

def controls_by_id(title):
    """The controls of the window on top with this title, by id; of controls sharing an id (on
    different pages of a sheet), the visible one."""
    found = {}
    for control in ui.controls(title):
        if control.id not in found or (control.visible and not found[control.id].visible):
            found[control.id] = control
    return found


def shown_buttons(title):
    """The sheet's role buttons a person sees, each with whether it can be pressed."""
    found = controls_by_id(title)
    return {i: found[i].enabled for i in ROLE_BUTTONS if found[i].visible}


def page_title(title):
    """The title of the page the sheet shows; None when there is no such window."""
    lines = ui.uidriver("controls", title, check=False)
    found = [c for c in map(ui.Control, lines or []) if c.id == PAGE_TITLE and c.visible]
    return found[0].text if found else None


def wait_page(title, page, timeout=60):
    """Waits until the sheet titled `title` shows the page titled `page`; its controls by id."""
    deadline = time.time() + timeout
    while True:
        shown = page_title(title) if ui.wait_window(title, 2000) else None
        if shown == page:
            return controls_by_id(title)
        if time.time() > deadline:
            # What was on the screen instead: the windows by class and title (none once the
            # desktop itself is gone), and a picture.
            lines = ui.uidriver("windows", check=False)
            windows = [tuple(line.split("\t")[2:4]) for line in lines] if lines is not None else "no desktop"
            raise AssertionError("page %r never showed; the last was %r; windows %r; screen %s" % (
                page, shown, windows, ui.screenshot("page-never-showed")))
        time.sleep(0.3)


def press_keys(title, *chords):
    """Presses keys as a person does on the keyboard (x_keyboard.press: "Tab", "shift+Tab", "alt+c",
    "Return", ...): they go to the window in front. Returns once the window titled `title` answers
    the driver again, that is once the program has taken them."""
    x_keyboard.press(*chords)
    ui.wait_window(title, 10000)


def box_on_top(title):
    """The message box on top under `title`: (window handle, text); None when the window on top with
    that title is no box (a sheet holds a tab control) or there is none. The text is the box's last
    static text (the icon is a static without text)."""
    handles = [window[0] for window in ui.top_windows() if window[3] == title]
    if not handles:
        return None
    lines = ui.uidriver("controls", title, check=False)
    if not lines:
        return None
    found = [ui.Control(line) for line in lines]
    if any(c.cls == "SysTabControl32" for c in found):
        return None
    texts = [c.text for c in found if c.cls.lower() == "static" and c.text]
    return handles[0], texts[-1] if texts else ""


def wait_box(title, timeout=60):
    """Waits until the window on top titled `title` is a message box; its text."""
    deadline = time.time() + timeout
    while True:
        box = box_on_top(title)
        if box is not None:
            return box[1]
        if time.time() > deadline:
            raise AssertionError("no box titled %r appeared; the windows: %r" % (title, ui.top_windows()))
        time.sleep(0.3)


def answer_box(title, button, timeout=60):
    """Presses a button of the box on top under `title` and waits until that very box is gone
    (another may follow)."""
    box = box_on_top(title)
    if box is None:
        raise AssertionError("no box titled %r to answer" % title)
    ui.click(title, button)
    deadline = time.time() + timeout
    while box[0] in [window[0] for window in ui.top_windows()]:
        if time.time() > deadline:
            raise AssertionError("the box %r stayed" % title)
        time.sleep(0.3)


def answer_only_box(exe, caption, shot, timeout=60):
    """Starts `exe`, which is to show a box titled `caption` and then end: takes the screenshot
    `shot` of the box, presses OK and, once no window with that title is left, returns the box's text
    and the program's exit code."""
    program = Program(exe)
    try:
        text = wait_box(caption, timeout)
        ui.screenshot(shot)
        answer_box(caption, "OK", timeout)
        if not ui.window_gone(caption, timeout * 1000):
            raise AssertionError("a window titled %r stayed after the box" % caption)
        return text, program.wait(timeout)
    except AssertionError as failure:
        raise AssertionError("%s; %s" % (failure, program.messages())) from None
    finally:
        program.kill()


class Site:
    """The maker's site as this run's requests reach it (tests/site): its rules and its log."""

    def __init__(self, state, host="www.corvane.example"):
        self.state = state
        self.host = host

    def control(self, command, params):
        query = urllib.parse.urlencode(params, doseq=True)
        url = "http://%s/__site__/%s?%s" % (self.host, command, query)
        urllib.request.urlopen(url, timeout=10).read()

    def rule(self, path, directives, match=()):
        """What the site does with the requests of `path` whose query carries every `name=value` of
        `match` (an empty `directives` removes the rule)."""
        self.control("rule", [("path", path), ("do", directives)] + [("match", m) for m in match])

    def publish_packages(self):
        """Puts the test packages into the site's files, under packages/."""
        target = os.path.join(self.state, "root", "packages")
        os.makedirs(target, exist_ok=True)
        for name in os.listdir(PACKAGES):
            if name.endswith(".msi"):
                shutil.copyfile(os.path.join(PACKAGES, name), os.path.join(target, name))

    def put_file(self, name, size, head=b""):
        """A file of `size` bytes in the site's files: `head`, then zeros (sparse: it costs no disk)."""
        path = os.path.join(self.state, "root", name)
        with open(path, "wb") as f:
            f.write(head)
            f.truncate(size)

    def requests(self, **query):
        """The requests logged so far whose query carries each given parameter with that value."""
        found = []
        with open(os.path.join(self.state, "requests.log"), encoding="utf-8") as log:
            for line in log:
                entry = json.loads(line)
                if all(entry["query"].get(name) == [value] for name, value in query.items()):
                    found.append(entry)
        return found


class Run:
    """One start of a copy of `exe` named <name>_<said>_<gaid>.exe, in a folder of its own under
    <build>/runs/<case>, with the temporary directory `temp` (its own empty folder by default).
    `package` (a file of the site's root) and `directives` (tests/site/README.md) are what the site
    does with this copy's package requests; `environment` adds variables to the program's, and
    `beside` ({file name: source path}) puts files into the copy's folder."""

    def __init__(self, site, case, exe, said, gaid, package=None, directives=(), temp=None, title=TITLE,
                 environment=None, beside=None):
        self.site, self.said, self.gaid, self.title = site, said, gaid, title
        self.environment = dict(environment or {})
        self.folder = os.path.join(BUILD_DIR, "runs", case)
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        stem = os.path.splitext(os.path.basename(exe))[0]
        self.exe = os.path.join(self.folder, "%s_%s_%s.exe" % (stem, said, gaid))
        shutil.copyfile(exe, self.exe)
        for name, source in (beside or {}).items():
            shutil.copyfile(source, os.path.join(self.folder, name))
        self.temp = temp or os.path.join(self.folder, "temp")
        os.makedirs(self.temp, exist_ok=True)
        self.link_log = os.path.join(self.folder, "links.log")
        # What the run's programs and Wine wrote (Wine's error messages, a crash among them).
        self.output = os.path.join(self.folder, "wine-output.txt")
        self.program = None
        # When the copy was first started: the site's log holds requests of earlier runs too, maybe of
        # a test that used the same tags.
        self.started_at = None
        self.package = package
        self.serve(directives)

    def serve(self, directives=()):
        """What the site does from now on with this run's package requests: it serves the run's
        package with these directives (tests/site/README.md)."""
        do = ",".join((["file=" + self.package] if self.package else []) + list(directives))
        self.site.rule(PACKAGE_PATH, do, ["gaid=" + self.gaid])

    def start(self, *args):
        """Starts the copy with `args` (start_with_temp)."""
        env = ui.wine_env()
        env.update(self.environment)
        env["CORVANE_LINK_LOG"] = windows_path(self.link_log)
        if self.started_at is None:
            self.started_at = time.time()
        self.program = start_with_temp(self.exe, args, self.temp, env, output=self.output)
        return self

    def end(self):
        """Ends every process of the run's program (its elevated copy included, and a copy whose
        windows are hidden), whatever state a failed case left it in."""
        ui.uidriver("killexe", os.path.basename(self.exe), check=False)
        if self.program:
            self.program.kill()

    def processes(self):
        """The ids of the run's running processes (the program, or its elevated copy)."""
        return program_processes(self.exe)

    def crashes(self):
        """The crashes reported in the run's output so far (corvane_e2e.crashes)."""
        if not os.path.exists(self.output):
            return []
        with open(self.output, errors="replace") as f:
            return ui.crashes(f.read())

    def exit_code(self, timeout=60):
        return self.program.wait(timeout)

    # --- what the run left ----------------------------------------------------------------------

    def links(self, count=1, timeout=20):
        """The addresses opened so far, once there are `count` of them (or the time is up)."""
        deadline = time.time() + timeout
        while True:
            lines = []
            if os.path.exists(self.link_log):
                with open(self.link_log, encoding="utf-8") as f:
                    lines = f.read().splitlines()
            if len(lines) >= count or time.time() > deadline:
                return lines
            time.sleep(0.2)

    def temp_entries(self):
        """Every file and folder left in the temporary directory, as paths relative to it."""
        return temp_entries(self.temp)

    def package_files(self):
        """The package files in the run's temporary folders (while the run lasts)."""
        return [e for e in self.temp_entries() if e.endswith(".msi")]

    def requests(self, path=None):
        return [r for r in self.site.requests(gaid=self.gaid)
                if (path is None or r["path"] == path) and self.started_at is not None and r["time"] >= self.started_at]

    # --- the windows ----------------------------------------------------------------------------

    @property
    def under_wow64(self):
        """Whether the program runs under WOW64: a 32-bit program in the (64-bit) prefix."""
        return not ui.is_64bit(self.exe)

    def controls(self):
        return controls_by_id(self.title)

    def all_controls(self, control_id):
        """Every control with this id, hidden pages' included, in window order."""
        return [c for c in ui.controls(self.title) if c.id == control_id]

    def buttons(self):
        """The sheet's role buttons: id -> (visible, enabled)."""
        found = self.controls()
        return {i: (found[i].visible, found[i].enabled) for i in ROLE_BUTTONS}

    def shown_buttons(self):
        return shown_buttons(self.title)

    def wait_page(self, page, timeout=60):
        return wait_page(self.title, page, timeout)

    def wait_box(self, timeout=60):
        """Waits for a message box under the wizard's caption; its text."""
        return wait_box(self.title, timeout)

    def answer_box(self, button, timeout=60):
        answer_box(self.title, button, timeout)

    def press_keys(self, *chords):
        press_keys(self.title, *chords)

    def progress(self):
        """The download page's progress text and bar position."""
        position, top = ui.uidriver("progress", self.title, PROGRESS_BAR)[0].split("\t")
        texts = [c.text for c in self.all_controls(PROGRESS_TEXT)]
        return texts[0] if texts else None, int(position), int(top)
