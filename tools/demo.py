"""The demonstration: runs the installer under Wine as a person would and saves what the screen
shows into <build>/demo/. Runs inside tools/sandbox (scripts/demo starts it).

1. The installer itself starts (the wizard is still to come, so it ends at once).
2. The sample product's signed package is put on the local maker's site at the address of the
   default build's package; the download-and-install program fetches it with the installer's
   downloader, verifies its signature and installs it with the installer's driver. The package's own
   dialog hides the progress window and is pressed as a person would.
3. The installed file is shown, then the sample product is removed again."""

import os
import shutil
import subprocess
import sys
import time

build = os.path.abspath(sys.argv[1])
source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
os.environ.update(CORVANE_BUILD_DIR=build, CORVANE_SOURCE_DIR=source,
                  CORVANE_WINE_RUN=os.path.join(build, "wine-run"), CORVANE_WINEPREFIX=os.path.join(build, "wineprefix"))
sys.path.insert(0, os.path.join(source, "tests", "lib"))

import corvane_e2e as ui  # noqa: E402

SITE = [sys.executable, "-B", os.path.join(source, "tests", "site", "site_server.py")]
SITE_STATE = os.path.join(build, "demo-site")
PACKAGES = os.path.join(build, "packages")
PACKAGE_NAME = "corvane_motion_studio_9_7_0.msi"
ADDRESS = "http://download.corvane.example/demo/" + PACKAGE_NAME
FOLDER_UNIX = os.path.join(build, "demo", "Corvane Motion Studio 9")
SAMPLE_PRODUCT_CODE = "{73D3065E-7791-4B0F-A8B9-5AB90BAA9F5E}"  # v2_dialog.msi
DIALOG = "Corvane Sample Setup"


def windows_path(unix_path):
    return "Z:" + unix_path.replace("/", "\\")


def wine(*args, **kwargs):
    return subprocess.run([os.environ["CORVANE_WINE_RUN"], *args], env=ui.wine_env(), **kwargs)


subprocess.run([os.path.join(source, "tools", "make-wineprefix"), os.environ["CORVANE_WINEPREFIX"]], check=True)
demo_dir = os.path.join(build, "demo")
shutil.rmtree(demo_dir, ignore_errors=True)
os.makedirs(demo_dir)
ui.SCREENSHOT_DIR = demo_dir

print("1. The installer starts")
program = ui.Program(os.path.join(build, "app", "CorvaneSetup.exe"))
print("   it exited with code", program.wait(timeout=120))

print("2. Download and installation of the sample package from the local site")
os.makedirs(os.path.join(SITE_STATE, "root", "demo"), exist_ok=True)
shutil.copy(os.path.join(PACKAGES, "v2_dialog.msi"), os.path.join(SITE_STATE, "root", "demo", PACKAGE_NAME))
subprocess.run(SITE + ["start", "--state", SITE_STATE, "--tls-port", "0"], check=True)
try:
    wine(os.path.join(build, "tests", "site", "trust_root.exe"), os.path.join(PACKAGES, "ca.der"), check=True)
    # Its printed steps go straight to this terminal.
    installer = subprocess.Popen([os.environ["CORVANE_WINE_RUN"], os.path.join(build, "tools", "demo", "demo_install.exe"),
                                  ADDRESS, windows_path(FOLDER_UNIX) + "\\"], stdin=subprocess.DEVNULL, env=ui.wine_env())
    if ui.wait_window(DIALOG, timeout_ms=120000):
        time.sleep(1)
        print("   screenshot:", ui.screenshot("02-package-dialog"))
        ui.click(DIALOG, "Install")
    else:
        print("   the package's dialog did not come")
    print("   the download-and-install program exited with code", installer.wait(timeout=300))
    print("   screenshot:", ui.screenshot("03-installed"))
finally:
    subprocess.run(SITE + ["stop", "--state", SITE_STATE], check=False)

print("3. Installed:")
for name in sorted(os.listdir(FOLDER_UNIX)) if os.path.isdir(FOLDER_UNIX) else []:
    print("   ", os.path.join(FOLDER_UNIX, name))
wine("msiexec", "/x", SAMPLE_PRODUCT_CODE, "/qn", check=False)
print("   the sample product was removed again")
subprocess.run(["wineserver", "-k"], env=ui.wine_env(), check=False)
