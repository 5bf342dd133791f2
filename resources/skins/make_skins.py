#!/usr/bin/env python3
"""Writes the 23 built-in skins as ".skn" files (layout in skinlib/skin_format.h).

Each skin is designed from five colours: window, text, accent (the buttons),
list and list text. The rest is derived, and every text colour is checked to
stand out from its background (contrast ratio at least 4.5). Run it after
changing a colour and commit the files it writes:

    python3 resources/skins/make_skins.py

With --check it writes nothing and fails when a committed file differs from
what it would write (the test suite runs it so).
"""
import os
import struct
import sys

# Catalogue order and names; the numbers are 1-based positions.
SKINS = [
    ("aero",       "#DCEBF7", "#10243A", "#6FAEDD", "#FFFFFF", "#0B2545"),
    ("asus",       "#2B2F36", "#E8EDF2", "#1F6FB2", "#1E2227", "#D6E4F0"),
    ("black",      "#141414", "#E6E6E6", "#3C3C3C", "#000000", "#F0F0F0"),
    ("compact",    "#ECECEC", "#1A1A1A", "#BDBDBD", "#FAFAFA", "#202020"),
    ("darkroyale", "#1B1F3A", "#E7E9F5", "#3B4A8C", "#12152B", "#DADFF7"),
    ("dogmax",     "#EAD9C3", "#3A2412", "#B5793F", "#FFF8EE", "#3A2412"),
    ("elegance",   "#F4EFE6", "#4A1024", "#7A1F3D", "#FFFDF8", "#2E0A17"),
    ("enjoy",      "#E3F5D8", "#1D3B12", "#5FAE3A", "#F7FFF2", "#183010"),
    ("gem",        "#0F3D3E", "#E0FFF8", "#138A7E", "#0A2B2C", "#CFF7EE"),
    ("hlong",      "#7A1212", "#FFE9B0", "#C9A227", "#5C0D0D", "#FFEFC7"),
    ("homestead",  "#DDE3C8", "#2F3A14", "#7A8B3A", "#F5F7EA", "#26300F"),
    ("insomnia",   "#1C1228", "#E9D8FF", "#6A3FA0", "#140C1E", "#E2CCFF"),
    ("itunes",     "#D4D7DC", "#1F2329", "#A9B0BA", "#FFFFFF", "#111111"),
    ("longhorn",   "#243B35", "#E6F2EE", "#4D7D6F", "#F2F7F5", "#18302A"),
    ("office2007", "#C5D9F1", "#15428B", "#8DB2E3", "#FFFFFF", "#15428B"),
    ("ouframe",    "#FBE3C8", "#4A2200", "#E8782A", "#FFF6EC", "#3D1C00"),
    ("pixos",      "#F9DDEB", "#5A0F37", "#D63C8A", "#FFF2F8", "#4A0C2D"),
    ("qq2008",     "#D5F0FB", "#063A5A", "#2A9FD6", "#FFFFFF", "#053049"),
    ("royale",     "#EEF1F8", "#0F1E3D", "#5A7BC8", "#FFFFFF", "#0F1E3D"),
    ("storm",      "#3A4552", "#EEF3F8", "#607489", "#2C3540", "#E3EAF1"),
    ("vista",      "#1E2830", "#DDF2FF", "#2E7FB0", "#F4F8FB", "#10202C"),
    ("wish",       "#E8E2F6", "#2E1A5C", "#9B87D6", "#FBF9FF", "#2A1752"),
    ("xmp",        "#2A2A24", "#F5E7A1", "#B8902A", "#1E1E19", "#F2E49A"),
]

ROLES = ["window", "windowText", "buttonTop", "buttonBottom", "buttonText", "buttonBorder",
         "buttonPressed", "edit", "editText", "list", "listText", "header", "headerText",
         "status", "statusText", "disabledText"]
TEXT_PAIRS = [("windowText", "window"), ("buttonText", "buttonTop"),
              ("buttonText", "buttonBottom"), ("buttonText", "buttonPressed"),
              ("editText", "edit"), ("listText", "list"), ("headerText", "header"),
              ("statusText", "status")]
MIN_CONTRAST = 4.5
WHITE, BLACK = (255, 255, 255), (0, 0, 0)


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def luminance(c):
    def ch(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (ch(v) for v in c)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def text_for(backgrounds, preferred):
    """The preferred text colour when it reads on every background, else black or white."""
    for candidate in (preferred, BLACK, WHITE):
        if min(contrast(candidate, bg) for bg in backgrounds) >= MIN_CONTRAST:
            return candidate
    return max((BLACK, WHITE), key=lambda c: min(contrast(c, bg) for bg in backgrounds))


def design(window, text, accent, lst, list_text):
    window, text, accent, lst, list_text = map(rgb, (window, text, accent, lst, list_text))
    dark = luminance(window) < 0.2
    c = {"window": window, "windowText": text, "list": lst, "listText": list_text,
         "edit": lst, "editText": list_text}
    # A mid-tone accent reads with neither black nor white: move it towards
    # whichever end needs the smaller step until its text reads.
    preferred = text if dark else list_text
    for step in range(11):
        faces = []
        for towards in (BLACK, WHITE):
            a = mix(accent, towards, step / 10)
            faces.append([mix(a, WHITE, 0.30), mix(a, BLACK, 0.08), mix(a, BLACK, 0.22)])
        good = [f for f in faces
                if min(contrast(text_for(f, preferred), bg) for bg in f) >= MIN_CONTRAST]
        if good:
            break
    c["buttonTop"], c["buttonBottom"], c["buttonPressed"] = good[0]
    c["buttonBorder"] = mix(accent, WHITE if dark else BLACK, 0.45)
    c["buttonText"] = text_for(good[0], preferred)
    c["header"] = mix(accent, window, 0.45)
    c["headerText"] = text_for([c["header"]], text)
    c["status"] = mix(window, accent, 0.25)
    c["statusText"] = text_for([c["status"]], text)
    c["disabledText"] = mix(text, window, 0.55)
    return c


def encode(name, colours):
    out = b".SKN" + struct.pack("<HH", 1, len(ROLES))
    for role in ROLES:
        r, g, b = colours[role]
        out += struct.pack("<I", r | (g << 8) | (b << 16))
    data = name.encode("ascii")
    return out + struct.pack("<B", len(data)) + data


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    check = "--check" in sys.argv[1:]
    stale = []
    seen = set()
    for name, *base in SKINS:
        colours = design(*base)
        for fg, bg in TEXT_PAIRS:
            ratio = contrast(colours[fg], colours[bg])
            if ratio < MIN_CONTRAST:
                sys.exit(f"{name}: {fg} on {bg} has contrast {ratio:.2f}")
        key = tuple(colours[r] for r in ROLES)
        if key in seen:
            sys.exit(f"{name}: same colours as another skin")
        seen.add(key)
        path = os.path.join(here, name + ".skn")
        if check:
            try:
                with open(path, "rb") as f:
                    if f.read() != encode(name, colours):
                        stale.append(name)
            except OSError:
                stale.append(name)
            continue
        with open(path, "wb") as f:
            f.write(encode(name, colours))
    if check:
        if stale:
            sys.exit("out of date: " + ", ".join(stale) + " (run make_skins.py)")
        print(f"{len(SKINS)} skins up to date")
    else:
        print(f"wrote {len(SKINS)} skins")


if __name__ == "__main__":
    main()
