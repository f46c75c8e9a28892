"""The demonstration: runs the installer under Wine as a person would and saves what the screen
shows into <build>/demo/. Runs inside tools/sandbox (scripts/demo starts it)."""

import os
import subprocess
import sys
import time

build = os.path.abspath(sys.argv[1])
os.environ.update(CORVANE_BUILD_DIR=build, CORVANE_SOURCE_DIR=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                  CORVANE_WINE_RUN=os.path.join(build, "wine-run"), CORVANE_WINEPREFIX=os.path.join(build, "wineprefix"))
sys.path.insert(0, os.path.join(os.environ["CORVANE_SOURCE_DIR"], "tests", "lib"))

import corvane_e2e as ui  # noqa: E402

subprocess.run([os.path.join(os.environ["CORVANE_SOURCE_DIR"], "tools", "make-wineprefix"),
                os.environ["CORVANE_WINEPREFIX"]], check=True)
demo_dir = os.path.join(build, "demo")
os.makedirs(demo_dir, exist_ok=True)
ui.SCREENSHOT_DIR = demo_dir

installer = os.path.join(build, "app", "CorvaneSetup.exe")
print("Starting", installer)
program = ui.Program(installer)
time.sleep(3)
print("Screenshot:", ui.screenshot("01-start"))
code = program.wait(timeout=600)
print("Installer exited with code", code)
subprocess.run(["wineserver", "-k"], env=ui.wine_env(), check=False)
