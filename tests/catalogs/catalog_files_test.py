"""The catalogs as files: one per language of the program, each with exactly the English catalog's ids,
each text keeping its English text's placeholders, line breaks, no-break spaces, ellipses and access
key, each file UTF-8 with byte-order mark and CR LF line ends; every id the program looks up, in its
code or in the control texts of its dialog templates, present in every catalog; and an access key in
the text of every control of the templates that a person reaches by one. Reads files only (no Wine)."""

import collections
import glob
import os
import re
import unittest

from catalog_text import read_catalog, read_file

SOURCE_DIR = os.environ["CORVANE_SOURCE_DIR"]
CATALOG_DIR = os.path.join(SOURCE_DIR, "resources", "catalogs")
# The program's language codes, as the build reads them from the program's table.
LANGUAGES = os.environ["CORVANE_ACCEPTED_LANGUAGES"].split(",")
# The program's own code; tests and tools are not part of it.
PROGRAM_DIRS = ["app", "lib", "download", "install", "wizard", "platform"]

BOM = b"\xef\xbb\xbf"
NO_BREAK_SPACE = "\u00a0"
ELLIPSIS = "\u2026"
PLACEHOLDER = re.compile(r"\{[A-Z_]+\}")
# Unit symbols that many languages write as English does ("KB/s"): no sign of a missed translation.
UNIT_SYMBOL = re.compile(r"\b[KMG]B/s\b")


# --- Ids in the program's code -----------------------------------------------------------------------

# Functions whose argument is a catalog id. A helper that translates its argument itself belongs here.
TRANSLATING_FUNCTIONS = ("Translate", "HasTranslation")
WIDE_LITERALS = r'((?:L"(?:[^"\\\n]|\\.)*"\s*)+)'
LOOKUP_OF_LITERAL = re.compile(r"\b(?:%s)\s*\(\s*%s\)" % ("|".join(TRANSLATING_FUNCTIONS), WIDE_LITERALS))
LOOKUP_OF_NAME = re.compile(r"\b(?:%s)\s*\(\s*([A-Za-z_]\w*)\s*\)" % "|".join(TRANSLATING_FUNCTIONS))
# Ids written in upper case with underscores ("MI_INTERRUPT_TITLE") are catalog ids wherever they
# stand: tables of them (the error page's kinds) are translated by whoever receives them.
UPPER_CASE_ID = re.compile(r'L"([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)"')


def decode_cpp_literals(literals):
    """The text of adjacent wide string literals, with C++ escapes resolved."""
    text = "".join(re.findall(r'L"((?:[^"\\\n]|\\.)*)"', literals))
    simple = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "0": "\0", "a": "\a"}

    def escape(match):
        body = match.group(1)
        if body[0] in "uU":
            return chr(int(body[1:], 16))
        if body[0] == "x":
            return chr(int(body[1:], 16))
        return simple[body]

    return re.sub(r"\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|x[0-9A-Fa-f]+|.)", escape, text)


def ids_in_code(source):
    """The catalog ids one C++ source looks up."""
    source = re.sub(r"//[^\n]*", "", source)
    ids = {decode_cpp_literals(m.group(1)) for m in LOOKUP_OF_LITERAL.finditer(source)}
    for match in LOOKUP_OF_NAME.finditer(source):
        definition = re.search(r"\b%s\s*(?:\[\s*\])?\s*(?:=\s*|\{\s*)%s" % (match.group(1), WIDE_LITERALS), source)
        if definition:  # otherwise a parameter, looked up on behalf of a caller
            ids.add(decode_cpp_literals(definition.group(1)))
    ids.update(UPPER_CASE_ID.findall(source))
    return ids


def program_sources():
    for folder in PROGRAM_DIRS:
        for path in glob.glob(os.path.join(SOURCE_DIR, folder, "**", "*"), recursive=True):
            if path.endswith((".cpp", ".h")):
                yield path


# --- Ids in dialog templates -------------------------------------------------------------------------

# Statements of a dialog template whose first string is the control's text.
CONTROL_STATEMENTS = ("LTEXT", "RTEXT", "CTEXT", "PUSHBUTTON", "DEFPUSHBUTTON", "PUSHBOX", "GROUPBOX",
                      "CHECKBOX", "AUTOCHECKBOX", "STATE3", "AUTO3STATE", "RADIOBUTTON", "AUTORADIOBUTTON",
                      "CONTROL", "CAPTION")
RC_STRING = r'"(?:[^"\\]|""|\\.)*"'


def decode_rc_string(literal):
    body = literal[1:-1].replace('""', '"')
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t", "r": "\r", "a": "\a"}.get(m.group(1), m.group(1)), body)


def ids_in_dialogs(script):
    """The non-empty control texts (and captions) of the dialog templates of one resource script."""
    script = re.sub(r"//[^\n]*", "", script)
    ids = set()
    dialog = re.compile(r"^\s*\w+\s+DIALOG(?:EX)?\b(.*?)^\s*(?:BEGIN|\{)(.*?)^\s*(?:END|\})", re.M | re.S)
    statement = re.compile(r"^\s*(%s)\s+(%s)" % ("|".join(CONTROL_STATEMENTS), RC_STRING), re.M)
    for header, body in dialog.findall(script):
        for _, literal in statement.findall(header + "\n" + body):
            text = decode_rc_string(literal)
            if text:
                ids.add(text)
    return ids


# Controls that a person reaches by an access key: buttons by their own, an edit box by the label
# written directly before it (the label's key moves the focus to the control after it).
BUTTON_STATEMENTS = ("PUSHBUTTON", "DEFPUSHBUTTON", "CHECKBOX", "AUTOCHECKBOX", "STATE3", "AUTO3STATE",
                     "RADIOBUTTON", "AUTORADIOBUTTON")
LABEL_STATEMENTS = ("LTEXT", "RTEXT", "CTEXT")


def keyed_ids_in_dialogs(script):
    """The control texts of the dialog templates of one resource script that need an access key."""
    script = re.sub(r"//[^\n]*", "", script)
    ids = set()
    dialog = re.compile(r"^\s*\w+\s+DIALOG(?:EX)?\b.*?^\s*(?:BEGIN|\{)(.*?)^\s*(?:END|\})", re.M | re.S)
    statement = re.compile(r"^\s*([A-Z0-9]+)\s+(.*?)(?=^\s*[A-Z0-9]+\s|\Z)", re.M | re.S)
    for body in dialog.findall(script):
        label = None
        for keyword, rest in statement.findall(body):
            text = re.match(RC_STRING, rest)
            text = decode_rc_string(text.group(0)) if text else ""
            is_edit = keyword == "EDITTEXT" or (keyword == "CONTROL" and re.search(r',\s*"Edit"\s*,', rest, re.I))
            if keyword in BUTTON_STATEMENTS and text:
                ids.add(text)
            elif is_edit and label:
                ids.add(label)
            label = text if keyword in LABEL_STATEMENTS and text else None
    return ids


def access_keys(text):
    """The characters a text marks as access keys: each one after a single ampersand (a doubled one
    stands for the ampersand itself)."""
    return [key for key in re.findall(r"&(.)", text.replace("&&", "")) if key]


def resource_scripts():
    return sorted(glob.glob(os.path.join(SOURCE_DIR, "resources", "**", "*.rc"), recursive=True) +
                  glob.glob(os.path.join(SOURCE_DIR, "resources", "**", "*.rc.in"), recursive=True))


class ExtractionTest(unittest.TestCase):
    """The id finders themselves, on small sources: what they must find and what they must leave."""

    def test_ids_in_code(self):
        cases = [
            ('x = Translate(L"Destination Folder");', {"Destination Folder"}),
            ('libi18nlite::Translate(L"Install {PRODUCT} to:")', {"Install {PRODUCT} to:"}),
            ('translator_.HasTranslation( L"Change..." )', {"Change..."}),
            ('Translate(L"Line\\n" L"two\\u00A0x")', {"Line\ntwo\u00a0x"}),
            ('constexpr wchar_t kCaptionId[] = L"{PRODUCT} Setup";\n f(Translate(kCaptionId));', {"{PRODUCT} Setup"}),
            ('std::wstring Translate(const std::wstring& id) { return Lookup(id); }\n g(Translate(id));', set()),
            ('{1, L"MI_DOWNLOAD_ERROR_TITLE", L"MI_DOWNLOAD_ERROR_DESCR"},',
             {"MI_DOWNLOAD_ERROR_TITLE", "MI_DOWNLOAD_ERROR_DESCR"}),
            ('Open(L"Software\\\\Corvane Solutions\\\\"); Value(L"FORCEREMOVE"); Step(L"Open package");', set()),
            ('// Translate(L"commented out")', set()),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(expected, ids_in_code(source))

    def test_ids_in_dialogs(self):
        script = '''#include <windows.h>
STRINGTABLE
BEGIN
    204 "Europe"
END
106 DIALOGEX 0, 0, 329, 191
STYLE DS_SETFONT | DS_FIXEDSYS | WS_CHILD | WS_DISABLED | WS_CAPTION
CAPTION ""
FONT 8, "MS Shell Dlg", 400, 0, 0x1
BEGIN
    LTEXT "Destination Folder", 1003, 13, 5, 271, 12
    LTEXT "Install {PRODUCT} to:",1009,17,50,183,8
    EDITTEXT 1012, 17, 82, 283, 13, ES_AUTOHSCROLL
    PUSHBUTTON "Change...", 1011, 17, 99, 50, 14
    RTEXT "", 1013, 214, 82, 95, 8
    CONTROL "MI_INTERRUPT_TITLE", 1004, "Static", SS_LEFT, 120, 16, 196, 32
    CONTROL "", 1015, "msctls_progress32", WS_BORDER, 17, 95, 292, 8
    LTEXT "Say ""hello""", -1, 1, 1, 1, 1
END
'''
        self.assertEqual({"Destination Folder", "Install {PRODUCT} to:", "Change...", "MI_INTERRUPT_TITLE",
                          'Say "hello"'}, ids_in_dialogs(script))


    def test_keyed_ids_in_dialogs(self):
        script = '''101 DIALOGEX 0, 0, 329, 191
BEGIN
    LTEXT "Title", 1003, 13, 5, 271, 12
    LTEXT "Install {PRODUCT} to:", 1009, 17, 50, 183, 8
    CONTROL "", 1012, "Edit", ES_LEFT | WS_BORDER, 17, 82, 283, 13
    PUSHBUTTON "Change...", 1011, 17, 99, 50, 14, WS_TABSTOP
    LTEXT "Name:", -1, 1, 1, 1, 1
    EDITTEXT 1020, 1, 1, 1, 1
    LTEXT "Not a label", -1, 1, 1, 1, 1
    CONTROL "", 1015, "msctls_progress32", WS_BORDER, 17, 95, 292, 8
    CONTROL "", 1016, "Edit", WS_BORDER, 1, 1, 1, 1
END
'''
        self.assertEqual({"Install {PRODUCT} to:", "Change...", "Name:"}, keyed_ids_in_dialogs(script))

    def test_access_keys(self):
        for text, keys in (("&Change\u2026", ["C"]), ("\u5909\u66f4(&C)\u2026", ["C"]), ("Save && &quit", ["q"]),
                           ("Fish && chips", []), ("&a &b", ["a", "b"]), ("trailing &", [])):
            with self.subTest(text=text):
                self.assertEqual(keys, access_keys(text))


class CatalogFilesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.paths = {language: os.path.join(CATALOG_DIR, language + ".xml") for language in LANGUAGES}
        cls.english = dict(read_catalog(cls.paths["en"]))

    def test_one_catalog_per_language_of_the_program(self):
        present = {os.path.splitext(os.path.basename(p))[0] for p in glob.glob(os.path.join(CATALOG_DIR, "*"))}
        self.assertEqual(set(LANGUAGES), present)

    def test_files_are_utf8_with_byte_order_mark_and_cr_lf(self):
        for language, path in self.paths.items():
            with self.subTest(language=language):
                data = read_file(path)
                self.assertTrue(data.startswith(BOM))
                self.assertFalse(data[3:].startswith(BOM), "a second byte-order mark")
                data.decode("utf-8")  # raises on anything that is not UTF-8
                self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), "a line end that is not CR LF")
                self.assertEqual(data.count(b"\r"), data.count(b"\r\n"), "a lone CR")

    def test_every_catalog_has_exactly_the_english_ids_once_each(self):
        for language, path in self.paths.items():
            with self.subTest(language=language):
                ids = [message_id for message_id, _ in read_catalog(path)]
                duplicates = [i for i, n in collections.Counter(ids).items() if n > 1]
                self.assertEqual([], duplicates, "an id given twice (only the first would count)")
                self.assertEqual(set(), set(self.english) - set(ids), "ids missing")
                self.assertEqual(set(), set(ids) - set(self.english), "ids the English catalog lacks")

    def test_translations_keep_placeholders_line_breaks_spaces_and_ellipses(self):
        for language, path in self.paths.items():
            for message_id, text in read_catalog(path):
                english = self.english[message_id]
                with self.subTest(language=language, id=message_id):
                    self.assertEqual(sorted(PLACEHOLDER.findall(english)), sorted(PLACEHOLDER.findall(text)))
                    self.assertEqual(english.count("\n"), text.count("\n"), "line breaks")
                    self.assertEqual(english.count(ELLIPSIS), text.count(ELLIPSIS), "ellipsis characters")
                    if "..." not in english:
                        self.assertNotIn("...", text, "three full stops for an ellipsis")
                    # A no-break space that keeps a placeholder to its word stays; translations may add more.
                    for glued in re.findall(r"\u00a0\{[A-Z_]+\}|\{[A-Z_]+\}\u00a0", english):
                        self.assertIn(glued, text)
                    self.assertGreaterEqual(text.count(NO_BREAK_SPACE), english.count(NO_BREAK_SPACE))
                    self.assertEqual(text.strip(), text, "white space around the text")
                    self.assertTrue(text, "empty text")
                    words = UNIT_SYMBOL.sub("", PLACEHOLDER.sub("", english))
                    if language != "en" and re.search(r"[A-Za-z]{2}", words):
                        self.assertNotEqual(english, text, "not translated")

    def test_every_id_the_program_looks_up_in_its_code_is_in_every_catalog(self):
        found = {}
        for path in program_sources():
            for message_id in ids_in_code(read_file(path, "utf-8")):
                found.setdefault(message_id, os.path.relpath(path, SOURCE_DIR))
        self.check_present(found)

    def test_every_control_text_of_the_dialog_templates_is_in_every_catalog(self):
        found = {}
        for path in resource_scripts():
            for message_id in ids_in_dialogs(read_file(path, "utf-8-sig")):
                found.setdefault(message_id, os.path.relpath(path, SOURCE_DIR))
        self.check_present(found)

    def test_every_control_reached_by_an_access_key_has_exactly_one_in_every_catalog(self):
        keyed = set()
        for path in resource_scripts():
            keyed |= keyed_ids_in_dialogs(read_file(path, "utf-8-sig"))
        self.assertTrue(keyed, "no control of the templates takes an access key")
        for language, path in self.paths.items():
            for message_id, text in read_catalog(path):
                with self.subTest(language=language, id=message_id):
                    keys = access_keys(text)
                    if message_id in keyed:
                        self.assertEqual(1, len(keys), "access keys in %r" % text)
                        self.assertTrue(keys[0].isalnum(), "access key %r" % keys[0])
                    else:
                        self.assertEqual([], keys, "an access key in a text that takes none: %r" % text)

    def check_present(self, found):
        for language, path in self.paths.items():
            ids = {message_id for message_id, _ in read_catalog(path)}
            with self.subTest(language=language):
                missing = {i: where for i, where in found.items() if i not in ids}
                self.assertEqual({}, missing)


if __name__ == "__main__":
    unittest.main()
