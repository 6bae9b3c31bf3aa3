#!/usr/bin/env python3
"""Checks a page of the menu walk on its screenshot (a PNG written by xwd_check.py) by its title
band: the strip at the top of the screen where every page writes its title in white. Where one
of two screens compared has nothing white there (a panel over the main menu, the credits), the
whole screens are compared instead, by the mean brightness of a grid of cells.

  opened <shots> <name> <parent> <width>: the page on top is a new one: its band is unlike the
      parent's and unlike the band of every other page opened from that parent; with a width
      (design units) its title is that wide within a few units ("-": no width is checked). The
      band is kept as <shots>/<name>.band for the later checks.
  popup <shots> <name> <parent>: a pop-up stands over the parent: the parent's title band is
      still there, and the whole screen is unlike the parent's.
  back <shots> <name> <parent>: the parent is on top again: its band is like the one kept.

The game's own screen has no title band: its parts are compared with an earlier screenshot pixel
by pixel instead, each within a rectangle in design units (origin in the centre, y up; the
picture keeps its shape as above):

  compare <shots> <name> <earlier> changed|unchanged <left> <bottom> <right> <top> [...]: each
      rectangle has changed (a share of its pixels differs plainly: a gauge that fell, a number
      that moved on, a world that moves) or is unchanged (a world that stands still) since the
      earlier screenshot; more expectations and rectangles may follow.
  spot <shots> <name> <left> <bottom> <right> <top> <x> <y> [<share>]: the densest patch of pale
      pixels within the rectangle (the ship's white hull among the stars, each star a few pixels,
      and the boss's warm colours) stands within a few units of the point, and at least the share
      of it (a tenth when not given) is pale: where the game shows its ship, or another player's
      pointer (a smaller arrow), as it logs nothing of them.
  ink <shots> <name> <left> <bottom> <right> <top>: where the blue letters of the line of text
      over the middle of the rectangle show: prints the screen pixels (x y, from the top left) of
      the middle of the ink of its leftmost inked column and of its rightmost one, for clicks
      just inside its first and its last letter.
  covered <shots> <name> <left> <bottom> <right> <top>: no blue letters show within the
      rectangle: a panel has come over the text there."""
import itertools
import json
import os
import struct
import sys
import zlib

DESIGN_WIDTH, DESIGN_HEIGHT = 800, 480
# The titles stand 200 units above the centre, in the large font.
TITLE_Y, TITLE_HALF_HEIGHT = 200, 22
# Title strokes are white; the stars behind are dim or a pixel or two.
WHITE = 230
INK_PER_COLUMN = 2
SAME, DIFFERENT = 0.25, 0.4
GRID_COLUMNS, GRID_ROWS = 40, 24
# With the pointer at rest, one page differs from itself by its animations only.
GRID_SAME, GRID_DIFFERENT = 0.008, 0.012
WIDTH_TOLERANCE = 6


def read_png(path):
    data = open(path, "rb").read()
    width, height = struct.unpack(">II", data[16:24])
    body, at = b"", 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            body += data[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(body)
    stride = 1 + 3 * width
    return width, height, [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]


# Letters and words of a title stand closer than this; a star further off is
# not part of it.
TITLE_GAP = 30
# A star is a few pixels tall; the title's letters are taller than this.
LETTER_INK = 8


def runs_of(columns, gap):
    """Runs of inked columns, each [first, last], joined across gaps up to gap."""
    runs = []
    for x in columns:
        if runs and x - runs[-1][1] <= gap:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return runs


def band_of(path):
    """White pixels in each design column of the title band."""
    width, height, rows = read_png(path)
    # The picture keeps its shape in the middle of the screen.
    scale = min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT)
    left = (width - DESIGN_WIDTH * scale) / 2
    top = int(height / 2 - (TITLE_Y + TITLE_HALF_HEIGHT) * scale)
    bottom = int(height / 2 - (TITLE_Y - TITLE_HALF_HEIGHT) * scale)
    columns = [0] * DESIGN_WIDTH
    for row in rows[max(top, 0):bottom]:
        for x in range(width):
            column = int((x - left) / scale)
            if 0 <= column < DESIGN_WIDTH and min(row[3 * x:3 * x + 3]) >= WHITE:
                columns[column] += 1
    columns = [c if c >= INK_PER_COLUMN else 0 for c in columns]
    # Specks too short to be letters are the stars behind: left out.
    inked = [x for x, count in enumerate(columns) if count]
    letters = set(x for first, last in runs_of(inked, 1) if max(columns[first:last + 1]) >= LETTER_INK
                  for x in range(first, last + 1))
    return [c if x in letters else 0 for x, c in enumerate(columns)]


def grid_of(path):
    """The mean brightness of each cell of the screen, 0..255, from every second pixel of every
    second row."""
    width, height, rows = read_png(path)
    sums = [0.0] * (GRID_COLUMNS * GRID_ROWS)
    counts = [0] * (GRID_COLUMNS * GRID_ROWS)
    # The pixels taken from a row, k = x / 2, fall into the cells' columns in runs: each cell's
    # run is summed by slices of the row's channels, not pixel by pixel.
    runs, first = [], 0
    for column, run in itertools.groupby(x * GRID_COLUMNS // width for x in range(0, width, 2)):
        count = len(list(run))
        runs.append((column, first, first + count))
        first += count
    for y in range(0, height, 2):
        row, cell_row = rows[y], y * GRID_ROWS // height * GRID_COLUMNS
        red, green, blue = row[0::6], row[1::6], row[2::6]
        for column, begin, end in runs:
            sums[cell_row + column] += (sum(red[begin:end]) + sum(green[begin:end]) + sum(blue[begin:end])) / 3
            counts[cell_row + column] += end - begin
    return [s / n for s, n in zip(sums, counts)]


def band_distance(a, b):
    """0 for the same band, 1 for bands with nothing in common."""
    total = sum(max(x, y) for x, y in zip(a, b))
    return 0.0 if total == 0 else sum(abs(x - y) for x, y in zip(a, b)) / total


def compare(a, b):
    """How unlike two screens are, and the limits for "the same" and "another" page."""
    if any(a["band"]) and any(b["band"]):
        return band_distance(a["band"], b["band"]), SAME, DIFFERENT
    d = sum(abs(x - y) for x, y in zip(a["grid"], b["grid"])) / len(a["grid"]) / 255
    return d, GRID_SAME, GRID_DIFFERENT


def screen(shots, name):
    path = os.path.join(shots, name + ".png")
    return {"band": band_of(path), "grid": grid_of(path)}


def title_width(band):
    """The width of the run of letters over the middle of the screen: the
    centred title."""
    runs = runs_of([x for x, count in enumerate(band) if count], TITLE_GAP)
    if not runs:
        return 0
    centre = DESIGN_WIDTH // 2

    def distance(run):
        return 0 if run[0] <= centre <= run[1] else min(abs(run[0] - centre), abs(run[1] - centre))

    first, last = min(runs, key=distance)
    return last - first + 1


def kept(shots, name):
    return json.load(open(os.path.join(shots, name + ".band")))


def opened(shots, name, parent, width):
    page = screen(shots, name)
    print("%s: title %d units wide" % (name, title_width(page["band"])))
    ok = True
    if parent:
        d, _, different = compare(page, kept(shots, parent))
        print("  unlike %s: %.3f" % (parent, d))
        ok &= d > different
        for other in sorted(os.listdir(shots)):
            if other.endswith(".band") and other[:-5] != name:
                record = kept(shots, other[:-5])
                if record["parent"] == parent:
                    d, _, different = compare(page, record)
                    print("  unlike %s beside it: %.3f" % (other[:-5], d))
                    ok &= d > different
    if width != "-" and abs(title_width(page["band"]) - int(width)) > WIDTH_TOLERANCE:
        print("  expected a title %s units wide" % width)
        ok = False
    page["parent"] = parent
    json.dump(page, open(os.path.join(shots, name + ".band"), "w"))
    return ok


def popup(shots, name, parent):
    page, below = screen(shots, name), kept(shots, parent)
    band = band_distance(page["band"], below["band"])
    grid = sum(abs(x - y) for x, y in zip(page["grid"], below["grid"])) / len(page["grid"]) / 255
    print("%s: over %s: title band %.3f, screen %.3f" % (name, parent, band, grid))
    return band < SAME and grid > GRID_DIFFERENT


def back(shots, name, parent):
    d, same, _ = compare(screen(shots, name), kept(shots, parent))
    print("%s: like %s: %.3f" % (name, parent, d))
    return d < same


# A pixel differs when a colour channel moves this far; a rectangle has
# changed when this share of its pixels did, and is unchanged below the other.
PIXEL_DIFFERENT = 48
REGION_CHANGED, REGION_SAME = 0.01, 0.002


def region_difference(now, before, rectangle):
    """The share of the design rectangle's pixels that differ between two pictures."""
    width, height, now_rows = now
    _, _, before_rows = before
    left, bottom, right, top = (float(v) for v in rectangle)
    scale = min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT)
    x0, x1 = (max(0, min(width, int(width / 2 + v * scale))) for v in (left, right))
    y0, y1 = (max(0, min(height, int(height / 2 - v * scale))) for v in (top, bottom))
    # Rows alike are passed over whole: a still screen is checked at once.
    different = 0
    for y in range(y0, y1):
        a, b = now_rows[y][3 * x0:3 * x1], before_rows[y][3 * x0:3 * x1]
        if a == b:
            continue
        for x in range(0, len(a), 3):
            if max(abs(a[x] - b[x]), abs(a[x + 1] - b[x + 1]), abs(a[x + 2] - b[x + 2])) >= PIXEL_DIFFERENT:
                different += 1
    total = (x1 - x0) * (y1 - y0)
    return different / total if total else 0.0


def compare_regions(shots, name, earlier, expectations):
    now = read_png(os.path.join(shots, name + ".png"))
    before = read_png(os.path.join(shots, earlier + ".png"))
    ok = True
    for at in range(0, len(expectations), 5):
        expected, rectangle = expectations[at], expectations[at + 1:at + 5]
        if expected not in ("changed", "unchanged") or len(rectangle) != 4:
            sys.exit("expected changed|unchanged and four numbers, not %s" % " ".join(expectations[at:at + 5]))
        d = region_difference(now, before, rectangle)
        print("%s: %s in %s since %s: %.4f of the pixels differ" % (name, expected, " ".join(rectangle), earlier, d))
        ok &= d > REGION_CHANGED if expected == "changed" else d < REGION_SAME
    return ok


# A pixel is pale when every colour channel reaches this. The ship's hull
# fills a fifth of a patch of the ship's size; a star a few pixels of it; the
# boss's red, orange and beige none.
PALE = 170
SPOT_PATCH, SPOT_LIT, SPOT_TOLERANCE = 40, 0.1, 20


def densest_patch(picture, rectangle):
    """Where (design units) the pale pixels of the patch with the most of them within the
    rectangle stand, and the share of them."""
    width, height, rows = picture
    left, bottom, right, top = (float(v) for v in rectangle)
    scale = min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT)
    x0, x1 = (max(0, min(width, int(width / 2 + v * scale))) for v in (left, right))
    y0, y1 = (max(0, min(height, int(height / 2 - v * scale))) for v in (top, bottom))
    w, h, side = x1 - x0, y1 - y0, int(SPOT_PATCH * scale)
    # Pale pixels summed from the top left corner: any patch's count in four lookups.
    sums = [[0] * (w + 1) for _ in range(h + 1)]
    for y in range(h):
        row, line, above, run = rows[y0 + y], sums[y + 1], sums[y], 0
        for x in range(w):
            i = 3 * (x0 + x)
            run += min(row[i], row[i + 1], row[i + 2]) >= PALE
            line[x + 1] = above[x + 1] + run
    best, at = -1, (0, 0)
    for y in range(0, h - side + 1, 2):
        for x in range(0, w - side + 1, 2):
            n = sums[y + side][x + side] - sums[y][x + side] - sums[y + side][x] + sums[y][x]
            if n > best:
                best, at = n, (x, y)
    # Where the pale pixels of that patch stand: any patch that holds all of a
    # small shape counts alike, and the first of them would lie anywhere
    # around it as the stars beside it fall.
    sum_x = sum_y = 0
    for y in range(at[1], at[1] + side):
        row = rows[y0 + y]
        for x in range(at[0], at[0] + side):
            i = 3 * (x0 + x)
            if min(row[i], row[i + 1], row[i + 2]) >= PALE:
                sum_x, sum_y = sum_x + x, sum_y + y
    if best > 0:
        centre_x = (x0 + sum_x / best + 0.5 - width / 2) / scale
        centre_y = (height / 2 - (y0 + sum_y / best + 0.5)) / scale
    else:
        centre_x = (x0 + at[0] + side / 2 - width / 2) / scale
        centre_y = (height / 2 - (y0 + at[1] + side / 2)) / scale
    return centre_x, centre_y, best / (side * side) if side else 0.0


def spot(shots, name, rectangle, x, y, least=SPOT_LIT):
    found_x, found_y, lit = densest_patch(read_png(os.path.join(shots, name + ".png")), rectangle)
    print("%s: the densest pale patch in %s at %.0f %.0f (%.2f pale), expected at %s %s" %
          (name, " ".join(rectangle), found_x, found_y, lit, x, y))
    return lit > float(least) and abs(found_x - float(x)) <= SPOT_TOLERANCE and abs(found_y - float(y)) <= SPOT_TOLERANCE


# The menus' blue text: blue strong, red weak, its smoothed edges too; the
# stars and the white letters are not.
INK_BLUE, INK_TINT = 150, 60
# Letters and words of a line stand closer than this (design units).
INK_GAP = 12


def inked_columns(picture, rectangle):
    """The screen columns within the design rectangle that hold blue ink, each with its inked
    rows, and the picture's scale."""
    width, height, rows = picture
    left, bottom, right, top = (float(v) for v in rectangle)
    scale = min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT)
    x0, x1 = (max(0, min(width, int(width / 2 + v * scale))) for v in (left, right))
    y0, y1 = (max(0, min(height, int(height / 2 - v * scale))) for v in (top, bottom))
    columns = {}
    for y in range(y0, y1):
        row = rows[y]
        for x in range(x0, x1):
            red, blue = row[3 * x], row[3 * x + 2]
            if blue >= INK_BLUE and blue - red >= INK_TINT:
                columns.setdefault(x, []).append(y)
    return columns, scale


def covered(shots, name, rectangle):
    columns, _ = inked_columns(read_png(os.path.join(shots, name + ".png")), rectangle)
    print("%s: %d columns of blue ink in %s" % (name, len(columns), " ".join(rectangle)))
    return not columns


def ink(shots, name, rectangle):
    picture = read_png(os.path.join(shots, name + ".png"))
    width = picture[0]
    columns, scale = inked_columns(picture, rectangle)
    runs = runs_of(sorted(columns), INK_GAP * scale)
    if not runs:
        print("%s: no blue ink in %s" % (name, " ".join(rectangle)), file=sys.stderr)
        return False
    centre = width / 2
    first, last = min(runs, key=lambda run: 0 if run[0] <= centre <= run[1] else
                      min(abs(run[0] - centre), abs(run[1] - centre)))

    def middle(x):
        return (min(columns[x]) + max(columns[x])) // 2

    print("%s: the line's ink from %d to %d, design %.1f to %.1f" %
          (name, first, last, (first - centre) / scale, (last - centre) / scale), file=sys.stderr)
    print("%d %d %d %d" % (first, middle(first), last, middle(last)))
    return True


def main():
    mode, shots, name = sys.argv[1:4]
    if mode == "opened":
        ok = opened(shots, name, sys.argv[4], sys.argv[5])
    elif mode == "compare":
        ok = compare_regions(shots, name, sys.argv[4], sys.argv[5:])
    elif mode == "spot":
        ok = spot(shots, name, sys.argv[4:8], sys.argv[8], sys.argv[9], *sys.argv[10:11])
    elif mode == "ink":
        ok = ink(shots, name, sys.argv[4:8])
    elif mode == "covered":
        ok = covered(shots, name, sys.argv[4:8])
    elif mode == "popup":
        ok = popup(shots, name, sys.argv[4])
    else:
        ok = back(shots, name, sys.argv[4])
    sys.exit(0 if ok else 1)


main()
