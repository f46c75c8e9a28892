"""What the end-to-end tests do with the real program under Wine: start it, find and read its
windows, press its buttons, take screenshots, collect its exit code. Runs inside tools/sandbox."""

import os
import subprocess
import tempfile
import time

BUILD_DIR = os.environ["CORVANE_BUILD_DIR"]
SOURCE_DIR = os.environ["CORVANE_SOURCE_DIR"]
WINE_RUN = os.environ["CORVANE_WINE_RUN"]
WINEPREFIX = os.environ["CORVANE_WINEPREFIX"]
UIDRIVER = os.path.join(BUILD_DIR, "tools", "uidriver", "uidriver.exe")
SCREENSHOT_DIR = os.path.join(BUILD_DIR, "screenshots")


def wine_env():
    env = dict(os.environ)
    env["WINEPREFIX"] = WINEPREFIX
    env.setdefault("WINEDEBUG", "-all")
    return env


def wait_for_idle_wineserver():
    """A wineserver started outside the virtual display must be gone before the program starts."""
    subprocess.run(["wineserver", "-w"], env=wine_env(), check=False, timeout=60)


class Program:
    """A Windows program of the build running under Wine."""

    def __init__(self, exe, *args):
        self.process = subprocess.Popen([WINE_RUN, exe, *args], stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, env=wine_env())

    def wait(self, timeout=60):
        """The exit code; kills the program and fails when it does not end in time."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise AssertionError("program did not end within %s s" % timeout)

    def running(self):
        return self.process.poll() is None

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()


def uidriver(*args, check=True, timeout=60):
    """Runs the UI driver; returns its output lines (UTF-8, one item per line)."""
    # Output goes to files, not pipes: when this call is the one that starts the wineserver, the
    # server and the system processes it starts inherit the descriptors and keep a pipe open long
    # after the driver has ended, so reading a pipe to its end would wait for them.
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        returncode = subprocess.run([WINE_RUN, UIDRIVER, *[str(a) for a in args]], stdout=out, stderr=err,
                                    env=wine_env(), timeout=timeout).returncode
        out.seek(0)
        err.seek(0)
        stdout, stderr = out.read(), err.read()
    if check and returncode != 0:
        raise AssertionError("uidriver %s failed (%d): %s" % (
            " ".join(str(a) for a in args), returncode, stderr.decode("utf-8", "replace")))
    return stdout.decode("utf-8").splitlines() if returncode == 0 else None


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
    return uidriver("wait", title, timeout_ms, check=False) is not None


def window_gone(title, timeout_ms=20000):
    return uidriver("gone", title, timeout_ms, check=False) is not None


def controls(title):
    return [Control(line) for line in uidriver("controls", title)]


def window_titles():
    return [unescape(line.split("\t")[3]) for line in uidriver("windows")]


def message_box_text(title):
    """The text of a message box: its static control other than the icon."""
    texts = [c.text for c in controls(title) if c.cls.lower() == "static" and c.text]
    return texts[-1] if texts else None


def click(title, button):
    uidriver("click", title, button)


def close(title):
    uidriver("close", title)


def screenshot(name):
    os.makedirs(SCREENSHOT_DIR, exist_ok=True)
    path = os.path.join(SCREENSHOT_DIR, name + ".png")
    subprocess.run(["import", "-window", "root", path], check=True, timeout=30)
    return path
