"""What the end-to-end tests know of the installer from outside, written once: the control ids (read
from the resource header the program is built with), the sheet's buttons by the roles the wizard
gives them, the default build's titles and texts, the site's paths and the sample packages."""

import os
import re

from corvane_e2e import BUILD_DIR, SOURCE_DIR


def read_resource_ids(path):
    """The numeric #defines of a resource header: {name: value}."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return {name: int(value) for name, value in re.findall(r"^\s*#define\s+(\w+)\s+\(?(-?\d+)\)?", text, re.M)}


_IDS = read_resource_ids(os.path.join(SOURCE_DIR, "resources", "resource_ids.h"))

# Controls of the pages.
PAGE_TITLE = _IDS["IDC_PAGE_TITLE"]
DESCRIPTION = _IDS["IDC_PAGE_DESCRIPTION"]
FOLDER_LABEL = _IDS["IDC_INSTALL_DIR_LABEL"]
CHANGE = _IDS["IDC_CHANGE_INSTALL_DIR"]
FOLDER = _IDS["IDC_INSTALL_DIR"]
PROGRESS_TEXT = _IDS["IDC_PROGRESS_TEXT"]
EXPLANATION = _IDS["IDC_DOWNLOAD_EXPLANATION"]
PROGRESS_BAR = _IDS["IDC_PROGRESS_BAR"]
# The property sheet's own buttons (Back, Next, Finish, Help, Cancel), by the roles the wizard gives them.
DOWNLOAD, INSTALL, CUSTOMIZE, FINISH, CANCEL = 12323, 12324, 12325, 9, 2
ROLE_BUTTONS = (DOWNLOAD, INSTALL, CUSTOMIZE, FINISH, CANCEL)

# The programs: the default build, the test builds of the wizard, and a product that works inside PowerPoint.
INSTALLER = os.path.join(BUILD_DIR, "app", "CorvaneSetup.exe")
NOT_ELEVATED = os.path.join(BUILD_DIR, "tests", "wizard", "CorvaneSetupNotElevated.exe")
RUNAS_REFUSED = os.path.join(BUILD_DIR, "tests", "wizard", "CorvaneSetupRunasRefused.exe")
PRESENTER = os.path.join(BUILD_DIR, "tests", "wizard", "CorvaneSetupPresenter.exe")

# The default build's product, window title and install folder; the PowerPoint product's, and the
# page it shows without PowerPoint 2007 or later.
PRODUCT = "Corvane Motion Studio 9"
TITLE = "%s Setup" % PRODUCT
DEFAULT_FOLDER = "C:\\Program Files\\Corvane\\Motion Studio 9\\"
PRESENTER_PRODUCT = "Corvane Presenter 9"
PRESENTER_TITLE = "%s Setup" % PRESENTER_PRODUCT
POWERPOINT_REQUIRED_PAGE = "PowerPoint 2007 or higher is required to install %s" % PRESENTER_PRODUCT

# Page titles, by which a test knows the page that is shown, and the boxes' texts.
FOLDER_PAGE = "Destination Folder"
DOWNLOAD_PAGE = "Downloading %s Installation Package" % PRODUCT
INTERRUPT_PAGE = "%s Setup Wizard was interrupted" % PRODUCT
DOWNLOAD_ERROR_PAGE = "Setup was unable to download the installation package"
FOLDER_LABEL_TEXT = "Install %s &to:" % PRODUCT
CANCEL_QUESTION = "Are you sure you want to cancel %s installation?" % PRODUCT
INSTALL_ERROR = "An error occurred while installing %s. Setup cannot continue." % PRODUCT
RETRY_PROMPT = "The Corvane installer could not complete the download.\nCheck your Internet connection and try again."
INVALID_CHARACTER = "The folder path contains an invalid character."

# The maker's site: the default build's package address (product Motion Studio, download name
# "motion"), the start-up notification, and the user agent of both.
SITE_ROOT = "http://www.corvane.example"
PACKAGE_PATH = "/go/download/motion/file"
STARTUP_PATH = "/go/exe_launched"
USER_AGENT = "{3F9A1C52-6D0E-4B7A-9E21-5C8D7B40A6F3}"

# The sample packages (tests/install/packages) and what runs see of them.
PACKAGES = os.path.join(BUILD_DIR, "packages")
# How every Windows Installer package starts (a compound file); the download refuses other data.
PACKAGE_SIGNATURE = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"
V2_DIALOG_PRODUCT_CODE = "{73D3065E-7791-4B0F-A8B9-5AB90BAA9F5E}"
DEMO_PRODUCT_CODE = "{883A9C58-FCB2-4078-A42E-1445D866C6F8}"
SAMPLE_DIALOG = "Corvane Sample Setup"
# The demonstration package's own first dialog (its texts are English in every build).
DEMO_DIALOG = "%s Installation" % PRODUCT
