#!/usr/bin/env python3
"""Makes the short campaign videos the reference project server hands out as house ads
(assets/Server/videos/*.mp4) with the `ffmpeg` program: a moving test pattern with the game's
title and a tone, three seconds, 320x180 at 15 frames per second, MPEG-4 video and AAC sound.

The files are committed, so building and testing never need the `ffmpeg` program; only this
script does (apt-get install ffmpeg). Run it after changing a clip:
    python3 scripts/tools/make_campaign_videos.py
"""
import pathlib
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
VIDEOS = ROOT / "assets" / "Server" / "videos"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# file name, title drawn on the clip, pattern source, tone frequency (Hz)
CLIPS = [
    ("getaway_driver.mp4", "Getaway Driver", "testsrc2", 330),
    ("safe_cracker.mp4", "Safe Cracker", "smptebars", 440),
]

SECONDS = 3
SIZE = "320x180"
RATE = 15


def make(name, title, pattern, frequency):
    target = VIDEOS / name
    draw = (f"drawtext=fontfile={FONT}:text='{title}':fontsize=22:fontcolor=white:"
            "box=1:boxcolor=black@0.6:x=(w-text_w)/2:y=h-40")
    command = [
        "ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
        "-f", "lavfi", "-i", f"{pattern}=size={SIZE}:rate={RATE}:duration={SECONDS}",
        "-f", "lavfi", "-i", f"sine=frequency={frequency}:sample_rate=44100:duration={SECONDS}",
        "-vf", draw, "-c:v", "mpeg4", "-q:v", "6", "-pix_fmt", "yuv420p",
        "-c:a", "aac", "-b:a", "48k", "-ac", "1",
        # No creation time or encoder version in the file: the same script gives the same bytes.
        "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact",
        "-flags:a", "+bitexact", "-movflags", "+faststart",
        str(target),
    ]
    subprocess.run(command, check=True)
    print(f"{target.relative_to(ROOT)}: {target.stat().st_size} bytes")


def main():
    if shutil.which("ffmpeg") is None:
        sys.exit("make_campaign_videos.py needs the ffmpeg program: apt-get install ffmpeg")
    VIDEOS.mkdir(parents=True, exist_ok=True)
    for clip in CLIPS:
        make(*clip)


if __name__ == "__main__":
    main()
