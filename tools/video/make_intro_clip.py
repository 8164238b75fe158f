#!/usr/bin/env python3
"""Makes the created-mission scene's short intro clip: a little rocket crossing a night sky over a
7 x 7 board while the tiles light up one after another, 3 seconds at 12 frames a second, 320 x 180.

The frames are plain geometry drawn here and handed to ffmpeg as raw pixels, encoded with its own
MPEG-4 encoder at a fixed quality with no metadata, so the clip can be remade exactly; run
    python3 tools/video/make_intro_clip.py data/Video/ClassroomIntro.mp4
and commit the result. Needs ffmpeg (Debian's package) and the standard library only.
"""
import subprocess
import sys

WIDTH, HEIGHT, FPS, SECONDS = 320, 180, 12, 3
NIGHT = (27, 42, 74)
BOARD = (255, 244, 214)
TILE = (226, 212, 245)
LIT = (255, 201, 40)
ROCKET = (229, 83, 61)
WINDOW = (255, 255, 255)


def frame(index):
    pixels = bytearray(NIGHT * (WIDTH * HEIGHT))

    def rect(left, top, right, bottom, colour):
        for y in range(max(0, top), min(HEIGHT, bottom)):
            row = y * WIDTH
            for x in range(max(0, left), min(WIDTH, right)):
                pixels[(row + x) * 3:(row + x) * 3 + 3] = bytes(colour)

    def disc(cx, cy, radius, colour):
        for y in range(max(0, cy - radius), min(HEIGHT, cy + radius + 1)):
            for x in range(max(0, cx - radius), min(WIDTH, cx + radius + 1)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    pixels[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3] = bytes(colour)

    for star in range(14):
        sx, sy = (star * 53) % WIDTH, (star * 29) % 70
        if (star + index // 3) % 4:
            rect(sx, sy, sx + 2, sy + 2, WINDOW)
    rect(100, 62, 220, 178, BOARD)
    lit = index * 49 // (FPS * SECONDS)
    for cell in range(49):
        col, row = cell % 7, cell // 7
        left, top = 104 + col * 16 + 1, 66 + row * 16 + 1
        rect(left, top, left + 14, top + 14, LIT if cell < lit else TILE)
    x = -30 + index * (WIDTH + 60) // (FPS * SECONDS)
    rect(x, 30, x + 34, 44, ROCKET)
    disc(x + 34, 37, 7, ROCKET)
    disc(x + 20, 37, 4, WINDOW)
    rect(x - 8, 33, x, 41, LIT)
    return bytes(pixels)


def main(target):
    command = ['ffmpeg', '-v', 'error', '-y', '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-s', f'{WIDTH}x{HEIGHT}',
               '-r', str(FPS), '-i', '-', '-an', '-c:v', 'mpeg4', '-q:v', '4', '-pix_fmt', 'yuv420p',
               '-map_metadata', '-1', '-fflags', '+bitexact', '-flags:v', '+bitexact', target]
    encoder = subprocess.Popen(command, stdin=subprocess.PIPE)
    for index in range(FPS * SECONDS):
        encoder.stdin.write(frame(index))
    encoder.stdin.close()
    if encoder.wait() != 0:
        sys.exit('ffmpeg could not encode the clip')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data/Video/ClassroomIntro.mp4')
