#!/usr/bin/env python3
"""Writes the master formats drawing data/cad/Форматы/Форматы ЕСКД.SLDDRW.

Four base sheets, A3 in size: ESKD_H1 and ESKD_V1 (first sheets, title block
of form 1, 185 x 55 mm), ESKD_NEXT_H and ESKD_NEXT_V (following sheets, form
2a, 185 x 15 mm). Each format has a sketch whose dimensions DH and DV drive
the frame (20 mm from the left edge, 5 mm from the others); the title block
and its notes keep to the frame's lower right corner, column 26 to its upper
left one, the margin columns stay where they are. Lengths in metres. The
frame, the outlines of column 26 and the margin columns, and the title
block's outline, columns and main horizontals are main lines, 0.6 mm wide (a
third number after a line's two points); the other lines are thin.
"""
import json
import math
import os

MM = 0.001
BASES = [  # sheet, sketch, width, height (mm), title-block form
    ("ESKD_H1", "Эскиз15", 420, 297, 1),
    ("ESKD_V1", "Эскиз22", 297, 420, 1),
    ("ESKD_NEXT_H", "Эскиз20", 420, 297, 2),
    ("ESKD_NEXT_V", "Эскиз25", 297, 420, 2),
]
BLOCK_W = 185
MAIN = 0.6  # mm, the width of a main line


def pt(x, y, right=False, top=False):
    p = [round(x * MM, 6), round(y * MM, 6)]
    if right or top:
        p += [1 if right else 0, 1 if top else 0]
    return p


def thick(line):
    """The line drawn as a main line: its width follows its two points."""
    return line + [MAIN * MM]


def block_lines(form):
    """Title-block lines, x from the block's right edge (negative), y up.

    Main lines: the outline, the columns of the signature and designation
    blocks, the lines above and below the captions of the changes and of the
    literas, mass and scale, and the lines between the fields; thin: the rows
    of changes and signatures, the litera cells and the sheet's cells.
    """
    h = 55 if form == 1 else 15
    seg = []
    def line(x1, y1, x2, y2, main=True):
        s = [pt(x1 - BLOCK_W, y1, right=True), pt(x2 - BLOCK_W, y2, right=True)]
        seg.append(thick(s) if main else s)
    line(0, h, BLOCK_W, h)
    line(0, 0, 0, h)
    # On a first sheet the change number's column runs through the change
    # rows and their captions only; the signature rows give their roles 17 mm.
    line(7, 30 if form == 1 else 0, 7, h)
    for x in (17, 40, 55, 65):
        line(x, 0, x, h)
    captions = 30 if form == 1 else 0  # the captions' row of the changes
    for y in range(5, h, 5):
        line(0, y, 65, y, main=y in (captions, captions + 5))
    if form == 2:
        line(175, 0, 175, 15)
        line(175, 8, 185, 8, main=False)
        return seg
    line(65, 40, 185, 40)
    line(65, 15, 185, 15)
    line(135, 0, 135, 40)
    line(135, 35, 185, 35)
    line(135, 20, 185, 20)
    for x in (140, 145):
        line(x, 20, x, 35, main=False)
    for x in (150, 167):
        line(x, 20, x, 40)
    line(155, 15, 155, 20, main=False)
    return seg


def note(name, text, x, y, height=3.5, angle=0.0):
    return {"name": name, "text": text, "x": round(x * MM, 6), "y": round(y * MM, 6),
            "height": round(height * MM, 6), "angle": angle}


def base_sheet(name, sketch, width, height, form):
    dh, dv = width - 25, height - 10
    ox, oy = 20, 5
    bx = ox + dh - BLOCK_W  # the block's left edge on the sheet
    frame = [thick(line) for line in (
        [pt(0, 0), pt(0, 0, right=True)], [pt(0, 0, right=True), pt(0, 0, right=True, top=True)],
        [pt(0, 0, right=True, top=True), pt(0, 0, top=True)], [pt(0, 0, top=True), pt(0, 0)])]
    # Column 26: the designation turned, at the frame's upper left corner.
    col26 = [thick([pt(0, -14, top=True), pt(70, -14, top=True)]), thick([pt(70, -14, top=True), pt(70, 0, top=True)])]
    # Margin columns 19 to 23 left of the frame, 12 mm wide.
    margin = [thick([pt(-12, 0), pt(-12, 145)]), [pt(-7, 0), pt(-7, 145)]]
    for y in (0, 25, 60, 85, 110, 145):
        line = [pt(-12, y), pt(0, y)]
        margin.append(thick(line) if y in (0, 145) else line)
    right, top, notes = [], [], []
    caption = [0]

    def field(code, x, y, h=3.5, angle=0.0, follows="right", text=""):
        notes.append(note(code, text, bx + x if follows == "right" else x, oy + y, h, angle))
        (right if follows == "right" else top if follows == "top" else []).append(code)

    def label(text, x, y, h=2.5, angle=0.0, follows="right"):
        caption[0] += 1
        name = "DetailItem%d" % caption[0]
        notes.append(note(name, text, bx + x if follows == "right" else x, oy + y, h, angle))
        (right if follows == "right" else top if follows == "top" else []).append(name)

    heads = [(1, "Изм."), (8, "Лист"), (18, "№ докум."), (41, "Подп."), (56, "Дата")]
    if form == 1:
        for x, text in heads:
            label(text, x, 31)
        for code, x in (("IZME", 1), ("IZML", 8), ("NDOC", 18), ("IZMD", 56)):
            field(code, x, 36, 2.5)
        for y, role, code, date in ((26, "Разраб.", "DESI", "DESD"), (21, "Пров.", "CHEC", "CHED"),
                                    (16, "Т.контр.", "TCON", "TCOD"), (6, "Н.контр.", "NCON", "NCOD"),
                                    (1, "Утв.", "APPR", "APPD")):
            label(role, 1, y)
            field(code, 18, y, 2.5)
            field(date, 56, y, 2.5)
        field("ADDB", 1, 11, 2.5)
        field("ADDF", 18, 11, 2.5)
        field("ADDD", 56, 11, 2.5)
        field("OBOZ", 70, 45, 5)
        field("NAIM", 68, 30, 5)
        field("MATE", 68, 6, 3.5)
        label("Лит.", 138, 36)
        label("Масса", 152, 36)
        label("Масштаб", 168, 36)
        for code, x in (("L1", 136), ("L2", 141), ("L3", 146)):
            field(code, x, 26)
        field("MASS", 152, 26)
        field("SCAL", 169, 26)
        label("Лист", 136, 16)
        field("PAGE", 145, 16, 2.5)
        label("Листов", 156, 16)
        field("PAGS", 172, 16, 2.5)
        field("FIRM", 137, 6)
    else:
        for x, text in heads:
            label(text, x, 1)
        for code, x in (("IZME", 1), ("IZML", 8), ("NDOC", 18), ("IZMD", 56)):
            field(code, x, 6, 2.5)
        field("OBOZ", 80, 5, 5)
        label("Лист", 176, 10)
        # A following sheet prints its own number: a link of its own, which
        # the template generation leaves as it is.
        field("PAGE", 178, 2, 3.5, text='$PRP:"SW-Current Sheet"')
    # Below the frame, whole in the 5-mm margin: the letters clear of the
    # frame's line, their descenders inside the paper.
    field("FRMT", 140, -3.8, 2.5)
    label("Копировал", 80, -3.8)
    # Column 26 and the margin columns, turned.
    notes.append(note("OBOZ_180", "", ox + 65, oy + dv - 5, 3.5, math.pi))
    top.append("OBOZ_180")
    for code, caption_text, y0, length in (("INPO", "Инв. № подл.", 0, 25), ("INPD", "Подп. и дата", 25, 35),
                                           ("INVZ", "Взам. инв. №", 60, 25), ("INDU", "Инв. № дубл.", 85, 25),
                                           ("INDD", "Подп. и дата", 110, 35)):
        notes.append(note(code, "", ox - 1.5, oy + y0 + 2, 2.5, math.pi / 2))
        caption[0] += 1
        notes.append(note("DetailItem%d" % caption[0], caption_text, ox - 8, oy + y0 + 2, 2.5, math.pi / 2))
    return {
        "name": name, "width": width * MM, "height": height * MM, "scale": [1, 1], "firstAngle": True,
        "template": "", "formatName": name.replace("_", " "),
        "formatNotes": notes,
        "formatDrawing": {"sketches": [{
            "name": sketch, "origin": [ox * MM, oy * MM],
            "dimensions": [{"name": "DH", "value": dh * MM, "horizontal": True},
                           {"name": "DV", "value": dv * MM, "horizontal": False}],
            "lines": frame + block_lines(form) + col26 + margin,
            "notesRight": right, "notesTop": top}]},
        "notes": [], "views": [],
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "data", "cad", "Форматы", "Форматы ЕСКД.SLDDRW")
    doc = {"format": "tovrin-cad-document", "type": 3, "properties": [],
           "sheets": [base_sheet(*base) for base in BASES], "activeSheet": "ESKD_H1"}
    with open(target, "w", encoding="utf-8") as out:
        json.dump(doc, out, ensure_ascii=False, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
