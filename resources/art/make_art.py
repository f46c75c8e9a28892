#!/usr/bin/env python3
"""Draws the installer's pictures and writes them next to this script:

  watermark.png  493 x 312, 24-bit RGB PNG: the exterior pages' picture (brand panel on the left, white elsewhere)
  banner.png     493 x 58,  24-bit RGB PNG: the interior pages' header (white, brand mark on the right)
  corvane.ico    16, 24, 32, 48 (32-bit with alpha) and 256 (PNG) pixels: the wizard's icon

Standard library only (no imaging package): every picture is computed pixel by pixel from shapes given
by their signed distance, with ordered dithering where colours change slowly. The output is the same,
byte for byte, on every run with the same zlib; tests/resources/pictures_test.py checks that the committed
files hold the pixels this script draws, so run it after every change and commit its output with it. The
build itself does not run it.

  python3 resources/art/make_art.py                  # rewrites the three files in resources/art/
  python3 resources/art/make_art.py --out DIR        # writes them into DIR instead
  python3 resources/art/make_art.py --preview DIR    # also writes the icon's images there as PNG files
"""

import argparse
import math
import os
import struct
import zlib

# The palette: deep teal with a warm amber accent.
TEAL_DEEP = (7, 44, 58)
TEAL = (13, 74, 92)
TEAL_LIGHT = (30, 112, 128)
AMBER = (242, 170, 76)
WHITE = (255, 255, 255)

WATERMARK_SIZE = (493, 312)
BANNER_SIZE = (493, 58)
ICON_SIZES = (256, 48, 32, 24, 16)
PANEL_WIDTH = 164  # the watermark's brand panel; the exterior pages' texts start at about 180 pixels


# ---------------------------------------------------------------------------------------------------
# Shapes: functions (x, y) -> signed distance in pixels, negative inside.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    half = width / 2
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sdf(x, y):
        qx = abs(x - cx) - hx
        qy = abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return sdf


def segment(ax, ay, bx, by, width):
    """A stroke from a to b with square ends flush with a and b."""
    dx, dy = bx - ax, by - ay
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    half = width / 2

    def sdf(x, y):
        px, py = x - ax, y - ay
        along = px * ux + py * uy
        across = abs(-px * uy + py * ux)
        qx = abs(along - length / 2) - length / 2
        qy = across - half
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0)
    return sdf


def wedge(cx, cy, angle, half_angle):
    """The cone from (cx, cy) around the direction angle (radians, y down), half_angle wide each side."""
    ca, sa = math.cos(angle), math.sin(angle)
    sh, ch = math.sin(half_angle), math.cos(half_angle)

    def sdf(x, y):
        px, py = x - cx, y - cy
        u = px * ca + py * sa
        v = abs(-px * sa + py * ca)
        return -u * sh + v * ch
    return sdf


def half_plane(ax, ay, bx, by):
    """Everything on the left of the line from a to b, as seen on the screen walking from a to b."""
    dx, dy = bx - ax, by - ay
    length = math.hypot(dx, dy)
    return lambda x, y: ((y - ay) * dx - (x - ax) * dy) / length


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


# ---------------------------------------------------------------------------------------------------
# Canvas: floating-point RGBA pixels, straight alpha; shapes are painted with their coverage.

class Canvas:
    def __init__(self, width, height, color=WHITE, alpha=1.0):
        self.width, self.height = width, height
        self.rgb = [[list(map(float, color)) for _ in range(width)] for _ in range(height)]
        self.alpha = [[alpha] * width for _ in range(height)]

    def paint(self, shape, color, opacity=1.0, box=None, soft=1.0):
        """Paints shape with color (RGB or a function (x, y) -> RGB) and opacity (a number or a function
        (x, y) -> number) over the pixels. soft widens the edge (in pixels) for blurred shapes; box
        (x0, y0, x1, y1) limits the pixels looked at."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        flat = not callable(color)
        even = not callable(opacity)
        for y in range(y0, y1):
            row, alpha = self.rgb[y], self.alpha[y]
            fy = y + 0.5
            for x in range(x0, x1):
                fx = x + 0.5
                cover = 0.5 - shape(fx, fy) / soft
                if cover <= 0.0:
                    continue
                if cover > 1.0:
                    cover = 1.0
                a = cover * (opacity if even else opacity(fx, fy))
                if a <= 0.0:
                    continue
                c = color if flat else color(fx, fy)
                pixel, below = row[x], alpha[x]
                out = a + below * (1.0 - a)
                keep = below * (1.0 - a) / out
                take = a / out
                pixel[0] = pixel[0] * keep + c[0] * take
                pixel[1] = pixel[1] * keep + c[1] * take
                pixel[2] = pixel[2] * keep + c[2] * take
                alpha[x] = out

    def quantised(self):
        """Rows of (r, g, b, a) bytes, top row first. Colours are dithered with an 8 x 8 Bayer matrix so
        that slow gradients show no bands; exact colours (white, for one) stay exact."""
        rows = []
        for y in range(self.height):
            out = []
            for x in range(self.width):
                threshold = (BAYER[y & 7][x & 7] + 0.5) / 64.0
                r, g, b = self.rgb[y][x]
                a = self.alpha[y][x]
                out.append((_byte(r, threshold), _byte(g, threshold), _byte(b, threshold),
                            _byte(a * 255.0, 0.5)))
            rows.append(out)
        return rows


def _bayer(n):
    if n == 1:
        return [[0]]
    half = _bayer(n // 2)
    m = n // 2
    out = [[0] * n for _ in range(n)]
    for y in range(m):
        for x in range(m):
            v = 4 * half[y][x]
            out[y][x], out[y][x + m], out[y + m][x], out[y + m][x + m] = v, v + 2, v + 3, v + 1
    return out


BAYER = _bayer(8)


def _byte(value, threshold):
    # A value within a hair of a whole number is that number: exact colours must not be dithered.
    nearest = round(value)
    if abs(value - nearest) < 1e-6:
        v = nearest
    else:
        v = int(math.floor(value + threshold))
    return 0 if v < 0 else 255 if v > 255 else v


def lerp(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def smoothstep(t):
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return t * t * (3.0 - 2.0 * t)


# ---------------------------------------------------------------------------------------------------
# The mark: a ring open to the right, with an amber dot in the opening.

def mark_geometry(cx, cy, size):
    """(ring centre x, y, ring radius, stroke, dot radius, half the opening in degrees) of the mark
    centred in a size x size square."""
    # The ring sits a little left of centre so that ring and dot together look centred.
    return cx - size * 0.02, cy, size * 0.30, size * 0.145, size * 0.095, 38.0


# Where the mark is small it is fitted to the pixel grid: the ring's outer and inner edges fall on pixel
# edges at its left, top and bottom, so that it stays crisp down to 16 pixels; the smallest open wider
# to keep the dot clear of the ring.
FITTED_ICON_MARKS = {
    16: (8.0, 8.0, 4.0, 2.0, 1.4, 46.0),
    24: (12.0, 12.0, 6.5, 3.0, 2.05, 42.0),
    32: (16.0, 16.0, 8.0, 4.0, 2.7, 38.0),
    48: (23.0, 24.0, 12.0, 6.0, 3.9, 38.0),
}
WATERMARK_MARK = (38.0, 42.0, 11.5, 5.0, 3.4, 38.0)
BANNER_TILE = (441.0, 10.0, 38.0)           # left, top, size
BANNER_MARK = (459.0, 29.0, 10.0, 4.0, 3.1, 38.0)


def paint_mark(canvas, geometry, ring_color=WHITE, dot_color=AMBER):
    rx, cy, r, w, dot, gap = geometry
    arc = subtract(ring(rx, cy, r, w), wedge(rx, cy, 0.0, math.radians(gap)))
    reach = r + max(w / 2, dot) + 1
    box = (rx - reach, cy - reach, rx + reach, cy + reach)
    canvas.paint(arc, ring_color, box=box)
    canvas.paint(circle(rx + r, cy, dot), dot_color, box=box)


def paint_tile(canvas, x0, y0, size, radius):
    """The mark's rounded square: teal, lighter at the top."""
    canvas.paint(rounded_rect(x0, y0, x0 + size, y0 + size, radius),
                 lambda x, y: lerp(TEAL_LIGHT, TEAL_DEEP, (y - y0) / size),
                 box=(x0 - 1, y0 - 1, x0 + size + 1, y0 + size + 1))


# ---------------------------------------------------------------------------------------------------
# The name: geometric capitals made of strokes and rings, on a baseline.

def band(top, bottom):
    """Everything between two horizontal lines."""
    return lambda x, y: max(top - y, y - bottom)


def letter(ch, x0, top, h, s):
    """(shape, advance) of one capital with its left edge at x0, cap height h and stroke s."""
    base = top + h
    half = s / 2
    clip = band(top, base)
    if ch in "CO":
        r = (h - s) / 2 + h * 0.015         # rounds overshoot a little, to look as tall as the rest
        cx, cy = x0 + h / 2, top + h / 2
        shape = ring(cx, cy, r, s)
        if ch == "C":
            shape = subtract(shape, wedge(cx, cy, 0.0, math.radians(42.0)))
        return shape, h
    if ch == "R":
        w = h * 0.70
        bowl = h * 0.54                     # height of the bowl, outer edges
        br = (bowl - s) / 2                 # radius of the bowl's round end (centre line)
        bx = x0 + w - half - br             # centre of the round end
        by = top + half + br
        right = x0 + w
        shape = union(
            segment(x0 + half, top, x0 + half, base, s),
            segment(x0, top + half, bx, top + half, s),
            segment(x0, by + br, bx, by + br, s),
            intersect(ring(bx, by, br, s), lambda x, y: bx - x),
            intersect(segment(bx - h * 0.12, by + br - h * 0.10, right + h * 0.12, base + h * 0.16, s * 1.08),
                      band(by + br, base)))
        return shape, w
    if ch == "V":
        w = h * 0.86
        shape = intersect(union(segment(x0 - s * 0.1, top - s, x0 + w / 2, base + s * 0.2, s * 1.08),
                                segment(x0 + w + s * 0.1, top - s, x0 + w / 2, base + s * 0.2, s * 1.08)),
                          clip)
        return shape, w
    if ch == "A":
        w = h * 0.90
        bar = top + h * 0.64
        apex = (x0 + w / 2, top - s * 0.2)
        left_foot, right_foot = (x0 - s * 0.1, base + s), (x0 + w + s * 0.1, base + s)
        legs = union(segment(*left_foot, *apex, s * 1.08), segment(*right_foot, *apex, s * 1.08))
        inside = intersect(half_plane(*apex, *left_foot), half_plane(*right_foot, *apex))
        shape = union(intersect(legs, clip), intersect(segment(x0, bar, x0 + w, bar, s * 0.9), inside))
        return shape, w
    if ch == "N":
        w = h * 0.78
        shape = union(segment(x0 + half, top, x0 + half, base, s),
                      segment(x0 + w - half, top, x0 + w - half, base, s),
                      intersect(segment(x0 + half, top - s * 0.3, x0 + w - half, base + s * 0.3, s * 1.1), clip))
        return shape, w
    if ch == "E":
        w = h * 0.60
        shape = union(segment(x0 + half, top, x0 + half, base, s),
                      segment(x0, top + half, x0 + w, top + half, s),
                      segment(x0, top + h / 2, x0 + w * 0.9, top + h / 2, s),
                      segment(x0, base - half, x0 + w, base - half, s))
        return shape, w
    raise ValueError(ch)


def paint_name(canvas, text, x0, top, h, s, tracking, color):
    """Paints text in the capitals above, letters tracking pixels apart."""
    x = x0
    for ch in text:
        shape, advance = letter(ch, x, top, h, s)
        canvas.paint(shape, color, box=(x - 2, top - 2, x + advance + 2, top + h + 2))
        x += advance + tracking


# ---------------------------------------------------------------------------------------------------
# The pictures.

def panel_color(x, y):
    """The watermark panel: deep teal, lighter towards the upper left."""
    t = smoothstep(y / 312.0)
    base = lerp(TEAL, TEAL_DEEP, t)
    glow = max(0.0, 1.0 - math.hypot(x - 20.0, y - 10.0) / 260.0)
    return lerp(base, TEAL_LIGHT, 0.55 * glow * glow)


def draw_watermark():
    width, height = WATERMARK_SIZE
    canvas = Canvas(width, height, WHITE)
    panel = rounded_rect(-10, -10, PANEL_WIDTH, height + 10, 0.0)
    box = (0, 0, PANEL_WIDTH, height)
    canvas.paint(panel, panel_color, box=box)
    # Orbits: quiet rings around a centre low in the panel, one carrying an amber dot.
    ox, oy = 120.0, 250.0
    for i, r in enumerate((46.0, 78.0, 110.0, 142.0, 174.0)):
        canvas.paint(intersect(ring(ox, oy, r, 1.3), panel), WHITE, opacity=0.13 - 0.018 * i, box=box)
    angle = math.radians(-122.0)
    canvas.paint(circle(ox + 110.0 * math.cos(angle), oy + 110.0 * math.sin(angle), 3.2), AMBER, box=box)
    # The mark and the name, side by side.
    paint_mark(canvas, WATERMARK_MARK)
    paint_name(canvas, "CORVANE", 64.0, 37.0, 10.0, 1.6, 3.4, WHITE)
    return canvas


def draw_banner():
    """White wherever the title and subtitle may reach (to about 433 pixels); the mark on the right."""
    width, height = BANNER_SIZE
    canvas = Canvas(width, height, WHITE)
    x0, y0, size = BANNER_TILE
    # A soft shadow under the tile.
    canvas.paint(rounded_rect(x0 + 1, y0 + 2.5, x0 + size - 1, y0 + size + 1.5, size * 0.22),
                 TEAL_DEEP, opacity=0.22, soft=3.0, box=(x0 - 6, y0 - 4, x0 + size + 6, y0 + size + 7))
    paint_tile(canvas, x0, y0, size, size * 0.22)
    paint_mark(canvas, BANNER_MARK)
    return canvas


def draw_icon(size):
    canvas = Canvas(size, size, (0, 0, 0), alpha=0.0)
    paint_tile(canvas, 0, 0, size, max(2.5, size * 0.2))
    paint_mark(canvas, FITTED_ICON_MARKS.get(size) or mark_geometry(size / 2, size / 2, size * 0.86))
    return canvas


# ---------------------------------------------------------------------------------------------------
# File formats.

def png(canvas, alpha=True):
    """An 8-bit PNG, RGBA or (alpha=False, for opaque pictures) RGB. No row filters: the dithered
    gradients leave zlib nothing that a filter would make easier, and each filter tried made the
    watermark larger. The best zlib compression."""
    raw = bytearray()
    channels = 4 if alpha else 3
    for row in canvas.quantised():
        raw.append(0)
        for pixel in row:
            raw += bytes(pixel[:channels])

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    head = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6 if alpha else 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
        chunk(b"IEND", b"")


def icon_dib(canvas):
    """An icon image: BITMAPINFOHEADER (double height), 32-bit BGRA rows bottom-up, then the AND mask."""
    rows = canvas.quantised()
    size = canvas.width
    colour = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x >> 3] |= 0x80 >> (x & 7)
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return info + bytes(colour) + bytes(mask)


def ico(canvases):
    images = [png(c) if c.width >= 256 else icon_dib(c) for c in canvases]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for canvas, image in zip(canvases, images):
        side = canvas.width if canvas.width < 256 else 0
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


def main():
    parser = argparse.ArgumentParser(description="Draws the installer's pictures.")
    parser.add_argument("--out", default=os.path.dirname(os.path.abspath(__file__)),
                        help="folder for watermark.png, banner.png and corvane.ico (default: beside this script)")
    parser.add_argument("--preview", help="folder for PNG copies of the icon's images")
    args = parser.parse_args()

    icons = [draw_icon(size) for size in ICON_SIZES]
    os.makedirs(args.out, exist_ok=True)
    # The pictures are opaque: RGB without alpha, which GDI+ decodes to 24-bit pixels.
    for name, data in (("watermark.png", png(draw_watermark(), alpha=False)),
                       ("banner.png", png(draw_banner(), alpha=False)), ("corvane.ico", ico(icons))):
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        for canvas in icons:
            with open(os.path.join(args.preview, f"icon{canvas.width}.png"), "wb") as f:
                f.write(png(canvas))


if __name__ == "__main__":
    main()
