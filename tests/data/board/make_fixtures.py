#!/usr/bin/env python3
"""Draws the small stand-in art the board's tests use (plain shapes, a 3x5
pixel digit font for the number atlas). Run once; the outputs are committed."""
import os, struct, zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "res")


def png(path, w, h, pixel):
    rows = b""
    for y in range(h):
        rows += b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w))
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, path), "wb") as f:
        f.write(data)


def disc(r_out, r_in=0, colour=(255, 255, 255)):
    def p(x, y, size=2 * r_out):
        dx, dy = x - size / 2 + 0.5, y - size / 2 + 0.5
        d = (dx * dx + dy * dy) ** 0.5
        return (*colour, 255) if r_in <= d <= r_out else (0, 0, 0, 0)
    return p


DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]
SCALE = 4


def main():
    os.makedirs(HERE, exist_ok=True)
    png("tile.png", 50, 50, lambda x, y: (255, 255, 255, 255))
    png("grid.png", 50, 50, lambda x, y: (190, 190, 190, 255) if x in (0, 49) or y in (0, 49) else (0, 0, 0, 0))
    png("color_point.png", 104, 104, disc(50))
    png("color_point_sel.png", 120, 120, disc(60, 53))
    png("color_completed_tag.png", 36, 36, lambda x, y: (40, 170, 60, 255) if abs(x - y) < 4 or abs(x + y - 35) < 4 else (0, 0, 0, 0))
    png("1001.png", 10, 10, disc(5))
    png("ui2_btn_back.png", 80, 80, lambda x, y: (60, 60, 60, 255) if abs(y - 40) < 6 or (x < 40 and abs(abs(y - 40) - (40 - x)) < 6) else (0, 0, 0, 0))
    png("ui2_btn_share1.png", 80, 80, disc(40, 30, (60, 60, 60)))
    png("complete_bg.png", 60, 60, disc(30, 26, (80, 80, 80)))
    png("complete_bg_scale.png", 60, 60, lambda x, y: (120, 200, 120, 255))
    for name, colour in (("ui2_tool_paint_1.png", (90, 90, 200)), ("ui2_tool_paint_2.png", (220, 120, 40)),
                         ("ui2_tool_zoom_1.png", (60, 160, 60)), ("ui2_tool_zoom_2.png", (60, 60, 60)),
                         ("ui2_tool_tip.png", (200, 180, 40)), ("ui2_tool_delete.png", (200, 60, 60)),
                         ("ui2_tool_clear.png", (120, 60, 160)), ("ui2_tool_brush.png", (40, 40, 40)),
                         ("ui2_tool_select.png", (255, 0, 0))):
        png(name, 90, 90, disc(45, 0, colour))
    png("draw_tool_bg.png", 8, 120, lambda x, y: (245, 245, 245, 255))

    # The number atlas: frames num_1 .. num_50, each 28 x 20 pixels.
    fw, fh = 2 * 3 * SCALE + SCALE, 5 * SCALE
    cols = 10
    aw, ah = cols * fw, 5 * fh
    def atlas(x, y):
        n = (y // fh) * cols + (x // fw) + 1
        text = str(n)
        lx, ly = x % fw, y % fh
        start = (fw - (len(text) * 3 * SCALE + (len(text) - 1) * SCALE)) // 2
        for i, ch in enumerate(text):
            gx = lx - start - i * 4 * SCALE
            if 0 <= gx < 3 * SCALE and DIGITS[int(ch)][(ly // SCALE) * 3 + gx // SCALE] == "1":
                return (255, 255, 255, 255)
        return (0, 0, 0, 0)
    png("nums1.png", aw, ah, atlas)
    frames = ""
    for n in range(1, 51):
        x, y = ((n - 1) % cols) * fw, ((n - 1) // cols) * fh
        frames += (f"<key>num_{n}.png</key><dict><key>frame</key><string>{{{{{x},{y}}},{{{fw},{fh}}}}}</string>"
                   f"<key>offset</key><string>{{0,0}}</string><key>rotated</key><false/>"
                   f"<key>sourceSize</key><string>{{{fw},{fh}}}</string></dict>\n")
    with open(os.path.join(HERE, "nums1.plist"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>frames</key><dict>\n'
                + frames + '</dict><key>metadata</key><dict><key>format</key><integer>2</integer>'
                '<key>textureFileName</key><string>nums1.png</string></dict></dict></plist>\n')


main()
