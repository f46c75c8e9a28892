"""The demonstration: the real installer under Wine, against the maker's site played by tests/site in
a private network namespace, installing a signed demo package of the product. Runs inside
tools/sandbox; scripts/demo starts it.

    demo.py BUILD [--road ROAD] [--interactive]

Without --interactive the demonstration walks through the road by itself on the virtual display,
saving a screenshot of every page and box into BUILD/demo/; with it, a person clicks through the
installer on the display. Either way it then tells what happened: where the product was installed,
the requests the site received with their parameters, the web address the run opened (the prefix
opens addresses with tools/linkrecorder), and whether the run's temporary folder is gone.

Roads: normal (a normal installation), failed-download (the site has no package), cancelled-download
(Cancel while the package comes), refused-signature (the package is not signed), no-powerpoint (a
product that works inside PowerPoint, on a machine without PowerPoint)."""

import argparse
import os
import shutil
import subprocess
import sys
import time

parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("build")
parser.add_argument("--road", default="normal",
                    choices=["normal", "failed-download", "cancelled-download", "refused-signature", "no-powerpoint"])
parser.add_argument("--interactive", action="store_true")
args = parser.parse_args()

build = os.path.abspath(args.build)
source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
os.environ.update(CORVANE_BUILD_DIR=build, CORVANE_SOURCE_DIR=source, CORVANE_WINE_RUN=os.path.join(build, "wine-run"),
                  CORVANE_WINEPREFIX=os.path.join(build, "wineprefix"))
sys.path.insert(0, os.path.join(source, "tests", "support"))

import corvane_e2e as ui  # noqa: E402
import installer_constants as installer  # noqa: E402
import installer_run as ir  # noqa: E402

SITE = [sys.executable, "-B", os.path.join(source, "tests", "site", "site_server.py")]
SITE_STATE = os.path.join(build, "demo-site")
OUTPUT = os.path.join(build, "demo")

shots = []


def wine(*command, **options):
    return subprocess.run([ui.WINE_RUN, *command], env=ui.wine_env(), stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **options)


def shot(name):
    """A screenshot of the Wine desktop, numbered in the order taken."""
    time.sleep(0.5)  # the page has painted
    path = ui.screenshot("%02d-%s-%s" % (len(shots) + 1, args.road, name))
    shots.append(path)


def prepare():
    subprocess.run([os.path.join(source, "tools", "make-wineprefix"), os.environ["CORVANE_WINEPREFIX"]], check=True)
    wine(os.path.join(build, "tests", "site", "trust_root.exe"), os.path.join(build, "packages", "ca.der"), check=True)
    subprocess.run([sys.executable, "-B", os.path.join(source, "tools", "linkrecorder", "register.py"), ui.WINE_RUN,
                    os.path.join(build, "tools", "linkrecorder", "linkrecorder.exe")], check=True)
    wine("msiexec", "/x", installer.DEMO_PRODUCT_CODE, "/qn")  # so that the installation is a first one
    shutil.rmtree(OUTPUT, ignore_errors=True)
    os.makedirs(OUTPUT)
    ui.SCREENSHOT_DIR = OUTPUT
    ui.use_desktop("demo")
    subprocess.run(SITE + ["start", "--state", SITE_STATE, "--tls-port", "0"], check=True)


def make_run(site):
    """The road's run: a copy of the program named with the tags said 1001 and gaid 7001, and what the
    site does with its package request."""
    exe = installer.INSTALLER
    package, directives, title = "packages/demo_product.msi", [], installer.TITLE
    if args.road == "normal":
        directives = ["slow=15"]  # 4 MiB in about four seconds: the download page has time to be seen
    elif args.road == "failed-download":
        directives = ["status=404"]
    elif args.road == "cancelled-download":
        directives = ["slow=100"]
    elif args.road == "refused-signature":
        package = "packages/v2_unsigned.msi"
    elif args.road == "no-powerpoint":
        exe, title = installer.PRESENTER, installer.PRESENTER_TITLE
    return ir.Run(site, "demo-" + args.road, exe, said="1001", gaid="7001", package=package, directives=directives,
                  title=title)


def walk(run):
    """Goes through the road as a person would, with a screenshot of every page and box."""
    def page(title, name, button=None):
        run.wait_page(title)
        if title == installer.DOWNLOAD_PAGE:
            time.sleep(1.5)  # some of the package has come
        shot(name)
        if button is not None:
            ui.click(run.title, button)

    def box(name, button):
        run.wait_box(timeout=120)
        shot(name)
        run.answer_box(button)

    if args.road == "no-powerpoint":
        page(installer.POWERPOINT_REQUIRED_PAGE, "error-page", installer.FINISH)
        return
    page(installer.FOLDER_PAGE, "install-folder", installer.INSTALL)
    if args.road == "normal":
        page(installer.DOWNLOAD_PAGE, "download")
        if not ui.wait_window(installer.DEMO_DIALOG, 120000):
            raise SystemExit("the package's dialog did not come")
        shot("package-dialog")
        ui.click(installer.DEMO_DIALOG, "Install")
    elif args.road == "failed-download":
        page(installer.DOWNLOAD_ERROR_PAGE, "download-error", installer.DOWNLOAD)
    elif args.road == "cancelled-download":
        page(installer.DOWNLOAD_PAGE, "download", installer.CANCEL)
        box("cancel-question", "Yes")
        page(installer.INTERRUPT_PAGE, "interrupted", installer.FINISH)
    elif args.road == "refused-signature":
        box("installation-error", "OK")
        page(installer.INTERRUPT_PAGE, "interrupted", installer.FINISH)


def report(run, code):
    print()
    print("The program ended with exit code %s." % code)
    folder = os.path.join(os.environ["CORVANE_WINEPREFIX"], "drive_c", "Program Files", "Corvane", "Motion Studio 9")
    if os.path.isdir(folder):
        print("The product was installed into %s: %s" % (installer.DEFAULT_FOLDER,
                                                           ", ".join(sorted(os.listdir(folder)))))
    else:
        print("Nothing was installed.")
    print("The site received (the tags of the program's file name are said=1001 and gaid=7001):")
    for request in run.requests():
        params = "&".join("%s=%s" % (name, value) for name, values in request["query"].items() for value in values)
        print("  %s %s  ?%s  (User-Agent %s)" % (request["method"], request["path"], params,
                                                request["headers"].get("User-Agent")))
    links = run.links(count=1, timeout=5)
    print("The run opened in the browser: %s" % (links[0] if links else "nothing"))
    left = run.temp_entries()
    if left in ([], ["Corvane"]):
        print("The run's temporary folder (in %s) is gone: nothing of the run is left." % run.temp)
    else:
        print("Left in the temporary directory %s: %s" % (run.temp, left))
    if shots:
        print("Screenshots:")
        for path in shots:
            print("  " + path)


def main():
    prepare()
    site = ir.Site(SITE_STATE)
    site.publish_packages()
    run = make_run(site)
    try:
        run.start()
        if not ui.wait_window(run.title, 60000):
            raise SystemExit("the installer's window did not come")
        if args.interactive:
            print("The installer runs on your display: go through it as you like; this waits for its end.")
            code = run.exit_code(timeout=3600)
        else:
            print("Road %s: screenshots go to %s" % (args.road, OUTPUT))
            walk(run)
            ui.window_gone(run.title, 120000)
            code = run.exit_code(timeout=120)
        report(run, code)
    finally:
        run.end()
        wine("msiexec", "/x", installer.DEMO_PRODUCT_CODE, "/qn")
        print("(The demo product was removed from the prefix again.)")
        subprocess.run(SITE + ["stop", "--state", SITE_STATE], check=False)
        subprocess.run(["wineserver", "-k"], env=ui.wine_env(), check=False)


main()
