"""The program's folders depend on each other in one direction only: app -> wizard -> download,
install -> lib -> platform. Reads the sources' #include lines; needs neither a build nor Wine."""

import os
import re
import unittest

SOURCE_DIR = os.environ.get("CORVANE_SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))
PRODUCT_FOLDERS = ("app", "wizard", "download", "install", "lib", "platform")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def folder_of(path):
    """The component a source path belongs to: its top folder, or lib/<library>."""
    parts = path.replace("\\", "/").split("/")
    return "/".join(parts[:2]) if parts[0] == "lib" else parts[0]


def include_graph():
    """{folder: {included folder: [(including file, included file), ...]}} of the product's sources."""
    graph = {}
    for top in PRODUCT_FOLDERS:
        for directory, _, files in os.walk(os.path.join(SOURCE_DIR, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(directory, name)
                source = os.path.relpath(path, SOURCE_DIR).replace(os.sep, "/")
                with open(path, encoding="utf-8-sig") as file:
                    text = file.read()
                for included in INCLUDE.findall(text):
                    if included.split("/")[0] not in PRODUCT_FOLDERS:
                        continue
                    edges = graph.setdefault(folder_of(source), {})
                    edges.setdefault(folder_of(included), []).append((source, included))
    return graph


def includes(graph, source_folders, target_folders):
    """Every (file, included file) by which one of `source_folders` includes one of `target_folders`."""
    found = []
    for source in source_folders:
        for target, places in graph.get(source, {}).items():
            if target != source and target in target_folders:
                found += places
    return found


def cycles(graph):
    """Pairs of folders that reach each other through includes."""
    def reachable(start):
        seen, todo = set(), [start]
        while todo:
            for target in graph.get(todo.pop(), {}):
                if target not in seen:
                    seen.add(target)
                    todo.append(target)
        return seen
    reach = {folder: reachable(folder) for folder in graph}
    return sorted((a, b) for a in reach for b in reach[a] if a < b and a in reach.get(b, ()))


class IncludeGraphTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.graph = include_graph()
        lower = set(cls.graph) | {t for edges in cls.graph.values() for t in edges}
        cls.libraries = sorted(folder for folder in lower if folder.startswith("lib/"))

    def test_the_sources_were_found(self):
        for folder in ("app", "download", "install", "lib/cpsutils", "lib/i18n", "lib/productconfig", "lib/tasks",
                       "platform", "wizard"):
            self.assertIn(folder, self.graph, folder)

    def test_download_and_installation_do_not_use_each_other(self):
        self.assertEqual([], includes(self.graph, ["install"], ["download"]))
        self.assertEqual([], includes(self.graph, ["download"], ["install"]))

    def test_texts_do_not_use_the_product_configuration(self):
        self.assertEqual([], includes(self.graph, ["lib/i18n"], ["lib/productconfig"]))

    def test_nothing_below_uses_the_wizard_or_the_entry_point(self):
        below_wizard = ["download", "install", "platform"] + self.libraries
        self.assertEqual([], includes(self.graph, below_wizard, ["wizard", "app"]))
        self.assertEqual([], includes(self.graph, ["wizard"], ["app"]))

    def test_platform_uses_nothing_of_ours(self):
        others = (set(PRODUCT_FOLDERS) | set(self.libraries)) - {"platform", "lib"}
        self.assertEqual([], includes(self.graph, ["platform"], others))

    def test_no_two_folders_include_each_other(self):
        self.assertEqual([], cycles(self.graph))


if __name__ == "__main__":
    unittest.main()
