"""scripts/build-config over a sample of configurations: every language once, every region once, a
product that needs PowerPoint and one that does not, with a 64-bit package. The program's code is the
same in every configuration, so the sample builds only each configuration's resources (for both
processors) and checks what they carry. The script and the top-level configuration refuse, in the
program's words, what the program would refuse."""

import os
import shutil
import struct
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.environ["CORVANE_SOURCE_DIR"]
OUT = os.environ["CORVANE_CONFIG_OUT"]
SCRIPT = os.path.join(SOURCE_DIR, "scripts", "build-config")
CATALOG_DIR = os.path.join(SOURCE_DIR, "resources", "catalogs")

SAMPLE = [
    ("Europe", "en", "narration_kit"),
    ("Global", "ru", "motion_studio"),
    ("Russia", "fr", "narration_kit"),
    ("Europe", "de", "motion_studio"),
    ("Global", "es", "narration_kit"),
    ("Russia", "zhcn", "motion_studio"),
    ("Europe", "zhtw", "narration_kit"),
    ("Global", "jp", "motion_studio"),
    ("Russia", "pt", "narration_kit"),
]

RT_STRING, RT_RCDATA = 6, 10


def read_resources(res):
    """The resources of a .res file: {(type, name): data} for numbered types and names."""
    resources, at = {}, 0
    while at + 8 <= len(res):
        data_size, header_size = struct.unpack_from("<II", res, at)
        header = res[at + 8:at + header_size]
        fields, pos = [], 0
        for _ in range(2):  # type, then name: 0xFFFF and a number, or a zero-terminated UTF-16 string
            if header[pos:pos + 2] == b"\xff\xff":
                fields.append(struct.unpack_from("<H", header, pos + 2)[0])
                pos += 4
            else:
                end = pos
                while header[end:end + 2] != b"\0\0":
                    end += 2
                fields.append(header[pos:end].decode("utf-16-le"))
                pos = end + 2
        start = at + header_size
        resources[tuple(fields)] = res[start:start + data_size]
        at = (start + data_size + 3) & ~3
    return resources


def string_table_entry(resources, string_id):
    block = resources[(RT_STRING, string_id // 16 + 1)]
    at = 0
    for index in range(16):
        (length,) = struct.unpack_from("<H", block, at)
        text = block[at + 2:at + 2 + 2 * length].decode("utf-16-le")
        if index == string_id % 16:
            return text
        at += 2 + 2 * length


def build_config(*args):
    return subprocess.run([SCRIPT, *args], capture_output=True, text=True, timeout=1100)


class BuildConfigurationsTest(unittest.TestCase):
    def test_sample_configurations_carry_their_settings_and_their_languages_catalog(self):
        result = build_config("--resources-only", "--out", OUT, *["/".join(c) for c in SAMPLE])
        self.assertEqual(0, result.returncode, result.stderr)
        listings = sorted(f for f in os.listdir(OUT) if f.startswith("configurations-"))
        self.assertEqual(["configurations-i686.tsv", "configurations-x86_64.tsv"], listings)
        for listing in listings:
            processor = listing[len("configurations-"):-len(".tsv")]
            with open(os.path.join(OUT, listing), encoding="utf-8") as f:
                lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
            self.assertEqual(["/".join(c) for c in SAMPLE], [line[0] for line in lines])
            for (region, language, product), (_, program, resource_object) in zip(SAMPLE, lines):
                with self.subTest(processor=processor, configuration=(region, language, product)):
                    self.assertEqual(os.path.join(OUT, "%s-%s-%s" % (region, language, product), processor,
                                                  "CorvaneSetup.exe"), program)
                    resources = self.resources_of(processor, resource_object)
                    self.assertEqual([region, language, product],
                                     [string_table_entry(resources, i) for i in (204, 205, 206)])
                    with open(os.path.join(CATALOG_DIR, language + ".xml"), "rb") as f:
                        self.assertEqual(f.read(), resources[(RT_RCDATA, 203)])

    def resources_of(self, processor, resource_object):
        with tempfile.TemporaryDirectory() as scratch:
            res = os.path.join(scratch, "resources.res")
            subprocess.run(["%s-w64-mingw32-windres" % processor, "-J", "coff", "-i", resource_object, "-O", "res",
                            "-o", res], check=True, timeout=60)
            with open(res, "rb") as f:
                return read_resources(f.read())

    def test_the_script_refuses_in_the_programs_words_before_building(self):
        out = tempfile.mkdtemp()
        try:
            cases = [
                (["-r", "europe"], 'region "europe": ' + os.environ["CORVANE_REGION_REFUSAL"]),
                (["-l", "EN"], 'language "EN": ' + os.environ["CORVANE_LANGUAGE_REFUSAL"]),
                (["-p", "corvane-nothing"], 'product id "corvane-nothing": ' + os.environ["CORVANE_PRODUCT_REFUSAL"]),
                (["Global/en/presenter", "Europe/zhcn/nope"], 'product id "nope": ' + os.environ["CORVANE_PRODUCT_REFUSAL"]),
                (["--publisher", ""], "publisher: empty"),
            ]
            for args, words in cases:
                with self.subTest(args=args):
                    result = build_config("--out", out, *args)
                    self.assertEqual(1, result.returncode)
                    self.assertIn(words, result.stderr)
            self.assertEqual([], os.listdir(out), "something was built")
        finally:
            shutil.rmtree(out)

    def test_a_language_without_catalog_is_refused(self):
        with tempfile.TemporaryDirectory() as catalogs:
            shutil.copy(os.path.join(CATALOG_DIR, "en.xml"), catalogs)
            result = subprocess.run(["cmake", "-DCORVANE_CATALOG_DIR=" + catalogs, "-DCORVANE_PATTERNS=Europe/en,de/studio",
                                     "-P", os.path.join(SOURCE_DIR, "cmake", "Configurations.cmake")],
                                    capture_output=True, text=True, timeout=60)
            self.assertNotEqual(0, result.returncode)
            self.assertIn('Europe/de/studio: language "de": no catalog for this language', result.stderr)
            self.assertNotIn("Europe/en/studio", result.stderr)

    def test_only_the_table_files_are_read_and_a_line_out_of_shape_stops_the_check(self):
        tables = ["cmake/Configurations.cmake", "lib/i18n/language_region.def", "lib/productconfig/product_ids.def"]

        def check(tree):
            return subprocess.run(["cmake", "-DCORVANE_CATALOG_DIR=" + CATALOG_DIR,
                                   "-DCORVANE_PATTERNS=all/all/presenter;Europe/en/all",
                                   "-P", os.path.join(tree, "cmake", "Configurations.cmake")],
                                  capture_output=True, text=True, timeout=60)

        everything = check(SOURCE_DIR)
        self.assertEqual(0, everything.returncode, everything.stderr)
        with tempfile.TemporaryDirectory() as tree:
            for table in tables:
                os.makedirs(os.path.dirname(os.path.join(tree, table)), exist_ok=True)
                shutil.copy(os.path.join(SOURCE_DIR, table), os.path.join(tree, table))
            self.assertEqual(everything.stdout, check(tree).stdout, "a tree without the program's C++ sources")

            regions = os.path.join(tree, "lib", "i18n", "language_region.def")
            with open(regions, encoding="utf-8") as f:
                text = f.read()
            self.assertIn('CORVANE_REGION(Europe, "Europe")\n', text)
            with open(regions, "w", encoding="utf-8") as f:
                f.write(text.replace('CORVANE_REGION(Europe, "Europe")\n', 'CORVANE_REGION(Europe,\n    "Europe")\n'))
            broken = check(tree)
            self.assertNotEqual(0, broken.returncode)
            self.assertIn("language_region.def: cannot read the line", " ".join(broken.stderr.split()))
            self.assertIn('"CORVANE_REGION(Europe,"', broken.stderr)

    def test_the_top_level_configuration_refuses_too(self):
        with tempfile.TemporaryDirectory() as tree:
            result = subprocess.run(["cmake", "-S", SOURCE_DIR, "-B", tree, "-DCORVANE_REGION=Russia",
                                     "-DCORVANE_LANGUAGE=ru", "-DCORVANE_PRODUCT_ID=motion"],
                                    capture_output=True, text=True, timeout=120)
            self.assertNotEqual(0, result.returncode)
            self.assertIn('product id "motion": ' + os.environ["CORVANE_PRODUCT_REFUSAL"], result.stderr)


if __name__ == "__main__":
    unittest.main()
