#!/usr/bin/env python3
"""Draws the hidden-object scenes' art and writes their scene files.

Each scene is a painted background (1080x1920, the bottom 340 px left calm for
the indicator) and items drawn as separate SVGs with transparent surroundings,
shown at their natural size so that taps can test their pixels. The items'
places, overlaps and fly variants are set here and written into
content/Scenes/<scene>.scene.json; run again after changing anything:

    python3 tools/make_hidden_objects.py
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "content", "Resources", "Sprites", "HiddenObjects")
SCENES = os.path.join(ROOT, "content", "Scenes")

PAPER, INK, INK2, NIGHT = "#F4EFE6", "#3D405B", "#464A68", "#1B1C2B"
TERRA, SAND, SAGE, GREEN, SKY = "#E07A5F", "#F2CC8F", "#81B29A", "#588157", "#A8DADC"
BROWN, DARK = "#7F5539", "#3D2B2B"
BLUE = "#1D5E89"


def opacity(shape):
    # nanosvg reads #RRGGBB only: an alpha pair becomes fill-opacity.
    import re
    return re.sub(r'fill="#([0-9A-Fa-f]{6})([0-9A-Fa-f]{2})"',
                  lambda m: f'fill="#{m.group(1)}" fill-opacity="{int(m.group(2), 16) / 255:.2f}"', shape)


def svg(w, h, body):
    body = [opacity(b) for b in body]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + "\n".join("  " + b for b in body) + "\n</svg>\n")


def rect(x, y, w, h, fill, rx=0):
    r = f' rx="{rx}"' if rx else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}"{r} fill="{fill}"/>'


def circle(cx, cy, r, fill):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"/>'


def ring(cx, cy, r, width, stroke):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{stroke}" stroke-width="{width}"/>'


def ellipse(cx, cy, rx, ry, fill):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"/>'


def path(d, fill):
    return f'<path d="{d}" fill="{fill}"/>'


def poly(points, fill):
    return f'<polygon points="{" ".join(f"{x},{y}" for x, y in points)}" fill="{fill}"/>'


# --- items: (width, height, shapes) ----------------------------------------

def item_book():
    return 170, 120, [
        rect(6, 20, 158, 92, DARK, 8), rect(14, 26, 146, 14, PAPER, 3), rect(14, 12, 150, 88, TERRA, 8),
        rect(14, 12, 22, 88, "#B85C45", 6), rect(60, 40, 74, 10, SAND, 3), rect(60, 58, 50, 8, SAND, 3)]


def item_candle():
    return 80, 190, [
        ellipse(40, 176, 36, 10, SAND), rect(30, 150, 20, 28, "#D9AE6B"), ellipse(40, 150, 24, 7, SAND),
        rect(26, 58, 28, 94, PAPER, 4), ellipse(40, 58, 14, 5, "#E8E0D2"), rect(38, 40, 4, 18, DARK),
        path("M40 4 C52 22 52 36 40 42 C28 36 28 22 40 4 Z", SAND), ellipse(40, 32, 5, 8, TERRA)]


def item_key():
    return 170, 70, [
        ring(30, 35, 20, 12, SAND), rect(48, 29, 110, 12, SAND, 4), rect(128, 40, 10, 22, SAND),
        rect(146, 40, 10, 16, SAND), circle(30, 35, 5, "#D9AE6B")]


def item_magnifier():
    return 160, 160, [
        ring(62, 62, 44, 14, BROWN), circle(62, 62, 37, "#A8DADC88"), circle(48, 48, 10, "#F4EFE6AA"),
        poly([(92, 100), (102, 90), (154, 142), (144, 152)], DARK)]


def item_quill():
    return 90, 230, [
        path("M70 6 C92 40 78 120 40 176 L30 170 C34 110 44 44 70 6 Z", PAPER),
        path("M70 6 C60 60 46 120 34 172 L36 174 C50 120 64 60 70 6 Z", "#D8CFC0"),
        poly([(30, 168), (40, 176), (14, 226), (10, 224)], INK)]


def item_inkwell():
    return 110, 110, [
        ellipse(55, 100, 50, 9, NIGHT), path("M14 96 L22 44 L88 44 L96 96 Z", INK2), rect(34, 26, 42, 20, INK, 4),
        rect(30, 18, 50, 10, DARK, 4), rect(28, 58, 18, 26, "#6A6F94", 3)]


def item_glasses():
    return 180, 70, [
        ring(42, 38, 28, 8, DARK), ring(138, 38, 28, 8, DARK), path("M66 30 Q90 14 114 30 L110 36 Q90 24 70 36 Z",
                                                                    DARK),
        rect(0, 26, 16, 6, DARK, 3), rect(164, 26, 16, 6, DARK, 3)]


def item_teacup():
    return 150, 110, [
        ellipse(75, 96, 70, 12, PAPER), ellipse(75, 94, 40, 6, "#E3D8C8"), path("M22 24 L128 24 C124 70 104 92 75 92 C46 92 26 70 22 24 Z", SAGE),
        ellipse(75, 24, 53, 10, "#9CC4AF"), ellipse(75, 24, 44, 6, BROWN), ring(134, 48, 14, 8, SAGE),
        rect(40, 48, 70, 8, PAPER, 4)]


def item_hourglass():
    return 110, 170, [
        rect(6, 6, 98, 14, BROWN, 5), rect(6, 150, 98, 14, BROWN, 5), rect(12, 18, 8, 134, DARK), rect(90, 18, 8, 134, DARK),
        path("M26 20 L84 20 C84 56 60 70 58 85 C60 100 84 114 84 150 L26 150 C26 114 50 100 52 85 C50 70 26 56 26 20 Z",
             "#DDEFF0"),
        path("M34 34 L76 34 C72 52 60 62 55 74 C50 62 38 52 34 34 Z", SAND), poly([(55, 92), (84, 150), (26, 150)], SAND)]


def item_watch():
    return 120, 160, [
        ring(60, 22, 14, 6, SAND), rect(52, 34, 16, 14, SAND, 3), circle(60, 100, 56, SAND), circle(60, 100, 46, PAPER),
        rect(57, 64, 6, 38, INK), poly([(58, 98), (62, 102), (86, 118), (84, 122)], INK), circle(60, 100, 5, TERRA)]


def item_scroll():
    return 200, 100, [
        rect(20, 20, 160, 60, PAPER), rect(40, 36, 110, 6, "#CFC3AE", 3), rect(40, 52, 90, 6, "#CFC3AE", 3),
        ellipse(20, 50, 18, 42, SAND), ellipse(180, 50, 18, 42, SAND), ellipse(20, 50, 8, 34, "#D9AE6B"),
        ellipse(180, 50, 8, 34, "#D9AE6B"), rect(92, 16, 16, 68, TERRA)]


def item_lantern():
    return 120, 170, [
        rect(56, 0, 8, 20, DARK), rect(36, 18, 48, 12, DARK, 4), ellipse(60, 92, 54, 64, TERRA),
        ellipse(60, 92, 34, 56, "#EC9A80"), rect(8, 88, 104, 6, "#B85C45"), rect(8, 60, 104, 5, "#B85C45"),
        rect(8, 118, 104, 5, "#B85C45"), rect(36, 150, 48, 12, DARK, 4), rect(54, 160, 12, 10, SAND)]


def item_envelope():
    return 170, 110, [
        rect(4, 6, 162, 100, PAPER, 6), poly([(4, 10), (85, 64), (166, 10), (166, 20), (85, 74), (4, 20)], "#DCD2C2"),
        circle(85, 66, 14, TERRA), circle(85, 66, 7, "#B85C45")]


def item_compass():
    return 130, 130, [
        circle(65, 65, 60, BROWN), circle(65, 65, 48, PAPER), poly([(65, 22), (75, 65), (65, 108), (55, 65)], INK),
        poly([(65, 22), (75, 65), (55, 65)], TERRA), circle(65, 65, 6, SAND)]


ITEMS = {
    "book": item_book, "candle": item_candle, "key": item_key, "magnifier": item_magnifier, "quill": item_quill,
    "inkwell": item_inkwell, "glasses": item_glasses, "teacup": item_teacup, "hourglass": item_hourglass,
    "watch": item_watch, "scroll": item_scroll, "lantern": item_lantern, "envelope": item_envelope,
    "compass": item_compass,
}


# --- the library background --------------------------------------------------

def shelf_books(x0, y, width, seed):
    out = []
    x = x0
    colours = [TERRA, BLUE, INK, SAGE, SAND, GREEN, "#B85C45", INK2]
    i = seed
    while x < x0 + width - 30:
        w = 26 + (i * 7) % 22
        h = 120 + (i * 13) % 46
        out.append(rect(x, y - h, w, h, colours[i % len(colours)]))
        if i % 3 == 0:
            out.append(rect(x + 4, y - h + 20, w - 8, 6, "#F4EFE655"))
        x += w + 4
        i += 1
    return out


def library_background():
    body = [rect(0, 0, 1080, 1920, "#C9B28F"), rect(0, 0, 1080, 90, "#5E4230")]
    # The window between the bookcases: dusk over the lake.
    body += [rect(380, 170, 320, 520, BROWN, 12), rect(396, 186, 288, 488, "#E9A47E"), rect(396, 450, 288, 224, "#F2CC8F"),
             rect(396, 560, 288, 114, "#6C7FA0"), rect(396, 540, 288, 24, "#3D405B"), rect(532, 186, 16, 488, BROWN),
             rect(396, 420, 288, 14, BROWN), circle(610, 300, 34, "#F4EFE6CC")]
    # Bookcases.
    for x0 in (30, 740):
        body += [rect(x0, 110, 310, 1140, BROWN), rect(x0 + 16, 126, 278, 1108, "#5E4230")]
        for k, y in enumerate((330, 560, 790, 1020, 1230)):
            body += shelf_books(x0 + 22, y - 4, 270, k * 5 + x0 // 10)
            body.append(rect(x0 + 16, y - 4, 278, 18, BROWN))
    # The wall between: a framed painting of the lake and the hut.
    body += [rect(380, 720, 320, 520, "#BFA27C"), rect(418, 748, 244, 184, BROWN, 6), rect(430, 760, 220, 160, SKY),
             rect(430, 850, 220, 70, "#6C7FA0"), poly([(430, 850), (500, 800), (560, 850)], GREEN),
             poly([(520, 850), (600, 790), (650, 850)], "#4A6B48"), rect(590, 830, 30, 20, DARK),
             poly([(585, 832), (605, 816), (625, 832)], TERRA)]
    # A globe on the left bookcase's top shelf and papers on the right one.
    body += [rect(236, 306, 8, 20, DARK), circle(240, 270, 40, BLUE), path("M212 250 C232 262 250 240 268 262 "
                                                                          "C256 290 230 296 214 284 Z", SAGE),
             rect(220, 318, 40, 8, DARK, 3), rect(900, 1000, 120, 16, PAPER), rect(905, 986, 110, 16, "#E8E0D2"),
             rect(896, 972, 116, 16, PAPER)]
    # The floor and the reading table.
    body += [rect(0, 1250, 1080, 330, "#8C6A4A")]
    for k in range(7):
        body.append(rect(0, 1262 + k * 46, 1080, 4, "#7A5B3F"))
    body += [ellipse(540, 1480, 470, 70, "#9E5B49"), ellipse(540, 1480, 400, 52, "#B06A54"),
             rect(90, 1150, 900, 40, DARK, 8), rect(120, 1190, 40, 240, DARK), rect(920, 1190, 40, 240, DARK),
             rect(100, 1128, 880, 30, "#5E4230", 8)]
    # A stack of books and a green lamp on the table.
    body += [rect(700, 1040, 170, 36, SAGE, 4), rect(712, 1004, 150, 36, INK, 4), rect(724, 972, 126, 32, TERRA, 4),
             rect(200, 960, 14, 170, SAND), ellipse(207, 1128, 50, 10, SAND), path("M140 960 L274 960 L240 890 L174 890 Z", GREEN),
             rect(560, 1100, 150, 30, PAPER), rect(574, 1088, 130, 14, "#E8E0D2")]
    # A potted fern by the left bookcase and a basket of rolled maps on the right.
    body += [path("M40 1420 L120 1420 L110 1520 L50 1520 Z", TERRA)]
    for k, (dx, dy) in enumerate(((-60, -110), (-20, -140), (20, -130), (60, -100), (0, -90))):
        body.append(path(f"M80 1420 Q{80 + dx // 2} {1420 + dy // 2} {80 + dx} {1420 + dy} Q{80 + dx // 3} {1410} 80 1420 Z",
                         GREEN if k % 2 else SAGE))
    body += [rect(960, 1380, 26, 140, SAND, 10), rect(990, 1360, 26, 160, "#E8E0D2", 10), rect(1016, 1390, 26, 130, SAND, 10),
             path("M940 1440 L1064 1440 L1050 1530 L954 1530 Z", BROWN)]
    # The calm strip under the indicator.
    body += [rect(0, 1580, 1080, 340, "#6E5138")]
    return svg(1080, 1920, body)


# (name, x, y from the top, variant)
LIBRARY = [
    ("compass", 820, 1090, "collected"), ("scroll", 560, 1110, "classic"), ("magnifier", 600, 1080, "classic"),
    ("envelope", 330, 1100, "classic"), ("key", 360, 1090, "noscale"), ("book", 470, 1480, "classic"),
    ("glasses", 490, 1450, "classic"), ("inkwell", 905, 1440, "target"), ("quill", 890, 1380, "classic"),
    ("teacup", 760, 960, "collected"), ("candle", 300, 1040, "classic"), ("hourglass", 190, 1200, "classic"),
    ("watch", 880, 540, "particles"), ("lantern", 540, 1000, "classic"),
]


# --- the secret room's items ------------------------------------------------

def item_matchbox():
    return 130, 80, [rect(4, 14, 122, 60, TERRA, 6), rect(4, 14, 122, 16, "#B85C45", 6), rect(30, 38, 70, 24, SAND, 4),
                     rect(100, 4, 8, 40, PAPER, 3), circle(104, 6, 6, "#B85C45")]


def item_pencil():
    return 210, 40, [poly([(4, 20), (34, 6), (34, 34)], "#EBC3A0"), poly([(4, 20), (14, 15), (14, 25)], DARK),
                     rect(34, 6, 150, 28, SAND), rect(34, 6, 150, 9, "#D9AE6B"), rect(184, 6, 22, 28, TERRA, 4)]


def item_hairpin():
    return 150, 60, [rect(10, 26, 130, 8, "#9AA3B5", 4), path("M20 30 Q70 4 140 20 L140 28 Q70 14 22 36 Z", "#9AA3B5"),
                     circle(34, 22, 14, SKY), circle(34, 22, 6, PAPER)]


def item_ribbon():
    return 160, 120, [path("M80 50 C40 10 10 20 14 50 C18 78 50 74 80 58 Z", SKY),
                      path("M80 50 C120 10 150 20 146 50 C142 78 110 74 80 58 Z", SKY),
                      poly([(74, 56), (56, 116), (72, 108), (80, 64)], "#7FB8BC"),
                      poly([(86, 56), (104, 116), (88, 108), (80, 64)], "#7FB8BC"), circle(80, 54, 12, "#7FB8BC")]


def item_photo():
    return 150, 170, [rect(4, 4, 142, 162, PAPER, 4), rect(16, 16, 118, 110, "#8A8F9E"), rect(16, 92, 118, 34, "#6C7082"),
                      circle(56, 70, 14, "#C9CCD4"), rect(44, 84, 24, 30, "#C9CCD4", 6), circle(94, 68, 14, "#C9CCD4"),
                      rect(82, 82, 24, 32, "#C9CCD4", 6), rect(30, 138, 90, 8, "#CFC3AE", 3)]


def item_brush():
    return 200, 60, [rect(70, 24, 126, 12, BROWN, 5), rect(52, 18, 24, 24, "#9AA3B5", 3),
                     path("M54 20 C30 10 10 24 4 30 C10 36 30 50 54 40 Z", DARK)]


def item_tinbox():
    return 160, 110, [rect(6, 36, 148, 70, BLUE, 8), rect(2, 24, 156, 20, "#2A6E9C", 6), rect(30, 56, 100, 30, SAND, 6),
                      circle(80, 71, 10, TERRA), rect(72, 14, 16, 12, "#2A6E9C", 3)]


def item_thimble():
    return 80, 90, [path("M12 84 L18 26 C20 4 60 4 62 26 L68 84 Z", "#C9CCD4"), rect(8, 76, 64, 12, "#9AA3B5", 5),
                    circle(30, 40, 3, "#9AA3B5"), circle(40, 30, 3, "#9AA3B5"), circle(50, 40, 3, "#9AA3B5"),
                    circle(40, 52, 3, "#9AA3B5"), circle(30, 62, 3, "#9AA3B5"), circle(50, 62, 3, "#9AA3B5")]


def item_feather():
    return 100, 220, [path("M50 4 C92 50 84 150 52 200 C18 150 12 50 50 4 Z", NIGHT),
                      path("M50 4 C60 60 58 140 52 200 L48 200 C46 140 42 60 50 4 Z", INK2),
                      rect(47, 196, 6, 22, INK, 3)]


def item_bottle():
    return 90, 190, [rect(32, 4, 26, 16, BROWN, 4), rect(36, 20, 18, 40, "#4A7A5A"),
                     path("M36 58 C10 80 8 100 8 120 L8 176 C8 184 14 186 20 186 L70 186 C76 186 82 184 82 176 L82 120 "
                          "C82 100 80 80 54 58 Z", "#4A7A5A"), rect(20, 110, 50, 44, PAPER, 4), rect(28, 124, 34, 6, INK, 3)]


def item_padlock():
    return 120, 150, [ring(60, 50, 34, 14, "#9AA3B5"), rect(8, 60, 104, 86, SAND, 12), rect(8, 60, 104, 20, "#D9AE6B", 12),
                      circle(60, 98, 12, DARK), rect(55, 100, 10, 26, DARK, 3)]


def item_shell():
    return 140, 120, [path("M70 112 C20 112 4 70 14 40 C30 6 110 6 126 40 C136 70 120 112 70 112 Z", "#F5D3B8"),
                      path("M70 112 L40 18 L50 16 Z", "#E8B894"), path("M70 112 L70 10 L78 12 Z", "#E8B894"),
                      path("M70 112 L100 18 L108 22 Z", "#E8B894"), rect(48, 104, 44, 14, "#EBC3A0", 5)]


SECRET_ITEMS = {
    "matchbox": item_matchbox, "pencil": item_pencil, "hairpin": item_hairpin, "ribbon": item_ribbon,
    "photo": item_photo, "brush": item_brush, "tinbox": item_tinbox, "thimble": item_thimble, "feather": item_feather,
    "bottle": item_bottle, "padlock": item_padlock, "shell": item_shell,
}


def secret_room_background():
    body = [rect(0, 0, 1080, 1920, "#3A2E33")]
    # Brick courses in two tones.
    for row in range(0, 40):
        y = row * 40
        off = 0 if row % 2 == 0 else 60
        for col in range(-1, 10):
            x = col * 120 + off
            body.append(rect(x + 4, y + 4, 112, 32, "#4A3A3F" if (row + col) % 3 else "#54424A", 3))
    # The candle's glow on the wall and the shut panel with its raven.
    body += [ellipse(540, 1050, 460, 360, "#5E4A45"), ellipse(540, 1050, 300, 240, "#6E564C"),
             rect(700, 260, 300, 700, DARK, 10), rect(720, 280, 260, 660, "#4A3230", 8),
             path("M800 520 C830 470 900 470 920 520 L960 540 L910 560 C890 600 830 610 800 580 L770 600 Z", NIGHT),
             circle(900, 515, 7, SAND)]
    # A shelf on the left with jars and a rolled blanket.
    body += [rect(60, 560, 420, 26, BROWN), rect(80, 586, 16, 60, BROWN), rect(444, 586, 16, 60, BROWN),
             rect(90, 470, 70, 90, "#5C6F7A", 8), rect(180, 490, 60, 70, "#6E5F55", 8), rect(260, 500, 190, 60, "#8C4A3F", 30)]
    # The table, the candle and the sketchbook.
    body += [rect(140, 1160, 800, 44, DARK, 8), rect(170, 1204, 40, 300, DARK), rect(870, 1204, 40, 300, DARK),
             rect(150, 1136, 780, 30, "#5E4230", 8), rect(520, 1040, 40, 100, PAPER, 4), ellipse(540, 1136, 50, 10, SAND),
             path("M540 990 C556 1012 556 1030 540 1040 C524 1030 524 1012 540 990 Z", SAND),
             ellipse(540, 1026, 6, 10, TERRA), rect(600, 1096, 200, 40, "#7A8A6A", 4), rect(610, 1090, 180, 10, PAPER, 3)]
    # Floorboards and an old rug; the calm strip under the indicator.
    body += [rect(0, 1480, 1080, 100, "#4A362C"), rect(0, 1440, 1080, 44, "#5A4234"), ellipse(540, 1500, 420, 46, "#6E3C3A"),
             rect(0, 1580, 1080, 340, "#2A2228")]
    return svg(1080, 1920, body)


SECRET_ROOM = [
    ("tinbox", 300, 1110, "classic"), ("photo", 340, 1070, "collected"), ("pencil", 690, 1080, "noscale"),
    ("matchbox", 450, 1120, "classic"), ("hairpin", 250, 1480, "classic"), ("ribbon", 780, 1470, "classic"),
    ("bottle", 130, 500, "classic"), ("thimble", 370, 530, "target"), ("shell", 860, 1110, "particles"),
    ("brush", 600, 1480, "classic"), ("padlock", 760, 1395, "collected"), ("feather", 940, 700, "classic"),
]


# --- the hut on the far shore (CHLOE, chapter 4) ------------------------------

HUT_ITEMS = {
    "candle": item_candle, "key": item_key, "teacup": item_teacup, "lantern": item_lantern, "compass": item_compass,
    "envelope": item_envelope, "matchbox": item_matchbox, "pencil": item_pencil, "brush": item_brush,
    "feather": item_feather, "shell": item_shell, "photo": item_photo,
}


def hut_background():
    # Plank walls, lit by the stove.
    body = [rect(0, 0, 1080, 1920, "#9A7452")]
    for k in range(12):
        body.append(rect(0, 110 * k + 60, 1080, 6, "#7F5539"))
    body += [ellipse(250, 1150, 420, 380, "#A87E5A")]
    # The window: the lake and the school on its hill far away.
    body += [rect(600, 240, 380, 400, BROWN, 10), rect(620, 260, 340, 360, SKY), rect(620, 470, 340, 150, "#6C7FA0"),
             poly([(620, 470), (740, 400), (860, 470)], "#5E8C76"), rect(760, 410, 50, 50, "#B5838D"),
             poly([(756, 412), (785, 380), (814, 412)], TERRA), rect(782, 350, 6, 34, INK), rect(782, 260, 16, 360, BROWN),
             rect(620, 432, 340, 14, BROWN)]
    # Drawings pinned all over the wall, year after year.
    for k, (x, y, w, h) in enumerate(((80, 160, 150, 190), (250, 120, 170, 130), (440, 180, 120, 160),
                                      (90, 400, 130, 170), (250, 300, 190, 150), (440, 380, 130, 130),
                                      (620, 700, 160, 120), (800, 690, 170, 150), (250, 480, 150, 120))):
        body += [rect(x, y, w, h, PAPER, 4), rect(x + 14, y + 14, w - 28, h * 2 // 3 - 14, "#E9DCC9", 3),
                 path(f"M{x + 20} {y + h * 2 // 3 - 6} Q{x + w // 2} {y + 24} {x + w - 20} {y + h * 2 // 3 - 6} Z",
                      (SAGE, INK2, TERRA)[k % 3]), circle(x + w // 2, y + 8, 6, TERRA)]
    # The iron stove with its chimney and the glow in its door.
    body += [rect(120, 640, 60, 380, "#3A3A44"), rect(70, 1000, 300, 330, "#3A3A44", 14), rect(100, 1080, 240, 170, NIGHT, 10),
             ellipse(220, 1200, 90, 40, TERRA), ellipse(220, 1210, 50, 20, SAND), rect(60, 980, 320, 30, "#2B2B34", 8)]
    # The bed with a rolled sleeping bag and a table with paint jars.
    body += [rect(560, 1040, 480, 60, BROWN, 8), rect(580, 1100, 30, 200, DARK), rect(1000, 1100, 30, 200, DARK),
             rect(570, 980, 460, 70, "#588157", 30), ellipse(980, 990, 60, 40, "#4A6B48"),
             rect(380, 1250, 300, 30, "#5E4230", 6), rect(400, 1280, 24, 140, "#5E4230"), rect(636, 1280, 24, 140, "#5E4230"),
             rect(420, 1196, 50, 54, "#E07A5F", 8), rect(490, 1206, 44, 44, SAGE, 8), rect(552, 1190, 54, 60, SKY, 8)]
    # Floorboards, a rag rug and the calm strip under the indicator.
    body += [rect(0, 1420, 1080, 160, "#6E4A30")]
    for k in range(4):
        body.append(rect(0, 1440 + k * 36, 1080, 4, "#5E4230"))
    body += [ellipse(560, 1500, 380, 50, "#B5838D"), ellipse(560, 1500, 300, 36, "#C99AA0"), rect(0, 1580, 1080, 340, "#3D2B22")]
    return svg(1080, 1920, body)


HUT = [
    ("candle", 455, 1120, "classic"), ("key", 880, 1450, "noscale"), ("teacup", 600, 1200, "collected"),
    ("lantern", 800, 560, "classic"), ("compass", 300, 1480, "classic"), ("envelope", 330, 250, "collected"),
    ("matchbox", 260, 960, "classic"), ("pencil", 690, 1230, "noscale"), ("brush", 160, 1460, "classic"),
    ("feather", 960, 880, "target"), ("shell", 700, 1000, "particles"), ("photo", 505, 450, "classic"),
]


def fly_components(variant):
    if variant == "noscale":
        return [{"type": "HOFlyToImageAnimationNoScale", "useWorldSpace": True}]
    if variant == "collected":
        return [{"type": "HOFlyCollectedItemAnimation", "setParentToNull": False, "sourceDelta": [0, 0],
                 "targetDelta": [0, 0], "fadeoutTime": 0.3}]
    if variant == "target":
        return [{"type": "HOFlyToTargetAnimation", "flyTarget": "/Scene/Satchel", "targetDelta": [0, 120],
                 "flyUp3Times": True}]
    return [{"type": "HOFlyClassicHOHPAnimation", "finaleScale": [0.3, 0.3], "disappearTime": 0.3}]


def item_object(scene, items, name, x, y, variant):
    w, h, _ = items[name]()
    components = [
        {"type": "RectTransform", "anchoredPosition": [x - 540, 960 - y], "sizeDelta": [w, h]},
        {"type": "Image", "sprite": f"Sprites/HiddenObjects/{scene}/{name}"},
        {"type": "AlphaTestClick"},
    ]
    if variant == "particles":
        components.append({"type": "HOObjectParticles", "particlesPrefab": "HiddenObjects/Sparkles",
                           "emissionDelay": 1, "destroyDelay": 1})
        variant = "classic"
    components.append({"type": "HOObject", "nameID": f"HO_{name.upper()}"})
    components += fly_components(variant)
    return {"name": name.capitalize(), "components": components}


def line_object(index):
    col, row = index % 2, index // 2
    return {
        "name": f"Line{index + 1}",
        "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
             "anchoredPosition": [-250 + 500 * col, 240 - 110 * row], "sizeDelta": [460, 90]},
            {"type": "Text", "text": "", "fontSize": 50, "alignment": "MiddleCenter", "color": PAPER,
             "raycastTarget": False},
            {"type": "HOIndicatorElement"},
        ],
    }


def scene_file(scene, drawings, items, lines):
    return {
        "name": f"HO{scene}",
        "children": [
            {"name": "GameLoader", "components": [{"type": "GameLoader"}]},
            {
                "name": "Scene",
                "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0},
                               {"type": "CanvasScaler"}, {"type": "ResolutionCanvasScaler"}],
                "children": [
                    {"name": "Background", "components": [
                        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                        {"type": "Image", "sprite": f"Sprites/HiddenObjects/{scene}/background",
                         "raycastTarget": False}]},
                    {"name": "Indicator", "components": [
                        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                         "anchoredPosition": [0, -340], "sizeDelta": [0, 340]},
                        {"type": "Image", "sprite": "Sprites/UI/panel", "color": INK, "raycastTarget": False},
                        {"type": "Animator", "controller": "Animators/HOIndicator"},
                        {"type": "HOIndicator", "fade": "/Fades/Fade:FadeController", "itemAnchor": "../Items"}],
                     "children": [line_object(i) for i in range(lines)]},
                    {"name": "Items", "components": [
                        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
                     "children": [item_object(scene, drawings, *it) for it in items]},
                    {"name": "Satchel", "components": [
                        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
                         "anchoredPosition": [-90, 420], "sizeDelta": [120, 120]},
                        {"type": "Image", "sprite": "Sprites/HiddenObjects/satchel", "raycastTarget": False}]},
                    {"name": "Menu", "components": [
                        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
                         "anchoredPosition": [90, -150], "sizeDelta": [120, 120]},
                        {"type": "Image", "sprite": "Sprites/UI/circle", "color": INK},
                        {"type": "Button", "onClick": [{"target": "../Indicator:HOIndicator",
                                                        "method": "ExitMainMenu"}]},
                        {"type": "ButtonSFX"}],
                     "children": [{"name": "Icon", "components": [
                         {"type": "RectTransform", "sizeDelta": [72, 72]},
                         {"type": "Image", "sprite": "Sprites/Icons/home", "raycastTarget": False}]}]},
                ],
            },
            {
                "name": "Fades",
                "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 30},
                               {"type": "CanvasScaler"}, {"type": "ResolutionCanvasScaler"},
                               {"type": "FadeManager", "fadeController": "Fade"}],
                "children": [{"name": "Fade", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Image", "color": NIGHT + "FF"}, {"type": "FadeController"}]}],
            },
        ],
    }


def satchel():
    return svg(120, 120, [
        '<path d="M30 40 C30 6 90 6 90 40" fill="none" stroke="#3D2B2B" stroke-width="8"/>',
        rect(10, 38, 100, 76, BROWN, 14), rect(10, 38, 100, 30, "#9A6A48", 14), rect(52, 56, 16, 22, SAND, 4)])


def sparkle():
    pts = []
    for k in range(8):
        r = 30 if k % 2 == 0 else 9
        a = math.pi / 4 * k
        pts.append((round(32 + r * math.sin(a), 1), round(32 - r * math.cos(a), 1)))
    return svg(64, 64, [poly(pts, "#FFF4C8")])


def write(path_, text):
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    with open(path_, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    scenes = (("Library", ITEMS, library_background, LIBRARY), ("SecretRoom", SECRET_ITEMS, secret_room_background,
                                                                SECRET_ROOM), ("Hut", HUT_ITEMS, hut_background, HUT))
    for scene, items, background, places in scenes:
        folder = os.path.join(SPRITES, scene)
        write(os.path.join(folder, "background.svg"), background())
        for name, draw in items.items():
            w, h, body = draw()
            write(os.path.join(folder, f"{name}.svg"), svg(w, h, body))
        write(os.path.join(SCENES, f"HO{scene}.scene.json"),
              json.dumps(scene_file(scene, items, places, 4), ensure_ascii=False, indent=2) + "\n")
    write(os.path.join(SPRITES, "satchel.svg"), satchel())
    write(os.path.join(SPRITES, "sparkle.svg"), sparkle())


if __name__ == "__main__":
    main()
