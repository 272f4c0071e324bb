#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the program's artwork as SVG drawings: the eleven toolbar icons, the program icon and
the title picture."""
from pathlib import Path

HERE = Path(__file__).resolve().parent.parent / "data" / "art"
HEAD = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32" width="32" height="32">'
PRINTER = ('<rect x="5" y="13" width="22" height="10" rx="2" fill="#555"/>'
           '<rect x="9" y="6" width="14" height="8" fill="#fff" stroke="#333"/>'
           '<rect x="9" y="20" width="14" height="8" fill="#fff" stroke="#333"/>')
STICK = '<path d="M20 3 L13 22 L6 22 L6 26 L15 26 L23 4 Z" fill="#8b5a2b" stroke="#3b2a1a"/>'
PUCK = '<ellipse cx="24" cy="25" rx="5" ry="2.5" fill="#111"/>'
PERSON = lambda x, c: (f'<circle cx="{x}" cy="10" r="4" fill="{c}"/>'
                       f'<path d="M{x-6} 26 Q{x-6} 16 {x} 16 Q{x+6} 16 {x+6} 26 Z" fill="{c}"/>')
GLOBE = ('<circle cx="14" cy="14" r="10" fill="#6fb7ff" stroke="#1a4f8a"/>'
         '<path d="M4 14 H24 M14 4 V24 M7 8 Q14 11 21 8 M7 20 Q14 17 21 20" stroke="#1a4f8a" fill="none"/>')
ICONS = {
    "open": '<path d="M3 9 H12 L14 12 H29 V27 H3 Z" fill="#e8b84a" stroke="#7a5a10"/>'
            '<path d="M3 27 L7 15 H31 L27 27 Z" fill="#f5d27a" stroke="#7a5a10"/>',
    "exit": '<rect x="8" y="3" width="16" height="26" fill="#8b5a2b" stroke="#3b2a1a"/>'
            '<circle cx="20" cy="16" r="1.6" fill="#ffd700"/>'
            '<path d="M2 16 H13 M9 12 L13 16 L9 20" stroke="#c00" stroke-width="2.5" fill="none"/>',
    "clients": PERSON(10, "#2a6ebb") + PERSON(22, "#bb2a2a"),
    "players": STICK + PUCK,
    "makepool": '<rect x="4" y="4" width="24" height="24" rx="3" fill="#fff" stroke="#2a6ebb" stroke-width="2"/>'
                '<path d="M16 9 V23 M9 16 H23" stroke="#2a6ebb" stroke-width="4"/>',
    "printsetup": PRINTER + '<circle cx="25" cy="25" r="5" fill="#ffd700" stroke="#7a5a10"/>',
    "printplayers": PRINTER + '<path d="M20 9 L15 24" stroke="#8b5a2b" stroke-width="3"/>',
    "printclientsonly": PRINTER + '<path d="M11 22 H21 M11 25 H21" stroke="#2a6ebb" stroke-width="1.5"/>',
    "printclients": PRINTER + '<circle cx="16" cy="9" r="2.5" fill="#2a6ebb"/>',
    "parse": '<rect x="14" y="10" width="15" height="19" fill="#fff" stroke="#333"/>' + GLOBE +
             '<path d="M17 15 H26 M17 19 H26 M17 23 H26" stroke="#333"/>',
    "internetupdate": GLOBE + '<path d="M20 30 V20 M16 24 L20 19 L24 24" stroke="#090" stroke-width="3" fill="none"/>',
    # The program icon, also the desktop's (drawn at 16 to 256 pixels): a rink on a blue tile, with
    # few and bold shapes so that it still reads at the smallest size.
    "rinkbook": '<rect x="1" y="1" width="30" height="30" rx="7" fill="#1a4f8a"/>'
                '<rect x="4" y="7" width="24" height="18" rx="6" fill="#f4fbff"/>'
                '<path d="M10.5 7 V25 M21.5 7 V25" stroke="#1a4f8a" stroke-width="1.3"/>'
                '<path d="M16 7 V25" stroke="#c00" stroke-width="2"/>'
                '<circle cx="16" cy="16" r="3.3" fill="none" stroke="#1a4f8a" stroke-width="1.1"/>'
                '<ellipse cx="22.5" cy="21" rx="3" ry="1.6" fill="#111"/>',
}
# The title picture of the main window. Its subtitle sits on a band of ice of its own, so that the
# rink's blue lines (drawn in the subtitle's colour) do not run through its letters.
TITLE = '''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 800 600" width="800" height="600">
<defs><linearGradient id="ice" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f4fbff"/>
<stop offset="1" stop-color="#cfe6f5"/></linearGradient></defs>
<rect x="20" y="20" width="760" height="560" rx="160" fill="url(#ice)" stroke="#1a4f8a" stroke-width="10"/>
<line x1="400" y1="20" x2="400" y2="580" stroke="#c00" stroke-width="10"/>
<line x1="260" y1="20" x2="260" y2="580" stroke="#1a4f8a" stroke-width="10"/>
<line x1="540" y1="20" x2="540" y2="580" stroke="#1a4f8a" stroke-width="10"/>
<circle cx="400" cy="300" r="90" fill="none" stroke="#1a4f8a" stroke-width="6"/>
<circle cx="400" cy="300" r="8" fill="#1a4f8a"/>
<path d="M470 200 L390 430 L250 430 L250 460 L410 460 L500 210 Z" fill="#8b5a2b" stroke="#3b2a1a" stroke-width="4"/>
<ellipse cx="520" cy="445" rx="40" ry="16" fill="#111"/>
<text x="400" y="150" text-anchor="middle" font-family="DejaVu Serif, serif" font-size="96"
 font-weight="bold" fill="#c00" stroke="#600" stroke-width="2">RINKBOOK</text>
<rect x="130" y="497" width="540" height="46" rx="14" fill="#f4fbff"/>
<text x="400" y="530" text-anchor="middle" font-family="DejaVu Sans, sans-serif" font-size="30"
 fill="#1a4f8a">The hockey pool, week by week</text>
</svg>
'''
for name, body in ICONS.items():
    (HERE / f"{name}.svg").write_text(HEAD + body + "</svg>\n")
(HERE / "title.svg").write_text(TITLE)
