#!/usr/bin/env python3
"""Draws the backgrounds of Olivia's and Tyler's stories (and the evening and
night pictures of the places they share), in the flat style of docs/art.md.

    python3 tools/make_story_backgrounds.py content/Resources/Sprites/Backgrounds

Each place is one drawing function over a palette; the day, evening and night
pictures differ only in the palette, so they are always the same scene.
"""
import re
import sys
from pathlib import Path

DAY = dict(sky="#A8DADC", sky2="#CFE8E9", far="#5E8C76", far2="#3D405B", lake="#1D5E89", lake2="#A8DADC",
           wood="#B08968", wood2="#7F5539", dark="#3D2B2B", paper="#F4EFE6", sand="#F2CC8F", accent="#E07A5F",
           green="#81B29A", ink="#3D405B", lamp="#F4EFE6", wall="#E9DCC9", wall2="#DCCFB8", floor="#B08968",
           glass="#81B29A", window="#A8DADC")
EVENING = dict(DAY, sky="#E07A5F", sky2="#F2CC8F", far="#3F5E55", far2="#2B2D42", lake="#24456A", lake2="#E9A07F",
               wood="#8A6A52", wood2="#5E4230", paper="#D8CDBE", green="#5E8C76", wall="#B8A48E", wall2="#A8937C",
               floor="#7F5F48", lamp="#F2CC8F", window="#E07A5F")
NIGHT = dict(DAY, sky="#1B1C2B", sky2="#2B2D42", far="#23263A", far2="#151623", lake="#0E1018", lake2="#3D405B",
             wood="#4E3D35", wood2="#33261F", paper="#8C8A93", sand="#F2CC8F", accent="#8A4A3C", green="#3F5E55",
             ink="#1B1C2B", wall="#4A4658", wall2="#3D3A4B", floor="#3A2F2C", lamp="#F2CC8F", glass="#9FE0B0",
             window="#1B1C2B")


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920">\n'
            + "\n".join("  " + line for line in body) + "\n</svg>\n")


def jetty(p, night=False):
    b = [f'<rect x="0" y="0" width="1080" height="1920" fill="{p["sky"]}"/>',
         f'<rect x="0" y="560" width="1080" height="260" fill="{p["sky2"]}"/>']
    # The far shore: a low line of trees over the water.
    b.append(f'<rect x="0" y="800" width="1080" height="60" fill="{p["far2"]}"/>')
    for i, x in enumerate(range(-20, 1100, 70)):
        h = 90 + (i * 37) % 60
        b.append(f'<polygon points="{x},{860} {x + 40},{800 - h} {x + 80},{860}" fill="{p["far"]}"/>')
    b.append(f'<rect x="0" y="860" width="1080" height="1060" fill="{p["lake"]}"/>')
    for x, y in [(80, 980), (700, 1040), (300, 1120), (860, 1200), (120, 1300)]:
        b.append(f'<rect x="{x}" y="{y}" width="140" height="8" fill="{p["lake2"]}" fill-opacity="0.6"/>')
    # The jetty runs from the bottom of the picture out into the lake.
    b.append(f'<polygon points="300,1920 780,1920 600,1000 480,1000" fill="{p["wood"]}"/>')
    for y in range(1040, 1920, 70):
        t = (y - 1000) / 920
        left, right = 480 - 180 * t, 600 + 180 * t
        b.append(f'<rect x="{left:.0f}" y="{y}" width="{right - left:.0f}" height="6" fill="{p["wood2"]}"/>')
    for x, y, w, h in [(470, 1000, 14, 90), (596, 1000, 14, 90), (300, 1700, 36, 220), (744, 1700, 36, 220)]:
        b.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{p["wood2"]}"/>')
    # Lamp post and a lifebelt on the last post.
    b.append(f'<rect x="760" y="1180" width="16" height="420" fill="{p["ink"]}"/>')
    b.append(f'<rect x="730" y="1150" width="76" height="40" rx="10" fill="{p["ink"]}"/>')
    b.append(f'<circle cx="768" cy="1210" r="22" fill="{p["lamp"]}"/>')
    if night:
        b.append(f'<circle cx="768" cy="1210" r="90" fill="{p["lamp"]}" fill-opacity="0.18"/>')
    b.append(f'<circle cx="318" cy="1640" r="46" fill="{p["accent"]}"/>')
    b.append(f'<circle cx="318" cy="1640" r="22" fill="{p["wood"]}"/>')
    return svg(b)


def assembly_hall(p, night=False):
    b = [f'<rect x="0" y="0" width="1080" height="1920" fill="{p["wall"]}"/>',
         f'<rect x="0" y="1300" width="1080" height="620" fill="{p["floor"]}"/>',
         f'<rect x="0" y="1290" width="1080" height="20" fill="{p["wood2"]}"/>']
    # Tall windows along the wall, the stage with curtains at the back.
    for x in (40, 900):
        b.append(f'<rect x="{x}" y="260" width="140" height="560" rx="70" fill="{p["window"]}"/>')
    b.append(f'<rect x="240" y="420" width="600" height="560" fill="{p["ink"]}"/>')
    b.append(f'<rect x="220" y="400" width="160" height="600" fill="{p["accent"]}"/>')
    b.append(f'<rect x="700" y="400" width="160" height="600" fill="{p["accent"]}"/>')
    b.append(f'<rect x="200" y="360" width="680" height="70" fill="{p["accent"]}"/>')
    b.append(f'<rect x="200" y="980" width="680" height="60" fill="{p["wood2"]}"/>')
    b.append(f'<rect x="520" y="820" width="40" height="160" fill="{p["paper"]}"/>')
    # A garland of paper flags over the hall.
    for i, x in enumerate(range(60, 1040, 80)):
        colour = (p["sand"], p["green"], p["accent"])[i % 3]
        b.append(f'<polygon points="{x},200 {x + 60},200 {x + 30},260" fill="{colour}"/>')
    # The stands: tables with folded poster boards.
    for x, y, s in [(60, 1180, 1.0), (600, 1180, 1.0), (120, 1520, 1.25), (640, 1520, 1.25)]:
        w, h = 360 * s, 200 * s
        b.append(f'<rect x="{x}" y="{y - h}" width="{w * 0.3:.0f}" height="{h:.0f}" fill="{p["wall2"]}"/>')
        b.append(f'<rect x="{x + w * 0.3:.0f}" y="{y - h - 20}" width="{w * 0.4:.0f}" height="{h + 20:.0f}" fill="{p["paper"]}"/>')
        b.append(f'<rect x="{x + w * 0.7:.0f}" y="{y - h}" width="{w * 0.3:.0f}" height="{h:.0f}" fill="{p["wall2"]}"/>')
        b.append(f'<rect x="{x + w * 0.36:.0f}" y="{y - h + 20}" width="{w * 0.28:.0f}" height="{h * 0.3:.0f}" fill="{p["window"]}"/>')
        b.append(f'<rect x="{x - 20}" y="{y}" width="{w + 40:.0f}" height="30" fill="{p["wood2"]}"/>')
        b.append(f'<rect x="{x}" y="{y + 30}" width="20" height="{120 * s:.0f}" fill="{p["wood2"]}"/>')
        b.append(f'<rect x="{x + w - 20:.0f}" y="{y + 30}" width="20" height="{120 * s:.0f}" fill="{p["wood2"]}"/>')
    return svg(b)


def tyler_room(p, night=False):
    b = [f'<rect x="0" y="0" width="1080" height="1920" fill="{p["wall"]}"/>',
         f'<rect x="0" y="1360" width="1080" height="560" fill="{p["floor"]}"/>',
         f'<rect x="0" y="1340" width="1080" height="24" fill="{p["wood2"]}"/>']
    # The window with the lake far below.
    b.append(f'<rect x="560" y="300" width="440" height="520" fill="{p["wood2"]}"/>')
    b.append(f'<rect x="580" y="320" width="400" height="480" fill="{p["sky"]}"/>')
    b.append(f'<rect x="580" y="620" width="400" height="180" fill="{p["lake"]}"/>')
    b.append(f'<polygon points="580,620 700,560 820,620" fill="{p["far"]}"/>')
    b.append(f'<polygon points="760,620 880,580 980,620" fill="{p["far"]}"/>')
    b.append(f'<rect x="772" y="320" width="16" height="480" fill="{p["wood2"]}"/>')
    # The old ship's lantern on the sill, green glass.
    b.append(f'<rect x="860" y="740" width="70" height="90" rx="10" fill="{p["glass"]}"/>')
    b.append(f'<rect x="852" y="720" width="86" height="24" rx="6" fill="{p["ink"]}"/>')
    b.append(f'<rect x="560" y="820" width="440" height="30" fill="{p["wood2"]}"/>')
    if night:
        b.append(f'<circle cx="895" cy="785" r="110" fill="{p["glass"]}" fill-opacity="0.15"/>')
    # Posters, a hoop on the door, the bed and a ring light on its stand.
    b.append(f'<rect x="80" y="300" width="200" height="280" fill="{p["accent"]}"/>')
    b.append(f'<circle cx="180" cy="420" r="60" fill="{p["sand"]}"/>')
    b.append(f'<rect x="310" y="360" width="180" height="240" fill="{p["green"]}"/>')
    b.append(f'<polygon points="340,560 400,420 460,560" fill="{p["ink"]}"/>')
    b.append(f'<rect x="60" y="1160" width="560" height="220" rx="30" fill="{p["ink"]}"/>')
    b.append(f'<rect x="60" y="1100" width="160" height="100" rx="30" fill="{p["paper"]}"/>')
    b.append(f'<rect x="240" y="1130" width="380" height="90" rx="20" fill="{p["accent"]}"/>')
    b.append(f'<rect x="60" y="1380" width="30" height="80" fill="{p["wood2"]}"/>')
    b.append(f'<rect x="590" y="1380" width="30" height="80" fill="{p["wood2"]}"/>')
    b.append(f'<circle cx="820" cy="1000" r="90" fill="none" stroke="{p["paper"]}" stroke-width="24"/>')
    b.append(f'<rect x="812" y="1090" width="16" height="420" fill="{p["ink"]}"/>')
    b.append(f'<circle cx="900" cy="1700" r="80" fill="{p["accent"]}"/>')
    b.append(f'<path d="M820 1700 L980 1700 M900 1620 L900 1780" stroke="{p["dark"]}" stroke-width="8"/>')
    return svg(b)


def boathouse(p, night=False):
    b = [f'<rect x="0" y="0" width="1080" height="1920" fill="{p["wood2"]}"/>',
         f'<polygon points="0,0 1080,0 1080,300 540,120 0,300" fill="{p["dark"]}"/>']
    # The open end of the boathouse looks out onto the lake.
    b.append(f'<rect x="300" y="420" width="480" height="620" fill="{p["sky"]}"/>')
    b.append(f'<rect x="300" y="820" width="480" height="220" fill="{p["lake"]}"/>')
    b.append(f'<polygon points="300,820 420,760 560,820" fill="{p["far"]}"/>')
    b.append(f'<polygon points="520,820 660,770 780,820" fill="{p["far"]}"/>')
    b.append(f'<polygon points="300,420 540,300 780,420" fill="{p["wood"]}"/>')
    # The water slip inside, and a dark rowing boat on it.
    b.append(f'<polygon points="300,1040 780,1040 980,1920 100,1920" fill="{p["lake"]}"/>')
    for y in (1200, 1420, 1680):
        b.append(f'<rect x="{360 - (y - 1040) // 5}" y="{y}" width="180" height="8" fill="{p["lake2"]}" fill-opacity="0.5"/>')
    b.append(f'<polygon points="0,1040 300,1040 100,1920 0,1920" fill="{p["wood"]}"/>')
    b.append(f'<polygon points="780,1040 1080,1040 1080,1920 980,1920" fill="{p["wood"]}"/>')
    b.append(f'<ellipse cx="560" cy="1500" rx="170" ry="340" fill="{p["ink"]}"/>')
    b.append(f'<ellipse cx="560" cy="1500" rx="130" ry="290" fill="{p["wood2"]}"/>')
    b.append(f'<rect x="440" y="1400" width="240" height="24" fill="{p["wood"]}"/>')
    # Oars on the wall, a coil of rope, the shed door with its new padlock.
    b.append(f'<rect x="60" y="420" width="20" height="520" fill="{p["wood"]}"/>')
    b.append(f'<ellipse cx="70" cy="960" rx="30" ry="70" fill="{p["wood"]}"/>')
    b.append(f'<rect x="130" y="420" width="20" height="520" fill="{p["wood"]}"/>')
    b.append(f'<ellipse cx="140" cy="960" rx="30" ry="70" fill="{p["wood"]}"/>')
    b.append(f'<circle cx="160" cy="1500" r="70" fill="none" stroke="{p["sand"]}" stroke-width="22"/>')
    b.append(f'<rect x="850" y="560" width="190" height="480" fill="{p["dark"]}"/>')
    b.append(f'<rect x="930" y="760" width="40" height="44" rx="6" fill="{p["paper"]}"/>')
    b.append(f'<path d="M938 762 Q950 730 962 762" fill="none" stroke="{p["paper"]}" stroke-width="8"/>')
    # The green lantern on its hook.
    b.append(f'<rect x="536" y="200" width="8" height="120" fill="{p["ink"]}"/>')
    b.append(f'<rect x="505" y="320" width="70" height="90" rx="10" fill="{p["glass"]}"/>')
    b.append(f'<rect x="497" y="306" width="86" height="20" rx="6" fill="{p["ink"]}"/>')
    if night:
        b.append(f'<circle cx="540" cy="365" r="140" fill="{p["glass"]}" fill-opacity="0.14"/>')
    return svg(b)


def darker(text, window, lamp_glow):
    """The evening or night picture of a hand-drawn room: every colour darkened,
    the window colour replaced and a lamp glow added before the end."""
    def scale(match):
        v = int(match.group(1), 16)
        r, g, b = (v >> 16) & 255, (v >> 8) & 255, v & 255
        k = window[1]
        return "#%02X%02X%02X" % (int(r * k), int(g * k), int(b * k))
    sky = "#A8DADC"
    text = text.replace(f'fill="{sky}"', 'fill="@WINDOW@"')
    text = re.sub(r"#([0-9A-Fa-f]{6})", scale, text)
    text = text.replace("@WINDOW@", window[0])
    return text.replace("</svg>", lamp_glow + "\n</svg>")


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "content/Resources/Sprites/Backgrounds")
    for name, draw in [("jetty", jetty), ("assembly_hall", assembly_hall), ("tyler_room", tyler_room),
                       ("boathouse", boathouse)]:
        (out / f"{name}.svg").write_text(draw(DAY))
        (out / f"{name}_evening.svg").write_text(draw(EVENING))
        (out / f"{name}_night.svg").write_text(draw(NIGHT, night=True))
    # Olivia's living room at dusk and at night: the existing drawing, darker,
    # with the standard lamp lit.
    hall = (out / "hall_house.svg").read_text()
    glow = '  <circle cx="890" cy="860" r="160" fill="#F2CC8F" fill-opacity="0.2"/>'
    (out / "hall_house_evening.svg").write_text(darker(hall, ("#E07A5F", 0.72), glow))
    (out / "hall_house_night.svg").write_text(darker(hall, ("#1B1C2B", 0.45), glow))


if __name__ == "__main__":
    main()
