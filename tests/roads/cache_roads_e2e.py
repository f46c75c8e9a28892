"""A cache between the program and the site that ignores If-Range: the download is cut part-way, and
the cache answers the request for the rest with the rest of a newer package of the same length. The
program installs a whole package, never the older start with the newer end."""

import os
import unittest

import corvane_e2e as ui
from installer_constants import INSTALL, PACKAGE_PATH
from road_case import INSTALL_FOLDER, RoadCase, remove_product

# Two packages of the product of the same length (14,336 bytes): the older one the site serves
# first, the newer one the cache has since.
V1_KEEP_PRODUCT_CODE = "{848D23CE-721A-4EFE-8CF5-9CFAF5A531C1}"
V2_PRODUCT_CODE = "{F1624091-B067-4996-96FC-7177D10DE61B}"
CUT = 8600  # about 60 % of the older package


class CacheRoadsTest(RoadCase):
    installed_products = (V1_KEEP_PRODUCT_CODE, V2_PRODUCT_CODE)

    def test_a_cache_that_ignores_if_range_gets_the_whole_newer_package_installed(self):
        run = self.start("cache-ignores-if-range", said="2951", gaid="5951", package="packages/v1_keep.msi",
                         directives=["drop=%d" % CUT, "once", "newer=packages/v2.msi"])
        self.remove_product(V2_PRODUCT_CODE)
        self.remove_product(V1_KEEP_PRODUCT_CODE)
        ui.click(run.title, INSTALL)
        # The newer package installs by itself (no dialog of its own), and the program ends.
        self.assert_ended_cleanly(run)
        self.assertEqual(["sample-v2.txt"], os.listdir(INSTALL_FOLDER))
        # The first request, the rest (refused: another version), the whole without a range.
        self.assert_requests(run, downloads=3)
        requests = run.requests(PACKAGE_PATH)
        self.assertEqual("bytes=%d-" % CUT, requests[1]["headers"].get("Range"))
        self.assertNotIn("Range", requests[2]["headers"])


if __name__ == "__main__":
    unittest.main()
