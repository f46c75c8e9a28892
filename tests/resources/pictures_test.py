"""The wizard's pictures and icon: the committed files are what the drawing script makes, in the formats
and sizes the wizard loads, white where the page texts lie over them, and the program carries them as
raw data 201 and 202 and icon group 101. Reads files only; needs no Wine."""

import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

import pe_image

SOURCE = os.environ["CORVANE_SOURCE_DIR"]
EXE = os.environ["CORVANE_EXE"]
ART = os.path.join(SOURCE, "resources", "art")
FILES = ("watermark.png", "banner.png", "corvane.ico")

WHITE = (255, 255, 255)
# A page is 329 x 191 dialog units; its pictures are 493 pixels wide and the page area 312 pixels tall.
PX_X = 493 / 329
PX_Y = 312 / 191


def read(name):
    with open(os.path.join(ART, name), "rb") as f:
        return f.read()


def png_pixels(data):
    """(width, height, rows of pixel tuples: RGBA, or RGB for an opaque picture) of an 8-bit RGBA or RGB
    PNG, after checking its chunks."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "PNG signature"
    pos, chunks = 8, {}
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack_from(">I", data, pos + 8 + length)
        assert crc == zlib.crc32(kind + body), kind
        chunks[kind] = chunks.get(kind, b"") + body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour, interlace)
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
            else:
                assert kind == 0, f"filter {kind}"
        rows.append([tuple(line[i:i + channels]) for i in range(0, stride, channels)])
        previous = line
    return width, height, rows


def dib_icon_pixels(data):
    """(width, height, rows of RGBA tuples) of a 32-bit icon image (header, colours, AND mask), after
    checking that the AND mask marks exactly the fully transparent pixels."""
    size, width, height2, planes, bpp, compression = struct.unpack_from("<IiiHHI", data, 0)
    assert size == 40 and height2 == 2 * width and (planes, bpp, compression) == (1, 32, 0), \
        (size, width, height2, planes, bpp, compression)
    height = width
    mask_stride = ((width + 31) // 32) * 4
    assert len(data) == 40 + width * height * 4 + mask_stride * height, "image size"
    rows = []
    for y in range(height):
        start = 40 + (height - 1 - y) * width * 4
        mask_row = 40 + width * height * 4 + (height - 1 - y) * mask_stride
        row = []
        for x in range(width):
            b, g, r, a = data[start + 4 * x:start + 4 * x + 4]
            transparent = bool(data[mask_row + (x >> 3)] & (0x80 >> (x & 7)))
            assert transparent == (a == 0), f"AND mask at {x},{y}"
            row.append((r, g, b, a))
        rows.append(row)
    return width, height, rows


def ico_images(data):
    """[(directory width, directory height, bit count, image bytes)] of an .ico file."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert (reserved, kind) == (0, 1), (reserved, kind)
    images, spans = [], []
    for i in range(count):
        w, h, colours, _, planes, bpp, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        assert offset >= 6 + 16 * count and offset + size <= len(data), f"entry {i} outside the file"
        spans.append((offset, offset + size))
        images.append((w or 256, h or 256, bpp, data[offset:offset + size]))
    spans.sort()
    assert all(a[1] <= b[0] for a, b in zip(spans, spans[1:])), "images overlap"
    return images


def icon_pixels(image):
    return png_pixels(image) if image.startswith(b"\x89PNG") else dib_icon_pixels(image)


def draw_into(folder):
    subprocess.run([sys.executable, "-B", os.path.join(ART, "make_art.py"), "--out", folder], check=True)


class CommittedPictures(unittest.TestCase):
    def test_pictures_are_opaque_rgb_png_files_of_the_design_sizes(self):
        for name, size in (("watermark.png", (493, 312)), ("banner.png", (493, 58))):
            with self.subTest(name):
                width, height, rows = png_pixels(read(name))
                self.assertEqual(size, (width, height))
                self.assertEqual(3, len(rows[0][0]), "RGB without alpha")

    def test_page_texts_lie_on_white(self):
        # (picture, the dialog-unit rectangles of the texts over it: left, top, right, bottom)
        cases = (
            ("watermark.png", [(120, 16, 316, 48), (120, 65, 315, 113)]),  # exterior title, description
            ("banner.png", [(13, 5, 284, 17), (22, 19, 288, 31)]),          # interior title, subtitle
        )
        for name, rects in cases:
            _, height, rows = png_pixels(read(name))
            for left, top, right, bottom in rects:
                with self.subTest(name, rect=(left, top, right, bottom)):
                    x0, x1 = int(left * PX_X), min(493, int(right * PX_X) + 1)
                    y0, y1 = int(top * PX_Y), min(height, int(bottom * PX_Y) + 1)
                    spots = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if rows[y][x] != WHITE]
                    self.assertEqual([], spots[:10], f"{len(spots)} pixels are not white")

    def test_brand_on_the_watermark_left_and_the_banner_right(self):
        _, height, rows = png_pixels(read("watermark.png"))
        panel = [rows[y][x] for y in range(height) for x in range(160)]
        self.assertGreater(sum(p != WHITE for p in panel), 0.9 * len(panel), "the left part is a coloured panel")
        # The logo, drawn in white, sits in the panel's upper part: this also shows the rows are not upside down.
        light = [y for y in range(height) for x in range(160) if min(rows[y][x]) > 230]
        self.assertTrue(light, "no logo in the panel")
        self.assertLess(max(light), height // 3)

        _, height, rows = png_pixels(read("banner.png"))
        coloured = [x for y in range(height) for x in range(493) if rows[y][x] != WHITE]
        self.assertTrue(coloured, "the banner shows no mark")
        self.assertGreater(min(coloured), 0.75 * 493, "the mark is on the right")

    def test_icon_holds_every_size_with_transparent_corners_and_the_light_side_up(self):
        images = ico_images(read("corvane.ico"))
        self.assertEqual([16, 24, 32, 48, 256], sorted(w for w, _, _, _ in images))
        for w, h, bpp, image in images:
            with self.subTest(size=w):
                self.assertEqual((w, 32), (h, bpp))
                width, height, rows = icon_pixels(image)
                self.assertEqual((w, w), (width, height))
                if w == 256:
                    self.assertTrue(image.startswith(b"\x89PNG"), "256 pixels as PNG")
                corners = [rows[0][0], rows[0][-1], rows[-1][0], rows[-1][-1]]
                self.assertEqual([0, 0, 0, 0], [p[3] for p in corners])
                middle = w // 2
                self.assertEqual(255, rows[middle][middle][3], "opaque inside")
                top, bottom = rows[1][middle], rows[-2][middle]
                self.assertGreater(sum(top[:3]), sum(bottom[:3]), "the tile is lighter at the top")
                self.assertTrue(any(p[0] > 200 and p[2] < 140 and p[3] == 255 for row in rows for p in row),
                                "the amber dot")

    def test_script_draws_the_committed_files(self):
        with tempfile.TemporaryDirectory() as folder:
            draw_into(folder)
            for name in FILES:
                with open(os.path.join(folder, name), "rb") as f:
                    drawn, committed = f.read(), read(name)
                with self.subTest(name):
                    # PNG images are compared by their pixels: another zlib may pack them differently.
                    if name.endswith(".png"):
                        self.assertTrue(png_pixels(drawn) == png_pixels(committed),
                                        f"{name} differs from what make_art.py draws")
                        continue
                    a, b = ico_images(drawn), ico_images(committed)
                    self.assertEqual([i[:3] for i in a], [i[:3] for i in b])
                    for (_, _, _, x), (_, _, _, y) in zip(a, b):
                        self.assertTrue(icon_pixels(x) == icon_pixels(y) if x.startswith(b"\x89PNG") else x == y,
                                        f"{name} differs from what make_art.py draws")


class BuiltProgram(unittest.TestCase):
    RT_ICON, RT_RCDATA, RT_GROUP_ICON = 3, 10, 14

    def test_program_carries_the_pictures_and_the_icon(self):
        resources = pe_image.resources(EXE)
        self.assertIn((self.RT_RCDATA, 203), resources, "the resource table was not read")
        self.assertTrue(resources.get((self.RT_RCDATA, 201)) == read("watermark.png"), "raw data 201")
        self.assertTrue(resources.get((self.RT_RCDATA, 202)) == read("banner.png"), "raw data 202")

        group = resources.get((self.RT_GROUP_ICON, 101))
        self.assertIsNotNone(group, "icon group 101")
        _, kind, count = struct.unpack_from("<HHH", group, 0)
        carried = []
        for i in range(count):
            w, h, _, _, _, bpp, size, ident = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            image = resources.get((self.RT_ICON, ident), b"")
            self.assertEqual(size, len(image), f"icon {ident}")
            carried.append((w or 256, h or 256, bpp, image))
        self.assertEqual(1, kind)
        self.assertTrue(sorted(carried) == sorted(ico_images(read("corvane.ico"))), "the icon's images")


if __name__ == "__main__":
    unittest.main()
