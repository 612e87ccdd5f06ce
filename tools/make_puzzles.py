#!/usr/bin/env python3
"""Draws the puzzle scenes' art and writes their scene files.

PuzzlePhoto: a torn photograph (Nora and Abby at the hut, twenty-five years
ago) in four pieces kept in a sketchbook; the pieces are dragged onto their
faint outlines in the frame. The pieces are cut from one drawing by clipping
every shape against the piece (nanosvg has no clip paths), so that together
they give the whole picture; a paper rim runs along each tear.

PuzzleRoulette: the lantern wheel of Lantern Night; where it stops picks the
colour of Chloe's lantern (a story flag).

    python3 tools/make_puzzles.py
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "content", "Resources", "Sprites", "Puzzles")
SCENES = os.path.join(ROOT, "content", "Scenes")

PAPER, INK, INK2, NIGHT = "#F4EFE6", "#3D405B", "#464A68", "#1B1C2B"
TERRA, SAND, SAGE, GREEN, SKY = "#E07A5F", "#F2CC8F", "#81B29A", "#588157", "#A8DADC"
BROWN, DARK, BLUE = "#7F5539", "#3D2B2B", "#1D5E89"
SKIN1, SKIN2 = "#F1C7A5", "#EBC3A0"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + "\n".join("  " + b for b in body) + "\n</svg>\n")


def fmt(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def poly_svg(points, fill, opacity=None):
    extra = f' fill-opacity="{opacity}"' if opacity is not None else ""
    return f'<polygon points="{" ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)}" fill="{fill}"{extra}/>'


def rect(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def ellipse(cx, cy, rx, ry, n=28):
    return [(cx + rx * math.cos(2 * math.pi * k / n), cy + ry * math.sin(2 * math.pi * k / n)) for k in range(n)]


# --- clipping: Sutherland-Hodgman against half-planes a*x + b*y <= c -------

def clip(points, half):
    a, b, c = half
    out = []
    for i, p in enumerate(points):
        q = points[(i + 1) % len(points)]
        pin, qin = a * p[0] + b * p[1] <= c, a * q[0] + b * q[1] <= c
        if pin:
            out.append(p)
        if pin != qin:
            dp, dq = a * p[0] + b * p[1] - c, a * q[0] + b * q[1] - c
            t = dp / (dp - dq)
            out.append((p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])))
    return out


def line_half(p, q, keep, offset=0.0):
    """The half-plane on the side of `keep` of the line p-q, moved `offset` into it."""
    a, b = q[1] - p[1], p[0] - q[0]
    n = math.hypot(a, b)
    a, b = a / n, b / n
    c = a * p[0] + b * p[1]
    if a * keep[0] + b * keep[1] > c:
        a, b, c = -a, -b, -c
    return (a, b, c - offset)


# --- the photograph -----------------------------------------------------------

PW, PH = 600, 440
BORDER = 18


def photo_shapes():
    """(polygon, colour) back to front, in photo coordinates (y down)."""
    s = []
    s.append((rect(0, 0, PW, PH), PAPER))
    x0, y0, x1, y1 = BORDER, BORDER, PW - BORDER, PH - BORDER - 30
    s.append((rect(x0, y0, x1 - x0, y1 - y0), SKY))
    s.append((ellipse(470, 80, 34, 34), "#FFF4C8"))
    # far shore: hills and pines
    s.append(([(x0, 190), (130, 150), (260, 175), (380, 140), (x1, 170), (x1, 230), (x0, 230)], GREEN))
    for k, px in enumerate(range(40, 580, 46)):
        h = 46 + (k * 17) % 30
        s.append(([(px, 205 - h), (px + 18, 205), (px - 18, 205)], "#3F6B45"))
    # the lake
    s.append((rect(x0, 228, x1 - x0, y1 - 228), "#5E8FA8"))
    s.append((rect(60, 262, 180, 6), "#A8DADC"))
    s.append((rect(330, 300, 210, 6), "#A8DADC"))
    # the hut on the shore
    s.append((rect(392, 150, 110, 72), BROWN))
    s.append(([(382, 152), (447, 104), (512, 152)], TERRA))
    s.append((rect(412, 170, 28, 24), SAND))
    s.append((rect(462, 176, 24, 46), DARK))
    # the jetty in front
    s.append((rect(120, 300, 300, 14), "#9A6A48"))
    for px in (140, 220, 300, 380):
        s.append((rect(px, 312, 8, 34), "#6B4A33"))
    # Nora (left): dark hair, sage dress
    s.append(([(178, 250), (238, 250), (256, y1), (160, y1)], SAGE))
    s.append((ellipse(208, 214, 30, 34), DARK))
    s.append((ellipse(208, 222, 24, 28), SKIN1))
    s.append((rect(186, 196, 44, 14), DARK))
    s.append(([(232, 266), (286, 246), (290, 256), (238, 280)], SKIN1))
    # Abby (right): sand hair, terracotta dress, the blue scarf
    s.append(([(296, 252), (356, 252), (372, y1), (280, y1)], TERRA))
    s.append((ellipse(326, 212, 32, 36), "#D9AE6B"))
    s.append((ellipse(326, 222, 24, 28), SKIN2))
    s.append((rect(300, 192, 52, 16), "#D9AE6B"))
    s.append(([(300, 252), (352, 252), (346, 268), (306, 268)], BLUE))
    s.append(([(330, 264), (346, 262), (352, 318), (338, 320)], BLUE))
    s.append(([(300, 262), (290, 256), (262, 270), (268, 280)], SKIN2))
    # the caption strip: "N. and A." is only ever said in the story, never drawn
    s.append((rect(x0, y1 + 6, 140, 10), "#D8CFC0"))
    return s


# Tears: a vertical one and a horizontal one, slightly slanted.
TEAR_V = ((316, 0), (284, PH))
TEAR_H = ((0, 236), (PW, 214))
RIM = 5

PIECES = [
    # name, a point inside, rotation in the sketchbook (degrees), place in the sketchbook
    ("piece1", (100, 100), 270, (-250, 140)),
    ("piece2", (500, 100), 90, (250, -140)),
    ("piece3", (100, 340), 35, (250, 140)),
    ("piece4", (500, 340), 200, (-250, -140)),
]


def piece_art(inside):
    halves = [line_half(*TEAR_V, inside), line_half(*TEAR_H, inside)]
    rims = [line_half(*TEAR_V, inside, RIM), line_half(*TEAR_H, inside, RIM)]
    outline = rect(0, 0, PW, PH)
    for h in halves:
        outline = clip(outline, h)
    body = [(outline, PAPER)]
    for shape, colour in photo_shapes()[1:]:
        part = shape
        for h in rims:
            part = clip(part, h)
            if not part:
                break
        if len(part) >= 3:
            body.append((part, colour))
    xs = [p[0] for p in outline]
    ys = [p[1] for p in outline]
    bx, by = math.floor(min(xs)), math.floor(min(ys))
    w, h = math.ceil(max(xs)) - bx, math.ceil(max(ys)) - by
    shapes = [poly_svg([(x - bx, y - by) for x, y in pts], colour) for pts, colour in body]
    centre = (bx + w / 2, by + h / 2)
    return svg(w, h, shapes), (w, h), centre


def table_background():
    body = [f'<rect x="0" y="0" width="1080" height="1920" fill="{DARK}"/>']
    for k in range(8):
        tone = "#4A3330" if k % 2 else "#553A34"
        body.append(f'<rect x="0" y="{k * 240}" width="1080" height="236" fill="{tone}"/>')
        body.append(f'<rect x="{(k * 173) % 900 + 60}" y="{k * 240 + 90}" width="160" height="6" rx="3" fill="#3D2B2B"/>')
    body.append('<circle cx="930" cy="1760" r="260" fill="#F2CC8F" fill-opacity="0.10"/>')
    body.append('<circle cx="930" cy="1760" r="150" fill="#F2CC8F" fill-opacity="0.14"/>')
    body.append(f'<rect x="900" y="1700" width="60" height="150" rx="8" fill="{PAPER}"/>')
    body.append('<path d="M930 1640 C950 1670 950 1690 930 1700 C910 1690 910 1670 930 1640 Z" fill="#F2CC8F"/>')
    body.append(f'<rect x="40" y="1500" width="220" height="300" rx="10" fill="{INK2}"/>')
    body.append(f'<rect x="56" y="1516" width="188" height="268" rx="6" fill="{INK}"/>')
    return svg(1080, 1920, body)


def frame_art():
    return svg(680, 520, [
        f'<rect x="0" y="0" width="680" height="520" rx="18" fill="{NIGHT}"/>',
        f'<rect x="16" y="16" width="648" height="488" rx="10" fill="{INK}"/>',
        f'<rect x="40" y="40" width="600" height="440" fill="#2E3148"/>'])


def sketchbook_art():
    return svg(260, 200, [
        f'<rect x="6" y="12" width="248" height="182" rx="14" fill="{DARK}"/>',
        f'<rect x="14" y="6" width="236" height="180" rx="12" fill="{BROWN}"/>',
        f'<rect x="26" y="6" width="16" height="180" fill="#6B4A33"/>',
        f'<rect x="90" y="70" width="120" height="44" rx="8" fill="{SAND}"/>',
        f'<rect x="214" y="40" width="36" height="60" rx="6" fill="{PAPER}"/>'])


# --- the roulette ---------------------------------------------------------------

SECTORS = 8
WHEEL = 720


def wheel_art():
    c, r = WHEEL / 2, WHEEL / 2 - 20
    body = [f'<circle cx="{c}" cy="{c}" r="{c - 2}" fill="{NIGHT}"/>']
    size = 2 * math.pi / SECTORS
    for k in range(SECTORS):
        # Sector k is centred k sectors clockwise from the top.
        a0, a1 = k * size - size / 2, k * size + size / 2
        p0 = (c + r * math.sin(a0), c - r * math.cos(a0))
        p1 = (c + r * math.sin(a1), c - r * math.cos(a1))
        colour = BLUE if k % 2 == 0 else SAND
        body.append(f'<path d="M{c} {c} L{fmt(p0[0])} {fmt(p0[1])} A{r} {r} 0 0 1 {fmt(p1[0])} {fmt(p1[1])} Z" '
                    f'fill="{colour}"/>')
        # a small lantern in the sector
        am = k * size
        lx, ly = c + 0.66 * r * math.sin(am), c - 0.66 * r * math.cos(am)
        lantern = "#F4EFE6" if k % 2 == 0 else TERRA
        body.append(poly_svg(ellipse(lx, ly, 34, 44, 20), lantern))
        body.append(poly_svg(rect(lx - 20, ly - 56, 40, 12), DARK))
        body.append(poly_svg(ellipse(lx, ly + 6, 12, 16, 12), "#FFF4C8"))
    body.append(f'<circle cx="{c}" cy="{c}" r="70" fill="{INK}"/>')
    body.append(f'<circle cx="{c}" cy="{c}" r="34" fill="{SAND}"/>')
    return svg(WHEEL, WHEEL, body)


def pointer_art():
    return svg(120, 140, [poly_svg([(10, 10), (110, 10), (60, 130)], INK),
                          poly_svg([(26, 22), (94, 22), (60, 108)], TERRA)])


# --- scene files ----------------------------------------------------------------

def rt(x=0, y=0, w=100, h=100, **extra):
    d = {"type": "RectTransform", "anchoredPosition": [x, y], "sizeDelta": [w, h]}
    d.update(extra)
    return d


FULL = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def label(name, key, x, y, w, h, size, colour, bold=False):
    text = {"type": "Text", "text": "", "fontSize": size, "alignment": "MiddleCenter", "color": colour,
            "raycastTarget": False}
    if bold:
        text["fontStyle"] = "Bold"
    comps = [rt(x, y, w, h), text]
    if key:
        comps.append({"type": "LocalizableText", "stringKey": key})
    return {"name": name, "components": comps}


def exit_button(lock_path):
    return {"name": "Exit", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [90, -150],
         "sizeDelta": [120, 120]},
        {"type": "Image", "sprite": "Sprites/UI/circle", "color": INK},
        {"type": "Button", "onClick": [{"target": lock_path, "method": "OnExitButtonClick"}]},
        {"type": "ButtonSFX"}, {"type": "Lock"}],
        "children": [{"name": "Icon", "components": [
            rt(0, 0, 72, 72), {"type": "Image", "sprite": "Sprites/Icons/close", "raycastTarget": False}]}]}


def button(name, x, y, w, h, colour, target, method, caption_key):
    return {"name": name, "components": [
        rt(x, y, w, h), {"type": "Image", "sprite": "Sprites/UI/button", "color": colour},
        {"type": "Button", "onClick": [{"target": target, "method": method}]}, {"type": "ButtonSFX"}],
        "children": [label("Caption", caption_key, 0, 0, w, h, 40, PAPER, True)]}


def windows():
    return {
        "name": "Windows",
        "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 20}, {"type": "CanvasScaler"},
                       {"type": "ResolutionCanvasScaler"}, {"type": "WindowManager", "dimOverlay": "Dim"}],
        "children": [
            {"name": "Dim", "active": False, "components": [
                FULL, {"type": "Image", "color": NIGHT + "99"},
                {"type": "Button", "onClick": [{"target": "..:WindowManager", "method": "OnFadePointerClick"}]}]},
            {"name": "MGExitWindow", "active": False, "components": [
                rt(0, 100, 880, 640), {"type": "Image", "sprite": "Sprites/UI/window", "color": PAPER},
                {"type": "CanvasGroup"}, {"type": "Animator", "controller": "Animators/Window"},
                {"type": "MGExitWindow", "skipCost": 1}],
             "children": [
                label("Text", "PUZZLE_EXIT_TEXT", 0, 130, 760, 260, 44, BLUE),
                button("Skip", 0, -90, 520, 120, SAGE, "..:MGExitWindow", "OnSkip", "PUZZLE_EXIT_SKIP"),
                button("Menu", 0, -230, 520, 120, TERRA, "..:MGExitWindow", "OnExite", "PUZZLE_EXIT_MENU"),
                {"name": "Close", "components": [
                    {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                     "anchoredPosition": [-24, -24], "sizeDelta": [96, 96]},
                    {"type": "Image", "sprite": "Sprites/Icons/close"}, {"type": "Button"},
                    {"type": "CloseWindowButton"}]}]},
        ]}


def fades(covered):
    # The photo scene opens uncovered (nothing there fades in); the roulette
    # fades in from the dark as it starts.
    fade = {"name": "Fade", "components": [FULL, {"type": "Image", "color": NIGHT + ("FF" if covered else "00")},
                                           {"type": "FadeController"}]}
    if not covered:
        fade["active"] = False
    return {
        "name": "Fades",
        "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 30}, {"type": "CanvasScaler"},
                       {"type": "ResolutionCanvasScaler"}, {"type": "FadeManager", "fadeController": "Fade"}],
        "children": [fade]}


def canvas(name, children, extra=()):
    return {"name": name,
            "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0}, {"type": "CanvasScaler"},
                           {"type": "ResolutionCanvasScaler"}, *extra],
            "children": children}


FRAME_Y = 380
INVENTORY_Y = -520


def photo_scene(pieces):
    targets, items = [], []
    for (name, _inside, rotation, (sx, sy)), (size, centre) in zip(PIECES, pieces):
        w, h = size
        sprite = f"Sprites/Puzzles/Photo/{name}"
        tx, ty = centre[0] - PW / 2, PH / 2 - centre[1]
        targets.append({"name": f"Target{name[-1]}", "components": [
            rt(round(tx, 1), round(ty, 1), w, h), {"type": "Image", "sprite": sprite, "color": "#FFFFFF38"},
            {"type": "AlphaTest"}]})
        items.append({"name": name.capitalize(), "components": [
            rt(sx, sy, w, h, localRotation=rotation),
            {"type": "Image", "sprite": sprite},
            {"type": "DragObjectBase", "draggingAnchor": "/Scene/Puzzle/DragLayer",
             "targetObject": f"/Scene/Puzzle/Frame/Target{name[-1]}"},
            {"type": "AlphaTestDrag"}]})
    puzzle = {"name": "Puzzle", "components": [
        FULL, {"type": "OnDropToTargetCounter",
               "OnFullCunter": [{"target": "Done", "method": "SetActive", "arg": True}]}],
        "children": [
            {"name": "Blocker", "active": False, "components": [
                FULL, {"type": "Image", "color": "#00000000"}, {"type": "Button"}]},
            {"name": "Frame", "components": [
                rt(0, FRAME_Y, 680, 520), {"type": "Image", "sprite": "Sprites/Puzzles/Photo/frame",
                                           "raycastTarget": False}],
             "children": targets},
            {"name": "Sketchbook", "components": [
                rt(-330, -60, 260, 200), {"type": "Image", "sprite": "Sprites/Puzzles/Photo/sketchbook"},
                {"type": "Button", "onClick": [{"target": "../InventoryPlace:InventoryActionOpener",
                                                "method": "OnOpen", "arg": {"ref": "../Sketchbook"}}]},
                {"type": "ButtonSFX"}]},
            {"name": "InventoryPlace", "components": [
                rt(0, INVENTORY_Y, 1000, 640),
                {"type": "InventoryActionOpener", "inventory": "../Inventory", "Blocker": "../Blocker:Button",
                 "moveTime": 0.2, "startScale": [0.2, 0.2, 1]}]},
            {"name": "Inventory", "active": False, "components": [
                rt(0, INVENTORY_Y, 1000, 640), {"type": "Image", "sprite": "Sprites/UI/panel", "color": INK + "F0"}],
             "children": items},
            label("Done", "PUZZLE_PHOTO_DONE", 0, 40, 960, 140, 50, SAND, True) | {"active": False},
            {"name": "DragLayer", "components": [FULL]},
        ]}
    return {"name": "PuzzlePhoto", "children": [
        {"name": "GameLoader", "components": [{"type": "GameLoader"}]},
        canvas("Scene", [
            {"name": "Background", "components": [
                FULL, {"type": "Image", "sprite": "Sprites/Puzzles/Photo/table", "raycastTarget": False}]},
            label("Hint", "PUZZLE_PHOTO_HINT", 60, 800, 860, 160, 44, PAPER),
            puzzle,
            exit_button("/Scene/Exit:Lock"),
        ]),
        windows(),
        fades(False),
    ]}


def roulette_scene():
    return {"name": "PuzzleRoulette", "children": [
        {"name": "GameLoader", "components": [{"type": "GameLoader"}]},
        canvas("Scene", [
            {"name": "Background", "components": [
                FULL, {"type": "Image", "sprite": "Sprites/Backgrounds/schoolyard1_evening", "raycastTarget": False}]},
            label("Hint", "PUZZLE_ROULETTE_HINT", 60, 760, 860, 200, 44, PAPER),
            {"name": "Wheel", "components": [
                rt(0, 160, WHEEL, WHEEL), {"type": "Image", "sprite": "Sprites/Puzzles/Roulette/wheel",
                                           "raycastTarget": False},
                {"type": "AudioSource", "clip": "Audio/Sfx/clock", "playOnAwake": False, "loop": True},
                {"type": "RouletteRotator", "speed": 10, "offsetStart": 0.2, "offsetFinish": 0.05}]},
            {"name": "Pointer", "components": [
                rt(0, 160 + WHEEL / 2 + 30, 120, 140),
                {"type": "Image", "sprite": "Sprites/Puzzles/Roulette/pointer", "raycastTarget": False}]},
            label("Result", None, 0, -360, 960, 120, 56, SAND, True),
            {"name": "Spin", "components": [
                rt(0, -560, 520, 140), {"type": "Image", "sprite": "Sprites/UI/button", "color": TERRA},
                {"type": "Button", "onClick": [{"target": "/Scene:RouletteOutcome", "method": "OnSpinButton"}]},
                {"type": "ButtonSFX"}],
             "children": [label("Caption", None, 0, 0, 520, 140, 48, PAPER, True)]},
            exit_button("/Scene/Exit:Lock"),
        ], [{"type": "RouletteOutcome", "rotator": "Wheel:RouletteRotator", "buttonLabel": "Spin/Caption:Text",
             "sectors": SECTORS, "branches": 2, "triggerID": "C2_LANTERN_WHEEL", "resultLabel": "Result:Text",
             "resultKeyPrefix": "PUZZLE_LANTERN_", "fade": "/Fades/Fade:FadeController"}]),
        windows(),
        fades(True),
    ]}


def write(path_, text):
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    with open(path_, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    photo = os.path.join(SPRITES, "Photo")
    pieces = []
    for name, inside, _rotation, _place in PIECES:
        text, size, centre = piece_art(inside)
        write(os.path.join(photo, f"{name}.svg"), text)
        pieces.append((size, centre))
    write(os.path.join(photo, "table.svg"), table_background())
    write(os.path.join(photo, "frame.svg"), frame_art())
    write(os.path.join(photo, "sketchbook.svg"), sketchbook_art())
    write(os.path.join(SPRITES, "Roulette", "wheel.svg"), wheel_art())
    write(os.path.join(SPRITES, "Roulette", "pointer.svg"), pointer_art())
    for scene in (photo_scene(pieces), roulette_scene()):
        write(os.path.join(SCENES, f"{scene['name']}.scene.json"),
              json.dumps(scene, ensure_ascii=False, indent=2) + "\n")


if __name__ == "__main__":
    main()
