"""A program started from a downloads folder into which a web page has dropped DLLs named like the
system DLLs that the program loads, or that the system's libraries load for it, and that are no known
DLLs: the normal installation loads none of them and still installs the product. Wine is told to
prefer a DLL found on the search path to its own (WINEDLLOVERRIDES), as Windows would; each planted
DLL leaves a marker file when it is loaded, and then refuses to load."""

import os
import shutil
import unittest

import corvane_e2e as ui
from corvane_e2e import windows_path
from installer_constants import CANCEL, DEMO_DIALOG, DEMO_PRODUCT_CODE, DOWNLOAD_PAGE, FOLDER_PAGE, INSTALL
from road_case import INSTALL_FOLDER, RoadCase

PLANTED_DLL = os.environ["CORVANE_PLANTED_DLL"]
# What the program loads itself (its DLLs, and the rich-edit library should a page ever hold such a
# control), and what the system's libraries load on its behalf by name (themes, the window manager,
# the installer's and the internet's helpers).
# Not propsys.dll: Wine's own libraries delay-load windowscodecs.dll for icons, and Wine resolves
# that one's imports with the process's first search path, the program's folder first, whatever the
# program has narrowed it to since (Windows narrows those loads too).
PLANTED = ("msi", "wininet", "version", "gdiplus", "wintrust", "crypt32", "msftedit", "riched20", "uxtheme",
           "dwmapi", "cabinet", "urlmon", "iertutil", "secur32", "mpr", "winhttp", "userenv", "netapi32",
           "dnsapi", "iphlpapi", "cryptbase", "sspicli", "profapi", "winmm", "msasn1", "cryptnet",
           "sxs", "apphelp", "textinputframework", "comctl32")


def loaded_by(markers):
    """{planted DLL: the program that loaded it} from the marker files."""
    found = {}
    for name in sorted(os.listdir(markers)):
        with open(os.path.join(markers, name), "rb") as f:
            found[name] = f.read().decode("utf-16-le")
    return found


class PlantedDllsTest(RoadCase):
    def test_normal_installation_loads_no_planted_dll(self):
        markers = os.path.join(ui.BUILD_DIR, "runs", "planted-markers")
        shutil.rmtree(markers, ignore_errors=True)
        os.makedirs(markers)
        overrides = ",".join(PLANTED) + "=n,b"
        run = self.start("planted", said="2901", gaid="5901", package="packages/demo_product.msi",
                         directives=["slow=20"],
                         beside={name + ".dll": PLANTED_DLL for name in PLANTED},
                         environment={"WINEDLLOVERRIDES": overrides,
                                      "CORVANE_PLANTED_MARKERS": windows_path(markers)})
        self.remove_product(DEMO_PRODUCT_CODE)

        self.assert_page(run, FOLDER_PAGE, {INSTALL: True, CANCEL: True})
        ui.click(run.title, INSTALL)
        self.assert_page(run, DOWNLOAD_PAGE, {CANCEL: True})
        self.assertTrue(ui.wait_window(DEMO_DIALOG, 60000), "the package's dialog never came")
        ui.click(DEMO_DIALOG, "Install")
        self.assert_ended_cleanly(run)
        self.assertEqual(["payload.bin", "sample-v2.txt"], sorted(os.listdir(INSTALL_FOLDER)))
        self.assertEqual({}, loaded_by(markers), "planted DLLs were loaded")


if __name__ == "__main__":
    unittest.main()
