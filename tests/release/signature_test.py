"""The shipped executable's signature, checked inside the Wine prefix the way the installer checks a
downloaded package (signer_check: WinVerifyTrust, then the signer's name). Under Wine a missing
signature and another signer can be told apart from a good one; an untrusted root cannot."""

import os
import subprocess
import tempfile
import unittest

import corvane_e2e

EXE = os.environ["CORVANE_SHIPPED_EXE"]
SIGNER_CHECK = os.environ["CORVANE_SIGNER_CHECK"]
PUBLISHER = os.environ["CORVANE_PUBLISHER"]


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def signer_check(path, publisher):
    """(exit code, output) of signer_check under Wine."""
    corvane_e2e.ensure_wineserver()
    # Output through a file: a Wine process may keep a pipe open long after it has ended.
    with tempfile.TemporaryFile() as out:
        code = subprocess.run([corvane_e2e.WINE_RUN, SIGNER_CHECK, windows_path(path), publisher],
                              stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                              env=corvane_e2e.wine_env(), timeout=120).returncode
        out.seek(0)
        return code, out.read().decode("utf-8", "replace").strip()


class ShippedSignatureTest(unittest.TestCase):
    def test_signed_by_the_publisher(self):
        code, output = signer_check(EXE, PUBLISHER)
        self.assertEqual((0, "signed by " + PUBLISHER), (code, output))

    def test_refused_without_the_signature_or_for_another_publisher(self):
        # Proves that the check above can fail: the same file without its signature, and the same
        # signature held against another name.
        with tempfile.TemporaryDirectory(dir=corvane_e2e.BUILD_DIR) as folder:
            unsigned = os.path.join(folder, "unsigned.exe")
            subprocess.run(["osslsigncode", "remove-signature", "-in", EXE, "-out", unsigned],
                           check=True, capture_output=True)
            for name, path, publisher in (
                ("signature removed", unsigned, PUBLISHER),
                ("another publisher", EXE, "Northwind Traders Test"),
            ):
                with self.subTest(name):
                    code, output = signer_check(path, publisher)
                    self.assertEqual(1, code, output)
                    self.assertTrue(output.startswith("Verify package:"), output)


if __name__ == "__main__":
    unittest.main()
