"""What the end-to-end tests do with the real program under Wine: start it, find and read its
windows, press its buttons, take screenshots, collect its exit code. Runs inside tools/sandbox."""

import os
import re
import subprocess
import sys
import tempfile

from pe_image import is_64bit  # noqa: F401 (the tests ask this module)

BUILD_DIR = os.environ["CORVANE_BUILD_DIR"]
SOURCE_DIR = os.environ["CORVANE_SOURCE_DIR"]
WINE_RUN = os.environ["CORVANE_WINE_RUN"]
WINEPREFIX = os.environ["CORVANE_WINEPREFIX"]
UIDRIVER = os.path.join(BUILD_DIR, "tools", "uidriver", "uidriver.exe")
SCREENSHOT_DIR = os.path.join(BUILD_DIR, "screenshots")

# The Wine desktop window (wine explorer /desktop=NAME,WxH) in which programs started with a desktop
# run; it draws window frames and titles as Windows does. None: programs run on the bare display.
DESKTOP = None
DESKTOP_SIZE = (1024, 768)


def use_desktop(name):
    """Makes later programs start inside the Wine desktop `name`, and the UI driver look there."""
    global DESKTOP
    DESKTOP = name


def windows_path(path):
    """A Linux path as Wine's programs reach it (drive Z: is the Linux root)."""
    return "Z:" + path.replace("/", "\\")


# Wine's error messages only: a crash ("wine: Unhandled page fault ... at address ...") and what
# Wine could not do. The prefixes start no debugger, so a program that crashes ends at once.
WINE_ERRORS = "-all,err+all"


def wine_env():
    env = dict(os.environ)
    env["WINEPREFIX"] = WINEPREFIX
    env.setdefault("WINEDEBUG", WINE_ERRORS)
    return env


def ensure_wineserver():
    """Starts the prefix's wineserver unless it runs. Without this, the first Wine program would start
    it, and the server, living on, would keep that program's output pipes open."""
    subprocess.run(["wineserver"], env=wine_env(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False, timeout=60)


OUTPUT_DIR = os.path.join(BUILD_DIR, "program-output")


class Program:
    """A Windows program of the build running under Wine. Its output and Wine's error messages (its
    own and those of every program it starts) go to the file `output`, by default one of its own in
    <build>/program-output."""

    def __init__(self, exe, *args, env=None, output=None):
        ensure_wineserver()
        command = [WINE_RUN, exe, *args]
        if DESKTOP:
            # The desktop's explorer runs the program and ends when it ends.
            command = [WINE_RUN, "explorer", "/desktop=%s,%dx%d" % ((DESKTOP,) + DESKTOP_SIZE), exe, *args]
        if output is None:
            os.makedirs(OUTPUT_DIR, exist_ok=True)
            output = tempfile.mkstemp(prefix=os.path.basename(exe) + "-", suffix=".txt", dir=OUTPUT_DIR)[1]
        self.name, self.output = os.path.basename(exe), output
        with open(output, "ab") as sink:
            self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=sink, stderr=sink,
                                            env=env or wine_env())

    def wait(self, timeout=60):
        """The exit code; kills the program and fails when it does not end in time."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise AssertionError("program did not end within %s s; %s" % (timeout, self.messages()))

    def running(self):
        return self.process.poll() is None

    def messages(self, lines=30):
        """What the program and Wine wrote, for a failure message: its crashes first, then the end."""
        return describe_output(self.name, self.output, lines)

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()


# What Wine writes when it could not start a process at all: an address the new process needs (its
# shared user data) was taken as it started. Seen once in a busy run, on a UI driver run; the process
# ran none of its own code, so starting it again repeats nothing.
NOT_STARTED = "failed to map the shared user data"


def crashes(text):
    """The reports of programs that crashed, one line each: Wine's ("wine: Unhandled page fault on read
    access to ... at address ... (thread ...)") and, for a 32-bit program run by the emulator
    (tools/with-i386-emulator), the emulator's ("qemu: uncaught target signal 11 ...": a fault that
    never reached Wine's own handling)."""
    return [line for line in text.splitlines()
            if line.startswith("wine: Unhandled") or line.startswith("qemu: uncaught target signal")]


def describe_output(name, path, lines=30):
    """The crashes reported in an output file of a program (`name`) and the file's last lines."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return "no output of %s (%s)" % (name, path)
    found = crashes(text)
    tail = text.splitlines()[-lines:]
    return "%s%s: last %d lines of %s:\n%s" % (
        "CRASHED in %s (or a program it started): %s\n" % (name, "\n".join(found)) if found else "",
        name, len(tail), path, "\n".join(tail))


# The driver's commands that only look: asking again cannot do anything twice.
LOOKING_COMMANDS = {"windows", "wait", "gone", "controls", "rect", "client", "style", "focus", "processes", "progress",
                    "shown"}


def _run_uidriver(args, timeout):
    """One run of the UI driver: exit code, output, error output (Wine's error messages included)."""
    env = wine_env()
    if env["WINEDEBUG"] == WINE_ERRORS:
        # Wine's diagnostics too say why a driver run ended without answering.
        env["WINEDEBUG"] += ",+winediag"
    # Output goes through files, not pipes: a Wine process started meanwhile may inherit a pipe and
    # keep it open long after the driver has ended.
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        desktop = ["--desktop", DESKTOP] if DESKTOP else []
        code = subprocess.run([WINE_RUN, UIDRIVER, *desktop, *args], stdin=subprocess.DEVNULL, stdout=out,
                              stderr=err, env=env, timeout=timeout).returncode
        out.seek(0)
        err.seek(0)
        return code, out.read().decode("utf-8"), err.read().decode("utf-8", "replace")


def uidriver(*args, check=True, timeout=60):
    """Runs the UI driver; returns its output lines (UTF-8, one item per line)."""
    ensure_wineserver()
    args = [str(a) for a in args]
    for attempt in range(3):
        code, out, err = _run_uidriver(args, timeout)
        # The driver gives a reason ("uidriver: ...") with every failure of its own. In full test runs
        # a driver process has now and then ended with code 1 and no word at all, before it answered
        # (the cause is not known yet; _run_uidriver keeps Wine's error output for it): a look is taken
        # again.
        answered = code == 0 or "uidriver:" in err
        repeatable = args[0] in LOOKING_COMMANDS or NOT_STARTED in err
        if answered or not repeatable or attempt == 2:
            break
        sys.stderr.write("uidriver %s ended with %d before answering; asked again. Its error output: %r\n" % (
            " ".join(args), code, err[-2000:]))
    if check and code != 0:
        raise AssertionError("uidriver %s failed (%d): %s" % (" ".join(args), code, err))
    return out.splitlines() if code == 0 else None


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"n": "\n", "r": "\r", "t": "\t", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


class Control:
    def __init__(self, line):
        ident, cls, visible, enabled, text = line.split("\t", 4)
        self.id, self.cls = int(ident), cls
        self.visible, self.enabled = visible == "1", enabled == "1"
        self.text = unescape(text)

    def __repr__(self):
        return "Control(%d, %s, %r, visible=%s, enabled=%s)" % (
            self.id, self.cls, self.text, self.visible, self.enabled)


def wait_window(title, timeout_ms=20000):
    # The driver itself gets longer than the wait it is asked for.
    return uidriver("wait", title, timeout_ms, check=False, timeout=timeout_ms / 1000 + 60) is not None


def window_gone(title, timeout_ms=20000):
    return uidriver("gone", title, timeout_ms, check=False, timeout=timeout_ms / 1000 + 60) is not None


def controls(title):
    return [Control(line) for line in uidriver("controls", title)]


def top_windows():
    """The visible top-level windows, topmost first: (handle, process id, class, title) each."""
    return [(fields[0], int(fields[1]), fields[2], unescape(fields[3]))
            for fields in (line.split("\t") for line in uidriver("windows"))]


def window_titles():
    return [window[3] for window in top_windows()]


def window_processes(title):
    """The process ids of the visible top-level windows with this title, topmost first."""
    return [window[1] for window in top_windows() if window[3] == title]


def click(title, button):
    uidriver("click", title, button)


def invoke(title, button):
    """Presses the button as accessibility and automation tools do: sent, not posted, so that the
    program handles it inside whatever wait it is in. Returns once the press is handled."""
    uidriver("invoke", title, button)


def kill_owner(title):
    """Ends the process that shows a window with this title, when there is one (clean-up after a
    failed case)."""
    uidriver("kill", title, check=False)


def close(title):
    uidriver("close", title)


def processes_named(stem, end=False):
    """The processes whose program file name begins with `stem`: (id, file name) each; ended first
    when `end`."""
    lines = uidriver("killnamed" if end else "named", stem)
    return [(int(pid), name) for pid, name in (line.split("\t", 1) for line in lines)]


def mutex_exists(name):
    return uidriver("mutex", name)[0].strip() == "1"


def check_desktop():
    """With a desktop in use: "none" when it does not exist yet, "ok" when its window answers, or
    "ended <id>" when it did not and its process was ended."""
    return uidriver("desktop")[0].strip() if DESKTOP else "none"


def type_text(title, control, text):
    """Replaces the control's text key by key, as a person typing it."""
    uidriver("type", title, control, text)


def press_key(title, control, virtual_key):
    """Presses a key (a Windows virtual-key code) on a control; control 0 is the one with the focus."""
    uidriver("key", title, control, virtual_key)


def rect(title, control=None):
    """The screen rectangle (left, top, right, bottom) of the window or of one of its controls."""
    args = ["rect", title] + ([control] if control is not None else [])
    return tuple(int(v) for v in uidriver(*args)[0].split("\t"))


def client_size(title):
    """The client area's (width, height) of the window."""
    return tuple(int(v) for v in uidriver("client", title)[0].split("\t"))


def client_area(title):
    """The window's client area on the screen: (left, top, width, height)."""
    left, _, right, bottom = rect(title)
    width, height = client_size(title)
    border = (right - left - width) // 2
    return left + border, bottom - height - border, width, height


def client_rows(title, rows, name):
    """The colours (r, g, b) of the given rows of the window's client area as the screen shows them,
    left to right: read from a screenshot (kept as `name`)."""
    origin_x, origin_y, width, _ = client_area(title)
    shot = screenshot(name)
    colours = []
    for row in rows:
        text = subprocess.run(["convert", shot, "-crop", "%dx1+%d+%d" % (width, origin_x, origin_y + row), "+repage",
                               "-depth", "8", "txt:-"], check=True, capture_output=True, text=True, timeout=60).stdout
        pixels = re.findall(r"^\d+,\d+: \((\d+),(\d+),(\d+)", text, re.MULTILINE)
        colours.append([tuple(int(v) for v in pixel) for pixel in pixels])
    return colours


def style(title, control):
    return int(uidriver("style", title, control)[0], 16)


def focus(title):
    """The id of the control that has the keyboard focus."""
    return int(uidriver("focus", title)[0])


def screenshot(name):
    """A PNG of the screen (of the Wine desktop when programs run in one) in the build's screenshot
    folder; the first thing to look at when a case fails."""
    os.makedirs(SCREENSHOT_DIR, exist_ok=True)
    path = os.path.join(SCREENSHOT_DIR, name + ".png")
    crop = ["-crop", "%dx%d+0+0" % DESKTOP_SIZE, "+repage"] if DESKTOP else []
    subprocess.run(["import", "-window", "root", *crop, path], check=True, timeout=30)
    return path
