"""Writes 8-bit RGBA PNG files with the standard library alone."""

import struct
import zlib


def write_png(path, width, height, rgba):
    """`rgba`: width * height * 4 bytes, rows from the top."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    stride = width * 4
    raw = bytearray()
    for row in range(height):
        raw.append(0)  # filter: none
        raw += rgba[row * stride:(row + 1) * stride]
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
