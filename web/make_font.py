"""Makes the listing font of the page: the code points of a list, taken from
Noto Sans Mono, with what it lacks drawn from Noto Sans Symbols 2 or, for the
pieces of the cell (Unicode 13's blocks, the corner triangles), made from its
own full block, so that no listing falls back to another font. Every glyph is one cell wide, as on the Atari's
screen: a wider one is scaled down into the cell.

    make_font.py CODEPOINTS MONO SYMBOLS OUT.woff

CODEPOINTS holds one hexadecimal code point a line (web/glyph_list.cc).
Needs fontTools (Debian: python3-fonttools).
"""

import sys

from fontTools import subset
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

FAMILY = "Listomat ATASCII"
POSTSCRIPT = "ListomatATASCII-Regular"
# Room left on either side of a glyph that had to be fitted into the cell.
MARGIN = 30
# Pieces of the cell that Noto Sans Mono lacks or draws two cells wide,
# made from its full block, so that they join as the block elements do: the
# corners of each, clockwise, in fractions of the full block (x right, y up).
CELL_PIECES = {
    0x1FB82: [(0, 3 / 4), (0, 1), (1, 1), (1, 3 / 4)],  # upper one quarter block
    0x1FB85: [(0, 1 / 4), (0, 1), (1, 1), (1, 1 / 4)],  # upper three quarters block
    0x1FB87: [(3 / 4, 0), (3 / 4, 1), (1, 1), (1, 0)],  # right one quarter block
    0x1FB8A: [(1 / 4, 0), (1 / 4, 1), (1, 1), (1, 0)],  # right three quarters block
    0x25E2: [(0, 0), (1, 1), (1, 0)],  # lower right triangle
    0x25E3: [(0, 0), (0, 1), (1, 0)],  # lower left triangle
    0x25E4: [(0, 0), (0, 1), (1, 1)],  # upper left triangle
    0x25E5: [(0, 1), (1, 1), (1, 0)],  # upper right triangle
}


def bounds(glyph_set, name):
    pen = BoundsPen(glyph_set)
    glyph_set[name].draw(pen)
    return pen.bounds


def redrawn(glyph_set, name, scale, dx, dy):
    """The glyph, decomposed, scaled about the origin and moved."""
    recording = DecomposingRecordingPen(glyph_set)
    glyph_set[name].draw(recording)
    pen = TTGlyphPen(None)
    recording.replay(TransformPen(pen, (scale, 0, 0, scale, dx, dy)))
    return pen.glyph()


def fitted(glyph_set, name, cell):
    """The glyph scaled (never enlarged) and centred into a cell of the
    given width, about the middle of its ink."""
    box = bounds(glyph_set, name)
    if box is None:
        return TTGlyphPen(None).glyph()
    x0, y0, x1, y1 = box
    scale = min(1.0, (cell - 2 * MARGIN) / (x1 - x0))
    middle_x, middle_y = (x0 + x1) / 2, (y0 + y1) / 2
    return redrawn(glyph_set, name, scale, cell / 2 - middle_x * scale, middle_y * (1 - scale))


def cell_piece(full_block, corners):
    x0, y0, x1, y1 = full_block
    pen = TTGlyphPen(None)
    points = [(round(x0 + (x1 - x0) * x), round(y0 + (y1 - y0) * y)) for x, y in corners]
    pen.moveTo(points[0])
    for point in points[1:]:
        pen.lineTo(point)
    pen.closePath()
    return pen.glyph()


def main(points_file, mono_file, symbols_file, out_file):
    with open(points_file) as f:
        points = sorted({int(line, 16) for line in f if line.strip()})
    # The build gives the same bytes each time: the date stays the original's.
    font = TTFont(mono_file, recalcTimestamp=False)
    symbols = TTFont(symbols_file)
    if font["head"].unitsPerEm != symbols["head"].unitsPerEm:
        sys.exit("make_font.py: the two fonts differ in units per em")
    mono_cmap, symbols_cmap = font.getBestCmap(), symbols.getBestCmap()
    glyph_set, symbols_set = font.getGlyphSet(), symbols.getGlyphSet()
    glyf, hmtx = font["glyf"], font["hmtx"]
    cell = hmtx[mono_cmap[ord("0")]][0]
    full_block = bounds(glyph_set, mono_cmap[0x2588])

    # What each code point is drawn with, decided before the font changes.
    made = {}
    for point in points:
        if point in CELL_PIECES:
            made[point] = ("made from the full block", cell_piece(full_block, CELL_PIECES[point]))
        elif point in mono_cmap:
            name = mono_cmap[point]
            if hmtx[name][0] != cell:
                made[point] = ("fitted from Noto Sans Mono", fitted(glyph_set, name, cell))
        elif point in symbols_cmap:
            made[point] = ("from Noto Sans Symbols 2", fitted(symbols_set, symbols_cmap[point], cell))
        else:
            sys.exit("make_font.py: no font has U+%04X" % point)

    order = font.getGlyphOrder()
    mapping = dict(mono_cmap)
    for point, (how, glyph) in made.items():
        name = "listomat%04X" % point
        if name not in order:
            order.append(name)
        glyf[name] = glyph
        glyph.recalcBounds(glyf)
        hmtx[name] = (cell, glyph.xMin if glyph.numberOfContours else 0)
        mapping[point] = name
        print("U+%04X: %s" % (point, how))
    font.setGlyphOrder(order)
    # One Unicode table of each kind, the full one holding plane 1 too.
    tables = []
    for platform, encoding, form in ((0, 3, 4), (3, 1, 4), (0, 4, 12), (3, 10, 12)):
        table = CmapSubtable.newSubtable(form)
        table.platformID, table.platEncID, table.language = platform, encoding, 0
        table.cmap = {p: n for p, n in mapping.items() if form == 12 or p <= 0xFFFF}
        tables.append(table)
    font["cmap"].tables = tables

    options = subset.Options()
    options.hinting = False
    options.layout_features = []
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=points)
    subsetter.subset(font)

    # A font changed from the Noto fonts goes by a name of its own.
    name = font["name"]
    version = name.getDebugName(5) or ""
    for record in list(name.names):
        if record.nameID in (1, 3, 4, 6, 16, 17):
            name.removeNames(nameID=record.nameID)
    name.setName(FAMILY, 1, 3, 1, 0x409)
    name.setName("%s; %s" % (POSTSCRIPT, version), 3, 3, 1, 0x409)
    name.setName(FAMILY, 4, 3, 1, 0x409)
    name.setName(POSTSCRIPT, 6, 3, 1, 0x409)
    name.setName("Made for Listomat from Noto Sans Mono and Noto Sans Symbols 2", 10, 3, 1, 0x409)

    missing = [p for p in points if p not in font.getBestCmap()]
    if missing:
        sys.exit("make_font.py: the subset lacks " + " ".join("U+%04X" % p for p in missing))
    font.flavor = "woff"
    font.save(out_file)
    print("%s: %d code points" % (out_file, len(points)))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
