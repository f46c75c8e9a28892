"""The executable as it ships: within its size limit, stripped, its debug information in the file
beside it and reachable from it, and signed as the build says. Reads files only (binutils,
osslsigncode, pefile); needs no Wine."""

import os
import re
import subprocess
import unittest

from pe_image import coff_symbol_count

EXE = os.environ["CORVANE_EXE"]
DEBUG_FILE = EXE + ".debug"
BINUTILS = os.environ["CORVANE_BINUTILS_PREFIX"]  # e.g. i686-w64-mingw32-
SIGNING = os.environ["CORVANE_SIGNING"]  # release, test or none
PUBLISHER = os.environ["CORVANE_PUBLISHER"]
SIGNING_ROOT = os.environ.get("CORVANE_SIGNING_ROOT", "")  # the test authority's root, PEM

# The download a user waits for before anything happens, signed, the two wizard pictures (PNG, 24 KB)
# and the icon included.
SIZE_LIMIT = 480 * 1024


def tool(name, *args, check=True):
    result = subprocess.run([BINUTILS + name, *args], capture_output=True, text=True)
    if check and result.returncode != 0:
        raise AssertionError(f"{name} {' '.join(args)} failed: {result.stderr}")
    return result


def section_names(path):
    text = tool("objdump", "-h", path).stdout
    return re.findall(r"^\s*\d+\s+(\S+)\s+[0-9a-f]+\s", text, re.MULTILINE)


class SizeTest(unittest.TestCase):
    def test_within_the_limit(self):
        size = os.path.getsize(EXE)
        print(f"{os.path.basename(EXE)}: {size} bytes, {SIZE_LIMIT - size} below the limit of {SIZE_LIMIT}")
        self.assertLessEqual(size, SIZE_LIMIT)


class DebugInformationTest(unittest.TestCase):
    def test_executable_is_stripped(self):
        debug_sections = [name for name in section_names(EXE) if name.startswith(".debug")]
        self.assertEqual([], debug_sections)
        self.assertEqual(0, coff_symbol_count(EXE))

    def test_debug_file_resolves_an_address_of_the_executable(self):
        # What crash analysis does: an address in the shipped executable, resolved through its
        # .gnu_debuglink (binutils checks the CRC it holds) to a function, file and line.
        symbols = tool("nm", DEBUG_FILE).stdout
        match = re.search(r"^([0-9a-f]+) T _?wWinMain(@16)?$", symbols, re.MULTILINE)
        self.assertIsNotNone(match, "wWinMain is not among the debug file's symbols")
        lines = tool("addr2line", "-f", "-e", EXE, "0x" + match.group(1)).stdout.splitlines()
        self.assertRegex(lines[0], r"^wWinMain(@16)?$")
        self.assertRegex(lines[1], r"^\./app/main\.cpp:\d+$")


class SignatureTest(unittest.TestCase):
    def verify(self):
        args = ["osslsigncode", "verify", "-in", EXE]
        if SIGNING_ROOT:
            args += ["-CAfile", SIGNING_ROOT]
        return subprocess.run(args, capture_output=True, text=True)

    def test_signed_as_configured(self):
        result = self.verify()
        if SIGNING == "none":
            self.assertNotEqual(0, result.returncode, "an unsigned build's executable carries a signature")
            return
        output = result.stdout + result.stderr
        self.assertEqual(0, result.returncode, output)
        self.assertIn("Signature verification: ok", output)
        self.assertRegex(output, r"Message digest algorithm\s*: SHA256")
        signer = re.search(r"Signer #0:\s+Subject: (.*)", output)
        self.assertIsNotNone(signer, output)
        self.assertTrue(signer.group(1).endswith("/CN=" + PUBLISHER), signer.group(1))
        self.assertIn("Text description: " + PUBLISHER, output)


if __name__ == "__main__":
    unittest.main()
