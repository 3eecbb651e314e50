#!/usr/bin/env python3
"""Draws the artwork of tarvinok.exe from code: the two pictures of the main window and the
program icon. Uses only the Python standard library, and gives the same bytes on every run.

  artgen.py --out DIR     writes start_game.bmp, start_helper.bmp and mainicon.ico into DIR
  artgen.py --check DIR   exits 1 unless the files in DIR are exactly what it would write

start_game.bmp   48 x 48, 8 bits with a 256-level grey palette; black (the lower-left pixel) is
                 the transparent colour, so the drawing itself never uses pure black.
start_helper.bmp 100 x 100, 24 bits; grey (64, 64, 64) (the lower-left pixel) is transparent and
                 appears nowhere in the drawing.
mainicon.ico     48, 32, 24 and 16 pixels, each once with 256 colours and once 32-bit with alpha.
"""
import argparse
import math
import os
import struct
import sys

SUPERSAMPLE = 4
# Edges of the pictures are smoothed towards a light grey, close to the usual window colours.
EDGE_BACKGROUND = (224, 224, 224)


# --- shapes in unit coordinates: (0, 0) is the top-left corner, (1, 1) the bottom-right ---

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = ((x - ax) * dx + (y - ay) * dy) / length2
        t = max(0.0, min(1.0, t))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= r * r
    return inside


def mine(cx, cy, s, body, spike, shine):
    """A sea mine: a round body with eight spikes and a highlight; s is its radius."""
    layers = []
    for angle in range(0, 180, 45):
        a = math.radians(angle)
        k = 1.0 if angle % 90 == 0 else 0.78
        dx, dy = math.cos(a) * s * k, math.sin(a) * s * k
        layers.append((capsule(cx - dx, cy - dy, cx + dx, cy + dy, s * 0.11), spike))
    layers.append((circle(cx, cy, s * 0.68), body))
    layers.append((circle(cx - s * 0.24, cy - s * 0.24, s * 0.16), shine))
    return layers


def render(layers, width, height):
    """Rasterises layers (later ones on top) into rows of (r, g, b, coverage 0..1) or None."""
    rows = []
    n = SUPERSAMPLE
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0, 0, 0]
            hits = 0
            for sy in range(n):
                y = (py + (sy + 0.5) / n) / height
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) / width
                    for inside, colour in reversed(layers):
                        if inside(x, y):
                            acc[0] += colour[0]
                            acc[1] += colour[1]
                            acc[2] += colour[2]
                            hits += 1
                            break
            if hits == 0:
                row.append(None)
            else:
                row.append((acc[0] / hits, acc[1] / hits, acc[2] / hits, hits / (n * n)))
        rows.append(row)
    return rows


def flatten(rows, key):
    """Pixels for a picture with a transparent key colour: mostly uncovered pixels take the key,
    edge pixels are blended with EDGE_BACKGROUND, and no drawn pixel equals the key."""
    out = []
    for row in rows:
        line = []
        for p in row:
            if p is None or p[3] < 0.5:
                line.append(key)
                continue
            c = tuple(int(round(p[i] * p[3] + EDGE_BACKGROUND[i] * (1 - p[3]))) for i in range(3))
            if c == key:
                c = (c[0] + 1 if c[0] < 255 else c[0] - 1, c[1], c[2])
            line.append(c)
        out.append(line)
    return out


# --- the artwork ---

def start_game_layers():
    """A raised game tile with a mine on it, in greys."""
    g = lambda v: (v, v, v)
    layers = [
        (rect(0.06, 0.06, 0.94, 0.94), g(128)),   # shadow side of the bevel
        (lambda x, y: 0.06 <= x < 0.94 and 0.06 <= y < 0.94 and x + y < 1.0, g(250)),  # lit side
        (rect(0.14, 0.14, 0.86, 0.86), g(192)),   # face
    ]
    layers += mine(0.5, 0.5, 0.3, g(24), g(40), g(250))
    return layers


def start_helper_layers():
    """A magnifying glass over a mine."""
    layers = [
        (capsule(0.62, 0.62, 0.88, 0.88, 0.075), (110, 62, 24)),       # handle
        (capsule(0.64, 0.64, 0.70, 0.70, 0.085), (60, 60, 72)),          # ferrule
        (circle(0.40, 0.40, 0.30), (214, 236, 252)),                    # lens
    ]
    layers += mine(0.40, 0.40, 0.21, (24, 24, 28), (36, 36, 40), (245, 245, 245))
    layers += [
        (ring(0.40, 0.40, 0.28, 0.35), (36, 84, 176)),                  # rim
        (ring(0.40, 0.40, 0.33, 0.35), (20, 50, 120)),                  # rim's outer edge
    ]
    return layers


def icon_layers():
    return start_helper_layers()


# --- file formats ---

def bmp_file(width, height, bits, palette, pixel_rows):
    """An uncompressed BMP: pixel_rows top to bottom, each a bytes object of packed pixels."""
    stride = (width * bits // 8 + 3) & ~3
    data = b"".join(row + b"\0" * (stride - len(row)) for row in reversed(pixel_rows))
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 0, 0,
                       len(palette), len(palette))
    offset = 14 + len(info) + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    return header + info + pal + data


def make_start_game():
    size = 48
    rows = flatten(render(start_game_layers(), size, size), (0, 0, 0))
    palette = [(i, i, i) for i in range(256)]
    pixel_rows = []
    for row in rows:
        line = bytearray()
        for (r, g, b) in row:
            level = (r * 299 + g * 587 + b * 114 + 500) // 1000
            if (r, g, b) != (0, 0, 0) and level == 0:
                level = 1
            line.append(level)
        pixel_rows.append(bytes(line))
    return bmp_file(size, size, 8, palette, pixel_rows)


def make_start_helper():
    size = 100
    rows = flatten(render(start_helper_layers(), size, size), (64, 64, 64))
    pixel_rows = [b"".join(struct.pack("<BBB", b, g, r) for (r, g, b) in row) for row in rows]
    return bmp_file(size, size, 24, [], pixel_rows)


def icon_palette():
    """256 colours: a 6 x 6 x 6 colour cube and 40 further greys."""
    palette = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    palette += [(v, v, v) for v in (round(i * 255 / 41) for i in range(1, 41))]
    return palette


def nearest(palette, colour, cache):
    if colour not in cache:
        cache[colour] = min(range(len(palette)),
                            key=lambda i: sum((palette[i][k] - colour[k]) ** 2 for k in range(3)))
    return cache[colour]


def icon_image(size, bits):
    rows = render(icon_layers(), size, size)
    mask_stride = ((size + 31) // 32) * 4
    mask_rows = []
    pixel_rows = []
    palette = icon_palette() if bits == 8 else []
    cache = {}
    for row in rows:
        mask = bytearray(mask_stride)
        line = bytearray()
        for x, p in enumerate(row):
            alpha = 0 if p is None else int(round(p[3] * 255))
            if alpha < 128:
                mask[x // 8] |= 0x80 >> (x % 8)
            if bits == 32:
                if p is None:
                    line += b"\0\0\0\0"
                else:
                    line += struct.pack("<BBBB", int(round(p[2])), int(round(p[1])), int(round(p[0])), alpha)
            else:
                if alpha < 128:
                    line.append(0)
                else:
                    line.append(nearest(palette, tuple(int(round(p[k])) for k in range(3)), cache))
        pixel_rows.append(bytes(line))
        mask_rows.append(bytes(mask))
    stride = (size * bits // 8 + 3) & ~3
    xor = b"".join(r + b"\0" * (stride - len(r)) for r in reversed(pixel_rows))
    andmask = b"".join(reversed(mask_rows))
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, len(xor) + len(andmask), 0, 0,
                       len(palette), 0)
    return info + pal + xor + andmask


def make_icon():
    images = [(s, b) for s in (48, 32, 24, 16) for b in (8, 32)]
    blobs = [icon_image(s, b) for (s, b) in images]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for (s, b), blob in zip(images, blobs):
        entries += struct.pack("<BBBBHHII", s, s, 0, 0, 1, b, len(blob), offset)
        offset += len(blob)
    return header + entries + b"".join(blobs)


def artwork():
    return {
        "start_game.bmp": make_start_game(),
        "start_helper.bmp": make_start_helper(),
        "mainicon.ico": make_icon(),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--out", help="folder to write the files into")
    group.add_argument("--check", help="folder whose files must equal the generated ones")
    args = parser.parse_args()
    files = artwork()
    if args.out:
        os.makedirs(args.out, exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(args.out, name), "wb") as f:
                f.write(data)
        return 0
    status = 0
    for name, data in files.items():
        path = os.path.join(args.check, name)
        try:
            with open(path, "rb") as f:
                stored = f.read()
        except OSError as error:
            print(f"artgen: {path}: {error}")
            status = 1
            continue
        if stored != data:
            print(f"artgen: {path} differs from what the generator makes")
            status = 1
    if status == 0:
        print(f"artgen: {len(files)} files match")
    return status


if __name__ == "__main__":
    sys.exit(main())
