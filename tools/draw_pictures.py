#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
"""Draws the program's pictures as 16-colour XPM files, and its icon also as SVG.

Each size is drawn from the shapes, never scaled from another size.
Run from the repository's top: tools/draw_pictures.py
"""
import math
import os

# The 16 colours of the old desktop.
PALETTE = {
    '.': None, 'k': '#000000', 'm': '#800000', 'g': '#008000', 'o': '#808000',
    'n': '#000080', 'p': '#800080', 't': '#008080', 's': '#C0C0C0', 'd': '#808080',
    'r': '#FF0000', 'l': '#00FF00', 'y': '#FFFF00', 'b': '#0000FF', 'f': '#FF00FF',
    'a': '#00FFFF', 'w': '#FFFFFF',
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [['.'] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c, width=1.0):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 4) + 1
        r = width / 2.0
        for i in range(steps + 1):
            t = i / steps
            cx, cy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for y in range(int(cy - r) - 1, int(cy + r) + 2):
                for x in range(int(cx - r) - 1, int(cx + r) + 2):
                    if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                        self.set(x, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def recolor(self, mapping):
        for row in self.px:
            for i, c in enumerate(row):
                row[i] = mapping.get(c, c)

    def xpm(self, name):
        used = sorted({c for row in self.px for c in row})
        out = ['/* XPM */', f'static const char *{name}[] = {{',
               f'"{self.w} {self.h} {len(used)} 1",']
        for c in used:
            out.append(f'"{c} c {PALETTE[c] or "None"}",')
        out += [f'"{"".join(row)}",' for row in self.px]
        out[-1] = out[-1].rstrip(',')
        out.append('};')
        return '\n'.join(out) + '\n'


class Scaled(Canvas):
    """A canvas whose drawing calls are in units of `s` pixels: the same shapes,
    drawn again at a higher resolution rather than enlarged."""

    def __init__(self, w, h, s):
        super().__init__(w * s, h * s)
        self.s = s

    def fill(self, x0, y0, x1, y1, c):
        s = self.s
        super().fill(x0 * s, y0 * s, (x1 + 1) * s - 1, (y1 + 1) * s - 1, c)

    def frame(self, x0, y0, x1, y1, c):
        s = self.s
        for i in range(s):
            super().frame(x0 * s + i, y0 * s + i, (x1 + 1) * s - 1 - i, (y1 + 1) * s - 1 - i, c)

    def set(self, x, y, c):
        Canvas.set(self, x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1.0):
        s = self.s
        super().line(x0 * s, y0 * s, x1 * s, y1 * s, c, width * s)

    def disc(self, cx, cy, r, c):
        s = self.s
        super().disc(cx * s, cy * s, r * s, c)

    def dot(self, x, y, c):
        self.fill(x, y, x, y, c)


def tick(disabled, s=1):
    c = Scaled(18, 18, s)
    c.line(3, 9.5, 7, 13.5, 'g', 2.6)
    c.line(7, 13.5, 15, 4, 'g', 2.6)
    if disabled:
        c.recolor({'g': 'd'})
    return c


def help_mark(disabled, s=1):
    c = Scaled(18, 18, s)
    c.disc(9, 9, 8, 'n')
    c.disc(9, 9, 6.8, 'y')
    for i in range(0, 181, 6):
        a = math.radians(180 + i)
        c.line(9 + 2.6 * math.cos(a), 6.5 + 2.6 * math.sin(a),
               9 + 2.6 * math.cos(a), 6.5 + 2.6 * math.sin(a), 'n', 1.8)
    c.line(11.6, 6.5, 9, 9.5, 'n', 1.8)
    c.line(9, 9.5, 9, 11, 'n', 1.8)
    c.fill(8, 13, 9, 14, 'n')
    if disabled:
        c.recolor({'n': 'd', 'y': 's'})
    return c


def door(disabled, s=1):
    c = Scaled(18, 18, s)
    c.fill(3, 1, 14, 16, 'k')          # door frame
    c.fill(4, 2, 13, 16, 'k')          # dark doorway
    # The open leaf, seen at an angle.
    for x in range(4, 10):
        skew = (x - 4) // 2
        c.fill(x, 2 + skew, x, 16 - skew, 'm')
    c.frame(3, 1, 14, 16, 'k')
    c.dot(8, 9, 'y')                    # knob
    c.fill(0, 16, 17, 16, 'd')          # floor
    if disabled:
        c.recolor({'k': 'd', 'm': 's', 'y': 'w'})
    return c


def program_icon(size, c=None):
    """A calendar page with one day marked in the weekday's colour."""
    if size < 32:
        return small_icon(size)
    c = c or Canvas(size, size)
    u = size / 32.0
    x0, y0, x1, y1 = round(2 * u), round(4 * u), size - 1 - round(2 * u), size - 1 - round(u)
    c.fill(x0 + 1, y0 + 1, x1 + 1, y1 + 1, 'd')          # shadow
    c.fill(x0, y0, x1, y1, 'w')
    header = y0 + round(7 * u)
    c.fill(x0, y0, x1, header, 'r')
    edge = max(1, size // 32)
    for i in range(edge):
        c.frame(x0 + i, y0 + i, x1 - i, y1 - i, 'k')
    c.fill(x0, header, x1, header + edge - 1, 'k')
    for rx in (x0 + round(7 * u), x1 - round(7 * u)):   # rings
        c.fill(rx - max(1, round(u)), y0 - round(2 * u), rx + max(0, round(u) - 1),
               y0 + round(2 * u), 'k')
    cols, rows = 7, 5
    gx0, gy0 = x0 + round(2 * u), header + round(3 * u)
    cw = (x1 - x0 - round(3 * u)) / cols
    ch = (y1 - gy0 - round(u)) / rows
    dot = max(1, round(2 * u))
    for r in range(rows):
        for k in range(cols):
            px = gx0 + round(k * cw)
            py = gy0 + round(r * ch)
            colour = 't' if (r, k) == (2, 2) else 'd'
            if (r, k) == (2, 2):
                c.fill(px - round(u), py - round(u), px + dot + round(u) - 1,
                       py + dot + round(u) - 1, colour)
            else:
                c.fill(px, py, px + dot - 1, py + dot - 1, colour)
    return c


def small_icon(size):
    """The calendar page for the small menu and panel sizes: a narrower
    header, single-pixel days two pixels apart, the marked day 3 by 3."""
    c = Canvas(size, size)
    x0, x1 = 1, size - 2
    y0, y1 = 2 if size < 20 else 3, size - 2
    c.fill(x0 + 1, y0 + 1, x1 + 1, y1 + 1, 'd')          # shadow
    c.fill(x0, y0, x1, y1, 'w')
    header = y0 + (2 if size < 20 else 4)
    c.fill(x0, y0, x1, header, 'r')
    c.frame(x0, y0, x1, y1, 'k')
    c.fill(x0, header, x1, header, 'k')
    ring = 3 if size < 20 else 4
    for rx in (x0 + ring, x1 - ring - 1):              # rings
        c.fill(rx, y0 - 1 if size < 20 else y0 - 2, rx + 1, y0 + 1, 'k')
    cols = (x1 - x0 - 2) // 2
    rows = (y1 - header - 2) // 2
    gx0 = x0 + 1 + (x1 - x0 - 1 - (2 * cols - 1)) // 2
    gy0 = header + 2
    for r in range(rows):
        for k in range(cols):
            px, py = gx0 + 2 * k, gy0 + 2 * r
            c.set(px, py, 'd')
    mx, my = gx0 + 2 * (cols // 2 - 1), gy0 + 2 * (rows // 2)
    c.fill(mx - 1, my - 1, mx + 1, my + 1, 't')
    return c


class Svg:
    """Takes the same drawing calls as a canvas and keeps them as shapes."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.shapes = []

    def fill(self, x0, y0, x1, y1, c):
        self.shapes.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0 + 1}" '
                           f'height="{y1 - y0 + 1}" fill="{PALETTE[c]}"/>')

    def frame(self, x0, y0, x1, y1, c):
        self.shapes.append(f'<rect x="{x0 + 0.5}" y="{y0 + 0.5}" width="{x1 - x0}" '
                           f'height="{y1 - y0}" fill="none" stroke="{PALETTE[c]}"/>')

    def text(self):
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
               f'viewBox="0 0 {self.w} {self.h}" shape-rendering="crispEdges">']
        out += ['  ' + shape for shape in self.shapes]
        out.append('</svg>')
        return '\n'.join(out) + '\n'


def write(path, canvas, name):
    with open(path, 'w', encoding='ascii') as f:
        f.write(canvas.xpm(name))


if __name__ == '__main__':
    for scale, suffix in ((1, ''), (2, '@2x')):
        for name, draw in (('tick', tick), ('help', help_mark), ('door', door)):
            write(f'widgets/pictures/{name}{suffix}.xpm', draw(False, scale), name)
            write(f'widgets/pictures/{name}_disabled{suffix}.xpm', draw(True, scale),
                  f'{name}_disabled')
    write('widgets/pictures/duravari@2x.xpm', program_icon(64), 'duravari')
    os.makedirs('packaging/icons', exist_ok=True)
    write('widgets/pictures/duravari.xpm', program_icon(32), 'duravari')
    for s in (16, 22, 24, 48, 128, 256):
        write(f'packaging/icons/duravari-{s}.xpm', program_icon(s), f'duravari_{s}')
    # The scalable icon: the shapes of the 32 px drawing, kept as shapes.
    with open('packaging/icons/duravari.svg', 'w', encoding='ascii') as f:
        f.write(program_icon(32, Svg(32, 32)).text())
