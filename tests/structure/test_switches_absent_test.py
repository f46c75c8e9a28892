"""The program as shipped holds nothing of the test builds' service replacements: neither the
environment variable through which they report nor the fakes that replace the token and the shell
(tests/support/fakes). The same marks are looked for in a test build first, so the search is known
to find them where they are."""

import os
import unittest

MARKS = [
    "CORVANE_TEST_RELAUNCH_LOG".encode("utf-16-le"),
    b"FakeToken",
    b"RecordingShell",
]


def read(path):
    with open(path, "rb") as f:
        return f.read()


class TestSwitchesAbsent(unittest.TestCase):
    def test_marks_are_in_the_test_build_only(self):
        variant = read(os.environ["CORVANE_VARIANT_EXE"])
        shipped = read(os.environ["CORVANE_EXE"])
        for mark in MARKS:
            self.assertIn(mark, variant, "the search does not find %r even in the test build" % mark)
            self.assertNotIn(mark, shipped, "the shipped program contains %r" % mark)


if __name__ == "__main__":
    unittest.main()
