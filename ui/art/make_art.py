#!/usr/bin/env python3
"""Draws Vantrel's pictures and writes them next to this script.

    python3 ui/art/make_art.py

Standard library only. Every shape is a signed distance field in pixel
units, so edges come out anti-aliased without a graphics library. The
written PNGs (and vantrel.ico) are committed; the build does not run this.

  icon.png        32 x 32, 16-colour palette (the windows' icon)
  vantrel.ico     the same picture as a 16-colour Windows icon
  vantrel.svg     the icon as a scalable picture for the icon theme
  vantrel-N.png   the icon drawn at 48, 64, 128 and 256 pixels for the
                  desktop entry's icon theme
  banner.png      405 x 74, main window banner on light grey
  logo.png        164 x 197, About window logo (transparent background)
  banner@2x.png   the banner and the logo drawn at twice the size, which
  logo@2x.png     Qt takes instead on screens scaled by more than 1
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# One family of colours for all pictures.
NAVY = (18, 42, 96)
BLUE = (34, 84, 178)
SKY = (96, 146, 224)
PALE = (214, 226, 246)
WHITE = (255, 255, 255)
GOLD = (236, 168, 40)
BRONZE = (150, 96, 20)
RED = (208, 32, 32)
GREY = (192, 192, 192)
BLACK = (0, 0, 0)

# --------------------------------------------------------------------------
# Distance fields. Each takes a point and returns the distance to the
# shape's edge, negative inside.


def seg(ax, ay, bx, by, w):
    """A stroke of width w from (ax, ay) to (bx, by), round ends."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def f(x, y):
        t = ((x - ax) * dx + (y - ay) * dy) / ll if ll else 0.0
        t = max(0.0, min(1.0, t))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - w / 2

    f.box = (min(ax, bx) - w, min(ay, by) - w, max(ax, bx) + w, max(ay, by) + w)
    if ll:
        f.svg = ('<line x1="%g" y1="%g" x2="%g" y2="%g" stroke-width="%g" '
                 'stroke-linecap="round" stroke="{c}"/>' % (ax, ay, bx, by, w))
    else:  # a dot
        f.svg = '<circle cx="%g" cy="%g" r="%g" fill="{c}"/>' % (ax, ay, w / 2)
    return f


def arc(cx, cy, r, a0, a1, w):
    """A stroke of width w along the circle (cx, cy, r) from angle a0 to a1
    (degrees, counter-clockwise, y up on screen), round ends."""
    a0r, a1r = math.radians(a0), math.radians(a1)
    span = math.radians(a1 - a0) if a1 - a0 < 360 else math.tau
    ends = [(cx + r * math.cos(a), cy - r * math.sin(a)) for a in (a0r, a1r)]

    def f(x, y):
        dx, dy = x - cx, cy - y
        a = (math.atan2(dy, dx) - a0r) % math.tau
        if a <= span:
            return abs(math.hypot(dx, dy) - r) - w / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - w / 2

    f.box = (cx - r - w, cy - r - w, cx + r + w, cy + r + w)
    if span >= math.tau:
        f.svg = ('<circle cx="%g" cy="%g" r="%g" fill="none" stroke-width="%g" '
                 'stroke="{c}"/>' % (cx, cy, r, w))
    else:
        (sx, sy), (ex, ey) = ends
        f.svg = ('<path d="M %g %g A %g %g 0 %d 0 %g %g" fill="none" stroke-width="%g" '
                 'stroke-linecap="round" stroke="{c}"/>' %
                 (sx, sy, r, r, 1 if span > math.pi else 0, ex, ey, w))
    return f


def rbox(x0, y0, x1, y1, rad):
    """A filled rectangle with corners rounded by rad."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - rad, (y1 - y0) / 2 - rad

    def f(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        out = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return out + min(max(qx, qy), 0.0) - rad

    f.box = (x0 - 1, y0 - 1, x1 + 1, y1 + 1)
    f.svg = ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="{c}"/>' %
             (x0, y0, x1 - x0, y1 - y0, rad))
    return f


def ring_of(shape, w):
    """The outline of a filled shape, a stroke of width w on its edge."""

    def f(x, y):
        return abs(shape(x, y)) - w / 2

    b = shape.box
    f.box = (b[0] - w, b[1] - w, b[2] + w, b[3] + w)
    return f


# --------------------------------------------------------------------------
# A small canvas of floating-point RGBA pixels.


class Canvas:
    """w x h in drawing units; scale pixels to the unit (2 for the @2x
    pictures of high-density screens), so the same shapes come out sharp at
    either size."""

    def __init__(self, w, h, bg=(0, 0, 0, 0.0), scale=1):
        self.w, self.h = w, h
        self.scale = scale
        self.svg = []  # the same shapes as SVG elements, in painting order
        self.px = [[list(bg[:3]) + [bg[3]] for _ in range(w * scale)] for _ in range(h * scale)]

    def fill(self, shapes, colour, alpha=1.0):
        """Paints the union of the shapes in colour, anti-aliased."""
        if callable(shapes):
            shapes = [shapes]
        hex_colour = "#%02x%02x%02x" % tuple(colour)
        self.svg += [sh.svg.format(c=hex_colour) for sh in shapes if hasattr(sh, "svg")]
        k = self.scale
        x0 = max(0, int(min(s.box[0] for s in shapes) * k) - 1)
        y0 = max(0, int(min(s.box[1] for s in shapes) * k) - 1)
        x1 = min(self.w * k, int(max(s.box[2] for s in shapes) * k) + 2)
        y1 = min(self.h * k, int(max(s.box[3] for s in shapes) * k) + 2)
        for y in range(y0, y1):
            row = self.px[y]
            for x in range(x0, x1):
                # Distance in drawing units, measured in pixels.
                d = min(s((x + 0.5) / k, (y + 0.5) / k) for s in shapes) * k
                a = max(0.0, min(1.0, 0.5 - d)) * alpha
                if a <= 0.0:
                    continue
                p = row[x]
                out_a = a + p[3] * (1 - a)
                for i in range(3):
                    p[i] = (colour[i] * a + p[i] * p[3] * (1 - a)) / out_a
                p[3] = out_a

    def rgba(self):
        return [[(round(p[0]), round(p[1]), round(p[2]), round(p[3] * 255)) for p in row]
                for row in self.px]


# --------------------------------------------------------------------------
# Letters drawn from strokes: a rounded geometric sans. Units: x-height 1,
# baseline y = 0, y up. Each entry is (advance, strokes); a stroke is
# ("s", ax, ay, bx, by) or ("a", cx, cy, r, a0, a1).

W = 0.21  # stroke width in x-heights
H = W / 2

GLYPHS = {
    "V": (1.1, [("s", H, 1.4 - H, 0.55, H), ("s", 0.55, H, 1.1 - H, 1.4 - H)]),
    "a": (1.0, [("a", 0.5, 0.5, 0.5 - H, 0, 360), ("s", 1 - H, H, 1 - H, 1 - H)]),
    "n": (1.0, [("s", H, H, H, 1 - H), ("a", 0.5, 0.5, 0.5 - H, 0, 180),
                ("s", 1 - H, 0.5, 1 - H, H)]),
    "t": (0.62, [("s", 0.28, 1.3, 0.28, H), ("s", H, 1 - H, 0.62 - H, 1 - H)]),
    "r": (0.68, [("s", H, H, H, 1 - H), ("a", 0.5, 0.5, 0.5 - H, 60, 180)]),
    "e": (1.0, [("a", 0.5, 0.5, 0.5 - H, 15, 320), ("s", H, 0.5, 1 - H, 0.5)]),
    "l": (W, [("s", H, H, H, 1.45 - H)]),
    "C": (1.2, [("a", 0.7, 0.7, 0.7 - H, 50, 310)]),
    "R": (1.0, [("s", H, H, H, 1.4 - H), ("s", H, 1.4 - H, 0.52, 1.4 - H),
                ("a", 0.52, 1.02, 0.38 - H, -90, 90), ("s", 0.52, 0.64 + H, H, 0.64 + H),
                ("s", 0.52, 0.64 + H, 1 - H, H)]),
    "-": (0.6, [("s", H, 0.62, 0.6 - H, 0.62)]),
    "1": (0.6, [("s", 0.42, H, 0.42, 1.4 - H), ("s", 0.42, 1.4 - H, H, 1.1)]),
    "6": (0.92, [("a", 0.46, 0.46, 0.46 - H, 0, 360), ("s", H + 0.02, 0.56, 0.5, 1.4 - H)]),
    "0": (0.8, []),  # drawn as a rounded outline, see text_shapes
    " ": (0.5, []),
}
SPACING = 0.2


def text_width(text, size):
    return size * (sum(GLYPHS[c][0] for c in text) + SPACING * (len(text) - 1))


def text_shapes(text, x, baseline, size):
    """Strokes of the text with its left edge at x; size is the x-height in
    pixels."""
    shapes = []
    w = W * size
    for c in text:
        adv, strokes = GLYPHS[c]
        for s in strokes:
            if s[0] == "s":
                _, ax, ay, bx, by = s
                shapes.append(seg(x + ax * size, baseline - ay * size, x + bx * size,
                                  baseline - by * size, w))
            else:
                _, cx, cy, r, a0, a1 = s
                shapes.append(arc(x + cx * size, baseline - cy * size, r * size, a0, a1, w))
        if c == "0":
            shapes.append(ring_of(rbox(x + H * size, baseline - (1.4 - H) * size,
                                       x + (0.8 - H) * size, baseline - H * size,
                                       (0.4 - H) * size), w))
        x += (adv + SPACING) * size
    return shapes


# --------------------------------------------------------------------------
# The tag motif shared by all pictures: a square coil antenna of two turns
# around a gold chip, with radio waves leaving its upper right corner.


def coil(c, x, y, size, line, colour, turns=2):
    """A square spiral antenna in a box of the given size at (x, y): it starts
    at the bottom right corner and winds inwards clockwise."""
    g = line * 2.0  # distance between turns
    pts = [(x + size, y + size)]
    for t in range(turns):
        k = t * g
        pts += [(x + k, y + size - k), (x + k, y + k), (x + size - k, y + k),
                (x + size - k, y + size - k - g)]
    c.fill([seg(*pts[i], *pts[i + 1], line) for i in range(len(pts) - 1)], colour)


def chip(c, cx, cy, s):
    """A gold chip of side s with a darker rim, centred at (cx, cy)."""
    c.fill(rbox(cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2, s * 0.15), BRONZE)
    k = max(1.0, s * 0.16)
    c.fill(rbox(cx - s / 2 + k, cy - s / 2 + k, cx + s / 2 - k, cy + s / 2 - k, s * 0.08),
           GOLD)


def waves(c, cx, cy, r0, step, n, line, colour, a0=10, a1=80):
    """n arcs around (cx, cy), the innermost of radius r0."""
    c.fill([arc(cx, cy, r0 + i * step, a0, a1, line) for i in range(n)], colour)


def draw_icon(size):
    """The application icon at size x size pixels."""
    k = size / 32.0
    c = Canvas(size, size)
    tile = rbox(0.5 * k, 0.5 * k, 31.5 * k, 31.5 * k, 6 * k)
    c.fill(tile, NAVY)
    c.fill(rbox(1.5 * k, 1.5 * k, 30.5 * k, 30.5 * k, 5 * k), BLUE)
    coil(c, 5 * k, 11 * k, 17 * k, 2.0 * k, WHITE)
    chip(c, 13.5 * k, 19.5 * k, 6 * k)
    waves(c, 22 * k, 11 * k, 3.8 * k, 4 * k, 2, 2.0 * k, WHITE, 0, 90)
    c.fill(seg(22 * k, 11 * k, 22 * k, 11 * k, 3.2 * k), RED)
    return c


# --------------------------------------------------------------------------
# PNG and ICO writers.


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def write_png(path, width, height, colour_type, bit_depth, rows, extra=b""):
    raw = b"".join(b"\x00" + r for r in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0)
    data = (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + extra +
            png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def write_rgba_png(path, pixels):
    rows = [bytes(v for p in row for v in p) for row in pixels]
    write_png(path, len(pixels[0]), len(pixels), 6, 8, rows)


def write_rgb_png(path, pixels):
    rows = [bytes(v for p in row for v in p[:3]) for row in pixels]
    write_png(path, len(pixels[0]), len(pixels), 2, 8, rows)


# The icon's 16 colours; entry 0 is the transparent background.
ICON_PALETTE = [(0, 0, 0), NAVY, BLUE, SKY, PALE, WHITE, GOLD, BRONZE, RED,
                (60, 80, 150), (150, 180, 230), (120, 60, 90), (80, 70, 110),
                (180, 140, 80), (235, 200, 140), (40, 60, 130)]


def quantise(pixels):
    """Maps each pixel to the nearest icon colour; mostly transparent pixels
    become entry 0."""
    out = []
    for row in pixels:
        line = []
        for r, g, b, a in row:
            if a < 128:
                line.append(0)
                continue
            best = min(range(1, 16), key=lambda i: (ICON_PALETTE[i][0] - r) ** 2 +
                       (ICON_PALETTE[i][1] - g) ** 2 + (ICON_PALETTE[i][2] - b) ** 2)
            line.append(best)
        out.append(line)
    return out


def write_palette_png(path, idx):
    rows = [bytes((row[i] << 4) | row[i + 1] for i in range(0, len(row), 2)) for row in idx]
    plte = png_chunk(b"PLTE", bytes(v for c in ICON_PALETTE for v in c))
    trns = png_chunk(b"tRNS", bytes([0] + [255] * 15))
    write_png(path, len(idx[0]), len(idx), 3, 4, rows, plte + trns)


def write_ico(path, idx):
    """A 16-colour Windows icon: 4-bit colour bitmap plus 1-bit mask."""
    n = len(idx)
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in ICON_PALETTE)
    xor = b"".join(bytes((row[i] << 4) | row[i + 1] for i in range(0, n, 2))
                   for row in reversed(idx))
    mask = b""
    for row in reversed(idx):
        bits = 0
        for v in row:
            bits = (bits << 1) | (1 if v == 0 else 0)
        mask += bits.to_bytes(n // 8, "big").ljust(4 * ((n + 31) // 32), b"\x00")
    image = header + palette + xor + mask
    entry = struct.pack("<BBBBHHII", n, n, 16, 0, 1, 4, len(image), 22)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, 1) + entry + image)


# --------------------------------------------------------------------------
# The banner and the logo.


def draw_banner(scale=1):
    """405 x 74 on the main window's light grey: the tag, the name and a
    shift register of 16 cells."""
    c = Canvas(405, 74, GREY + (1.0,), scale)
    # The tag card.
    c.fill(rbox(8, 14, 62, 68, 8), NAVY)
    c.fill(rbox(10, 16, 60, 66, 6.5), BLUE)
    coil(c, 17, 23, 36, 3.2, WHITE)
    chip(c, 35, 41, 12)
    waves(c, 58, 18, 6, 5, 3, 3.2, RED, 5, 85)
    # The name.
    size = 25.0
    c.fill(text_shapes("Vantrel", 98, 44, size), NAVY)
    # A shift register below the name: 16 cells holding a sample value.
    bits = "1011000101101001"
    x0, y0, cw, ch = 105, 53, 11, 13
    for i, b in enumerate(bits):
        x = x0 + i * cw
        c.fill(ring_of(rbox(x, y0, x + cw, y0 + ch, 1.5), 1.2), BLUE)
        c.fill(text_shapes(b, x + (cw - text_width(b, 6.4)) / 2, y0 + ch - 2.5, 6.4),
               RED if b == "1" else NAVY)
    # Feedback path from the last cell back to the first, above the cells.
    xe = x0 + 16 * cw
    c.fill([seg(xe, y0 + ch / 2, xe + 8, y0 + ch / 2, 1.6),
            seg(xe + 8, y0 + ch / 2, xe + 8, y0 + ch + 4, 1.6),
            seg(xe + 8, y0 + ch + 4, x0 - 6, y0 + ch + 4, 1.6),
            seg(x0 - 6, y0 + ch + 4, x0 - 6, y0 + ch / 2, 1.6),
            seg(x0 - 6, y0 + ch / 2, x0 - 1, y0 + ch / 2, 1.6),
            seg(x0 - 4, y0 + ch / 2 - 3, x0 - 1, y0 + ch / 2, 1.6),
            seg(x0 - 4, y0 + ch / 2 + 3, x0 - 1, y0 + ch / 2, 1.6)], NAVY)
    # "CRC-16" at the right.
    s2 = 16.0
    label = "CRC-16"
    c.fill(text_shapes(label, 396 - text_width(label, s2), 44, s2), RED)
    return c


def draw_logo(scale=1):
    """164 x 197, transparent: the tag card upright with the waves above it
    and the name below."""
    c = Canvas(164, 197, scale=scale)
    c.fill(rbox(14, 40, 150, 160, 14), NAVY)
    c.fill(rbox(18, 44, 146, 156, 11), BLUE)
    coil(c, 36, 62, 92, 7.0, WHITE)
    chip(c, 82, 101, 26)
    waves(c, 82, 44, 14, 13, 3, 6.0, RED, 35, 145)
    size = 19.0
    c.fill(text_shapes("Vantrel", (164 - text_width("Vantrel", size)) / 2, 190, size), NAVY)
    return c


def write_svg(path, canvas):
    with open(path, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">\n' % (canvas.w, canvas.h, canvas.w, canvas.h))
        f.write("".join("  %s\n" % e for e in canvas.svg))
        f.write("</svg>\n")


def main():
    small = quantise(draw_icon(32).rgba())
    write_palette_png(os.path.join(HERE, "icon.png"), small)
    write_ico(os.path.join(HERE, "vantrel.ico"), small)
    write_svg(os.path.join(HERE, "vantrel.svg"), draw_icon(256))
    for size in (48, 64, 128, 256):
        write_rgba_png(os.path.join(HERE, "vantrel-%d.png" % size), draw_icon(size).rgba())
    write_rgb_png(os.path.join(HERE, "banner.png"), draw_banner().rgba())
    write_rgba_png(os.path.join(HERE, "logo.png"), draw_logo().rgba())
    write_rgb_png(os.path.join(HERE, "banner@2x.png"), draw_banner(2).rgba())
    write_rgba_png(os.path.join(HERE, "logo@2x.png"), draw_logo(2).rgba())


if __name__ == "__main__":
    main()
