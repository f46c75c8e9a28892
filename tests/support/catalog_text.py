"""Reading a catalog file as the program's reader does: the messages in document order, each id and
text with the reader's backslash escapes resolved."""

import xml.etree.ElementTree as ElementTree


def unescape_catalog_text(text):
    """The catalog reader's backslash escapes: \\n \\r \\t \\" \\' \\\\; any other escaped character is
    dropped with its backslash, and so is a final lone backslash."""
    escapes = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "'": "'", "\\": "\\"}
    out, i = [], 0
    while i < len(text):
        if text[i] != "\\":
            out.append(text[i])
        elif i + 1 < len(text):
            i += 1
            out.append(escapes.get(text[i], ""))
        i += 1
    return "".join(out)


def read_file(path, encoding=None):
    """The file's bytes, or its text in `encoding`."""
    with open(path, "rb") as f:
        data = f.read()
    return data if encoding is None else data.decode(encoding)


def read_catalog(path):
    """The (id, text) pairs of a catalog file in document order, escapes resolved."""
    root = ElementTree.parse(path).getroot()
    messages = root.find("messages")
    return [(unescape_catalog_text(m.get("id")), unescape_catalog_text(m.text or ""))
            for m in messages.findall("message")]
