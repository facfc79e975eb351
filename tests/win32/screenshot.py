#!/usr/bin/env python3
"""Reads an X screenshot (xwd -root) for the Windows program's smoke test.

  screenshot.py glyphs SHOT.xwd LEFT TOP WIDTH HEIGHT   prints how many different glyphs the text in that
                                                        rectangle shows, and how many it shows in all
  screenshot.py png SHOT.xwd LEFT TOP WIDTH HEIGHT OUT  writes that rectangle as a PNG

A font without the characters draws each as the same box; the glyphs of a Chinese text differ.
"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    order = ">" if struct.unpack(">I", data[4:8])[0] == 7 else "<"  # file_version is 7
    fields = struct.unpack(order + "25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, colours = fields[14:17], fields[19]
    if bits_per_pixel not in (24, 32):
        sys.exit("screenshot.py: %d bits per pixel, expected true colour" % bits_per_pixel)
    size = bits_per_pixel // 8
    start = header_size + 12 * colours
    pixel_order = "little" if byte_order == 0 else "big"
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]

    def pixel(x, y):
        offset = start + y * bytes_per_line + size * x
        value = int.from_bytes(data[offset : offset + size], pixel_order)
        return tuple((value & mask) >> shift for mask, shift in zip(masks, shifts))

    return width, height, pixel


def crop(path, left, top, width, height):
    screen_width, screen_height, pixel = read_xwd(path)
    if left < 0 or top < 0 or left + width > screen_width or top + height > screen_height:
        sys.exit("screenshot.py: the rectangle lies outside the screen")
    return [[pixel(left + x, top + y) for x in range(width)] for y in range(height)]


def glyphs(rows):
    """The glyphs of a line of text: runs of columns holding ink, each cut to its inked rows."""
    counts = {}
    for row in rows:
        for colour in row:
            counts[colour] = counts.get(colour, 0) + 1
    background = max(counts, key=counts.get)
    ink = [[sum(abs(a - b) for a, b in zip(colour, background)) > 200 for colour in row] for row in rows]
    inked_columns = [any(row[x] for row in ink) for x in range(len(ink[0]))]
    found, x = [], 0
    while x < len(inked_columns):
        if not inked_columns[x]:
            x += 1
            continue
        end = x
        while end < len(inked_columns) and inked_columns[end]:
            end += 1
        cells = [tuple(row[x:end]) for row in ink]
        inked_rows = [y for y, cell in enumerate(cells) if any(cell)]
        found.append(tuple(cells[inked_rows[0] : inked_rows[-1] + 1]))
        x = end
    return found


def write_png(rows, out):
    raw = b"".join(b"\0" + bytes(channel for colour in row for channel in colour) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(out, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)))
        png.write(chunk(b"IEND", b""))


def main():
    command, path = sys.argv[1], sys.argv[2]
    left, top, width, height = (int(value) for value in sys.argv[3:7])
    rows = crop(path, left, top, width, height)
    if command == "glyphs":
        shapes = glyphs(rows)
        print(len(set(shapes)), len(shapes))
    elif command == "png":
        write_png(rows, sys.argv[7])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
