"""Two clean builds of the same sources in different folders give the same shipped executable, byte
for byte. The first builds from the source folder, the second from a copy of it at another path
(so that neither the source nor the build folder may leave a trace); both only the program, unsigned,
with the settings of this build. This build's own executable, signed, must then be the same with its
signature set aside (scripts/unsigned-sha256), as a release and its rebuild are compared. Takes a few
minutes; needs no Wine."""

import hashlib
import os
import shutil
import subprocess
import sys
import unittest

SOURCE_DIR = os.environ["CORVANE_SOURCE_DIR"]
BUILD_DIR = os.environ["CORVANE_BUILD_DIR"]
TOOLCHAIN = os.environ["CORVANE_TOOLCHAIN_FILE"]
# The arguments: -D options that give the builds this build's configuration.
SETTINGS = sys.argv[1:]
WORK = os.path.join(BUILD_DIR, "reproducibility")
EXE = os.path.join("app", "CorvaneSetup.exe")


def copy_sources(destination):
    """The source tree without version control and without build folders (those with a cache)."""
    def ignore(folder, names):
        if "CMakeCache.txt" in names:
            return names
        return [name for name in names if name == ".git"]
    shutil.copytree(SOURCE_DIR, destination, ignore=ignore, symlinks=True)


def build(source, folder):
    # Unsigned: no publisher's certificate from the environment either.
    env = {k: v for k, v in os.environ.items() if not k.startswith("CORVANE_SIGN_")}
    toolchain = os.path.join(source, os.path.relpath(TOOLCHAIN, SOURCE_DIR))
    subprocess.run(["cmake", "-S", source, "-B", folder, "-G", "Ninja", "-DCMAKE_TOOLCHAIN_FILE=" + toolchain,
                    "-DCORVANE_TEST_SIGNING=OFF", *SETTINGS],
                   check=True, env=env, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", folder, "--target", "CorvaneSetup", "-j", "2"],
                   check=True, env=env, stdout=subprocess.DEVNULL)


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def unsigned_sha256(path):
    output = subprocess.run([os.path.join(SOURCE_DIR, "scripts", "unsigned-sha256"), path],
                            check=True, capture_output=True, text=True).stdout
    return output.split()[0]


class ReproducibleBuildTest(unittest.TestCase):
    def test_two_clean_builds_give_the_same_executable(self):
        shutil.rmtree(WORK, ignore_errors=True)
        first = os.path.join(WORK, "one")
        second_source = os.path.join(WORK, "second-checkout", "source")
        second = os.path.join(WORK, "second-checkout", "build-elsewhere")
        copy_sources(second_source)
        build(SOURCE_DIR, first)
        build(second_source, second)

        sums = {}
        for name in (EXE, EXE + ".debug"):
            sums[name] = (sha256(os.path.join(first, name)), sha256(os.path.join(second, name)))
            print(f"{name}: {sums[name][0]}  {sums[name][1]}")
        # The executable names the debug file's CRC, so the debug file must match too; comparing it
        # on its own says which of the two went wrong.
        self.assertEqual(sums[EXE + ".debug"][0], sums[EXE + ".debug"][1], "debug files differ (kept in " + WORK + ")")
        self.assertEqual(sums[EXE][0], sums[EXE][1], "executables differ (kept in " + WORK + ")")

        digests = [unsigned_sha256(os.path.join(folder, EXE)) for folder in (first, BUILD_DIR)]
        self.assertEqual(digests[0], digests[1], "this build's executable differs from its clean rebuild, "
                         "signature aside (kept in " + WORK + ")")
        shutil.rmtree(WORK)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
