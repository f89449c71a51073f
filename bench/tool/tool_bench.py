#!/usr/bin/env python3
"""Times the image tool per picture, as the editor runs it, against reference commands.

Pictures: photo-like JPEGs (4:2:0, quality 90) of 4000 x 3000 and 1600 x 1200, made once with
ImageMagick. Each command runs after warm-up rounds; the figure is the median wall time of the
whole process. The floor of mode "1" is what no converter can skip: djpeg decoding the whole
picture plus cjpeg -quality 85 encoding the 700 x 525 result.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

SIZES = [(4000, 3000), (1600, 1200)]


def run(command, stdout=subprocess.DEVNULL):
    subprocess.run(command, check=True, stdout=stdout, stderr=subprocess.DEVNULL)


def median_ms(command, rounds, warmups=2, before=None, stdout_path=None):
    times = []
    for index in range(warmups + rounds):
        if before:
            before()
        out = open(stdout_path, "wb") if stdout_path else subprocess.DEVNULL
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=out, stderr=subprocess.DEVNULL)
        elapsed = (time.perf_counter() - start) * 1000
        if stdout_path:
            out.close()
        if index >= warmups:
            times.append(elapsed)
    return statistics.median(times)


def make_picture(path, width, height):
    if os.path.exists(path):
        return
    run(["convert", "-size", f"{width}x{height}", "-seed", "7", "plasma:fractal",
         "-attenuate", "0.4", "+noise", "Gaussian", "-sampling-factor", "2x2", "-quality", "90", path])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--rounds", type=int, default=15)
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    rounds = args.rounds
    env_note = "ImageMagick " + subprocess.run(["convert", "-version"], capture_output=True, text=True).stdout.split()[2]

    small_ppm = os.path.join(args.work, "page-700x525.ppm")
    if not os.path.exists(small_ppm):
        run(["convert", "-size", "700x525", "-seed", "3", "plasma:fractal", small_ppm])
    cjpeg_small = median_ms(["cjpeg", "-quality", "85", "-outfile", os.devnull, small_ppm], rounds)
    cjpeg_cover = None

    print(f"image tool benchmark, median of {rounds} runs after 2 warm-ups ({env_note})")
    for width, height in SIZES:
        source = os.path.join(args.work, f"photo-{width}x{height}.jpg")
        make_picture(source, width, height)
        work = os.path.join(args.work, f"work-{width}x{height}.jpg")
        fresh = lambda: shutil.copyfile(source, work)
        out = os.path.join(args.work, "out.jpg")

        djpeg = median_ms(["djpeg", "-outfile", os.devnull, source], rounds)
        floor = djpeg + cjpeg_small
        mode1 = median_ms([args.tool, work + "/1"], rounds, before=fresh)
        mode0 = median_ms([args.tool, work + "/0"], rounds, before=fresh)
        magick1 = median_ms(["convert", source, "-sample", "700x525!", "-quality", "85", out], rounds)
        magick0 = median_ms(["convert", source, "-sample", "350x525!", "-quality", "85", out], rounds)
        print(f"\n{width} x {height} ({os.path.getsize(source) // 1024} KiB)")
        print(f"  floor: djpeg {djpeg:.1f} + cjpeg q85 700x525 {cjpeg_small:.1f} = {floor:.1f} ms")
        print(f"  tool mode 1 (to 700x525)      {mode1:7.1f} ms  {mode1 / floor:5.2f} x floor   "
              f"ImageMagick -sample {magick1:7.1f} ms  ({magick1 / mode1:4.2f} x the tool)")
        print(f"  tool mode 0 (to 350x525)      {mode0:7.1f} ms  {mode0 / floor:5.2f} x floor   "
              f"ImageMagick -sample {magick0:7.1f} ms  ({magick0 / mode0:4.2f} x the tool)")

    fits = os.path.join(args.work, "fits.jpg")
    run(["convert", small_ppm, "-quality", "85", fits])
    already = median_ms([args.tool, fits + "/1"], rounds * 2)
    true = median_ms(["/bin/true"], rounds * 2)
    print(f"\nstart-up: mode 1 on a picture that already fits {already:.1f} ms, /bin/true {true:.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
