#!/usr/bin/env python3
"""Draws the story figures that are made from shared parts.

Every figure is the same bust (700x1000, chest up) with its own hair, clothes
and details; the five expressions differ only in brows, eyes and mouth, so a
cross-fade between them reads as one face changing (docs/art.md). Writes
content/Resources/Sprites/Characters/<ID>/<expression>.svg; run again after
changing anything here:

    python3 tools/make_figures.py
"""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "Resources", "Sprites", "Characters")
INK = "#3D2B2B"


def line(d, width=12):
    return f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width}" stroke-linecap="round"/>'


BLUSH = ('<circle cx="270" cy="400" r="20" fill="#E07A5F" fill-opacity="0.25"/>'
         '<circle cx="430" cy="400" r="20" fill="#E07A5F" fill-opacity="0.25"/>')
DOTS = f'<circle cx="290" cy="350" r="12" fill="{INK}"/><circle cx="410" cy="350" r="12" fill="{INK}"/>'

EXPRESSIONS = {
    "neutral": [line("M262 316 L318 316") + line("M382 316 L438 316"), DOTS, line("M318 436 L382 436", 10)],
    "cheerful": [BLUSH, line("M262 318 Q290 300 318 314") + line("M382 314 Q410 300 438 318"),
                 line("M274 352 Q290 336 306 352", 10) + line("M394 352 Q410 336 426 352", 10),
                 f'<path d="M300 420 Q350 480 400 420 Z" fill="{INK}"/>'],
    "surprised": [line("M262 300 Q290 276 318 294") + line("M382 294 Q410 276 438 300"),
                  f'<circle cx="290" cy="350" r="15" fill="{INK}"/><circle cx="410" cy="350" r="15" fill="{INK}"/>',
                  f'<ellipse cx="350" cy="440" rx="22" ry="30" fill="{INK}"/>'],
    "sad": [line("M262 322 L318 304") + line("M382 304 L438 322"), DOTS, line("M314 452 Q350 418 386 452", 10)],
    "evil": [line("M262 300 L318 326") + line("M382 326 L438 300"), DOTS,
             f'<path d="M312 446 L336 432 L350 444 L364 432 L388 446" fill="none" stroke="{INK}" stroke-width="10" '
             'stroke-linejoin="round" stroke-linecap="round"/>'],
}


def bust(skin, clothes, collar, back_hair="", front_hair="", details=""):
    """The parts in drawing order; the face's features come after them."""
    return [
        back_hair,
        f'<path d="M90 1000 Q90 700 350 660 Q610 700 610 1000 Z" fill="{clothes}"/>',
        f'<path d="M300 560 L400 560 L410 690 Q350 720 290 690 Z" fill="{skin}"/>',
        f'<path d="M290 690 Q350 740 410 690 L380 760 Q350 770 320 760 Z" fill="{collar}"/>',
        f'<ellipse cx="350" cy="360" rx="140" ry="170" fill="{skin}"/>',
        f'<ellipse cx="212" cy="370" rx="18" ry="32" fill="{skin}"/><ellipse cx="488" cy="370" rx="18" ry="32" '
        f'fill="{skin}"/>',
        front_hair,
        details,
    ]


FIGURES = {
    # Abby Linden at forty: dark hair to the shoulders with one grey streak, a
    # sage field coat, a smudge of paint on the cheek.
    "ABBY": bust("#EBC3A0", "#588157", "#F2CC8F",
                 back_hair='<path d="M196 330 Q196 168 350 160 Q504 168 504 330 L512 600 Q350 630 188 600 Z" '
                           'fill="#3D2B2B"/>',
                 front_hair='<path d="M212 340 Q222 196 350 190 Q478 196 488 340 Q440 250 330 248 Q250 262 212 340 Z" '
                            'fill="#3D2B2B"/><path d="M300 196 Q330 190 350 192 Q318 240 312 300 Q292 240 300 196 Z" '
                            'fill="#C9CCD4"/>',
                 details='<ellipse cx="440" cy="430" rx="16" ry="9" fill="#81B29A"/>'),
    # Helen, Amanda's mother: Amanda's brown hair pinned up in a bun, a dark
    # coat, the school's key on a cord.
    "HELEN": bust("#F1C7A5", "#3D405B", "#F4EFE6",
                  back_hair='<circle cx="350" cy="168" r="66" fill="#7F5539"/>',
                  front_hair='<path d="M212 336 Q224 196 350 192 Q476 196 488 336 Q452 240 350 238 Q248 240 212 336 Z" '
                             'fill="#7F5539"/><path d="M238 300 Q250 236 290 218 Q262 262 252 318 Z" fill="#B0A8A0"/>',
                  details='<path d="M300 700 L350 860 L400 700" fill="none" stroke="#E07A5F" stroke-width="6"/>'
                          '<rect x="338" y="850" width="24" height="44" rx="6" fill="#F2CC8F"/>'),
}


def main():
    for figure, parts in FIGURES.items():
        folder = os.path.join(OUT, figure)
        os.makedirs(folder, exist_ok=True)
        for expression, features in EXPRESSIONS.items():
            body = [p for p in parts + features if p]
            text = ('<svg xmlns="http://www.w3.org/2000/svg" width="700" height="1000" viewBox="0 0 700 1000">\n'
                    + "\n".join(body) + "\n</svg>\n")
            with open(os.path.join(folder, f"{expression}.svg"), "w", encoding="utf-8") as f:
                f.write(text)


if __name__ == "__main__":
    main()
