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


def medians_ms(commands, rounds, warmups=2):
    """Median wall time of each command; the commands take turns within every round, so a busy
    machine slows them alike. commands: name -> (argv, preparation or None)."""
    times = {name: [] for name in commands}
    for index in range(warmups + rounds):
        for name, (argv, before) in commands.items():
            if before:
                before()
            start = time.perf_counter()
            subprocess.run(argv, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            elapsed = (time.perf_counter() - start) * 1000
            if index >= warmups:
                times[name].append(elapsed)
    return {name: statistics.median(values) for name, values in times.items()}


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

    print(f"image tool benchmark, median of {rounds} rounds after 2 warm-ups ({env_note})")
    for width, height in SIZES:
        source = os.path.join(args.work, f"photo-{width}x{height}.jpg")
        make_picture(source, width, height)
        work = os.path.join(args.work, f"work-{width}x{height}.jpg")
        fresh = lambda: shutil.copyfile(source, work)
        out = os.path.join(args.work, "out.jpg")
        m = medians_ms({
            "djpeg": (["djpeg", "-outfile", os.devnull, source], None),
            "cjpeg": (["cjpeg", "-quality", "85", "-outfile", os.devnull, small_ppm], None),
            "mode1": ([args.tool, work + "/1"], fresh),
            "mode0": ([args.tool, work + "/0"], fresh),
            "magick1": (["convert", source, "-sample", "700x525!", "-quality", "85", out], None),
            "magick0": (["convert", source, "-sample", "350x525!", "-quality", "85", out], None),
        }, rounds)
        floor = m["djpeg"] + m["cjpeg"]
        print(f"\n{width} x {height} ({os.path.getsize(source) // 1024} KiB)")
        print(f"  floor: djpeg {m['djpeg']:.1f} + cjpeg q85 700x525 {m['cjpeg']:.1f} = {floor:.1f} ms")
        for mode, target in (("1", "700x525"), ("0", "350x525")):
            ours, theirs = m["mode" + mode], m["magick" + mode]
            print(f"  tool mode {mode} (to {target})  {ours:7.1f} ms  {ours / floor:5.2f} x floor   "
                  f"ImageMagick -sample {theirs:7.1f} ms  ({theirs / ours:4.2f} x the tool)")

    fits = os.path.join(args.work, "fits.jpg")
    run(["convert", small_ppm, "-quality", "85", fits])
    m = medians_ms({"fits": ([args.tool, fits + "/1"], None), "true": (["/bin/true"], None)}, rounds * 2)
    print(f"\nstart-up: mode 1 on a picture that already fits {m['fits']:.1f} ms, /bin/true {m['true']:.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
