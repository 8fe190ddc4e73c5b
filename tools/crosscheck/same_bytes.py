#!/usr/bin/env python3
"""Shows that the normal build writes the bytes of the plain reference build.

Usage: same_bytes.py NORMAL_BUILD PLAIN_BUILD WORK_DIR [--half N] [--threads LIST]

NORMAL_BUILD is a build directory of the normal configuration, PLAIN_BUILD one
configured with -DDORX_PLAIN_STORE=ON (one seek and one 160-byte transfer of a
buffered stream per record access, every profile traced through the store one
after the other). WORK_DIR is emptied and gets the demo terrain around the
default station. The default project (N cells each way, default 320: the
640 x 640 cells of scripts/demo.sh) is run with and without anomaly removal by
the plain build once and by the normal build with each number of threads
(default 1,2,3,8 and the machine's default); the project copy and the result
file of every run must equal the plain build's byte for byte.

The small scenarios of calc_scenarios.py check the same from the other side:
both builds' ctest compare every file those runs write with one table of
digests (tools/crosscheck/fingerprints/calc.txt).
"""

import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import time


def run_calc(batch, program, mesh, options):
    """Runs calc in a fresh copy of the program folder; returns the result path."""
    start = time.monotonic()
    out = subprocess.run([batch, "calc", os.path.join(program, "Dorx.xix"), "--mesh", mesh,
                          "--program-folder", program, "--overwrite"] + options,
                         check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return out.stdout.decode().strip().splitlines()[-1], time.monotonic() - start


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:16]


def prepare_program(batch, program, mesh, half):
    os.makedirs(program)
    # The first start writes the default project; then its area is set.
    subprocess.run([batch, "calc", os.path.join(program, "Dorx.xix"), "--mesh", mesh,
                    "--program-folder", program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for entry in os.listdir(program):
        if os.path.isdir(os.path.join(program, entry)):
            shutil.rmtree(os.path.join(program, entry))
    path = os.path.join(program, "Dorx.xix")
    with open(path, "rb") as f:
        text = f.read()
    text = re.sub(rb"^(Range_[A-Za-z]*_*\(long\)) *\d+", rb"\1 %6d" % half, text, flags=re.M)
    with open(path, "wb") as f:
        f.write(text)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("normal_build")
    parser.add_argument("plain_build")
    parser.add_argument("work")
    parser.add_argument("--half", type=int, default=320)
    parser.add_argument("--threads", default="1,2,3,8")
    args = parser.parse_args(argv)
    normal = os.path.join(args.normal_build, "app", "dorx-batch")
    plain = os.path.join(args.plain_build, "app", "dorx-batch")
    terrain = os.path.join(args.normal_build, "tools", "dorx-demo-terrain")
    shutil.rmtree(args.work, ignore_errors=True)
    mesh = os.path.join(args.work, "mesh")
    span_lat, span_lon = args.half * 1.5 / 3600 + 0.02, args.half * 2.25 / 3600 + 0.02
    subprocess.run([terrain, mesh, "%.4f" % (35.3607 - span_lat), "%.4f" % (35.3607 + span_lat),
                    "%.4f" % (138.7273 - span_lon), "%.4f" % (138.7273 + span_lon)],
                   check=True, stdout=subprocess.DEVNULL)
    failures = 0
    for anomaly in ([], ["--anomaly"]):
        label = "anomaly removal" if anomaly else "default"
        runs = [("plain build", plain, [])]
        runs += [("normal, %s threads" % n, normal, ["--threads", n]) for n in args.threads.split(",")]
        runs.append(("normal, default threads", normal, []))
        reference = None
        for number, (name, batch, options) in enumerate(runs):
            program = os.path.join(args.work, "%s-%d" % ("anomaly" if anomaly else "default", number))
            prepare_program(batch, program, mesh, args.half)
            result, seconds = run_calc(batch, program, mesh, options + anomaly)
            copy = os.path.splitext(result)[0] + ".xix"
            files = {"project copy": digest(copy), "result file": digest(result)}
            leftovers = sorted(f for f in os.listdir(os.path.dirname(result)) if f.startswith("Dorx.$"))
            if reference is None:
                reference = files
            same = files == reference and not leftovers
            failures += 0 if same else 1
            print("%-16s %-24s %7.2f s  result %s  copy %s  %s" %
                  (label, name, seconds, files["result file"], files["project copy"],
                   "same" if same else "DIFFERENT" + (" (left %s)" % leftovers if leftovers else "")), flush=True)
    print("same_bytes: %s" % ("all runs wrote the plain build's bytes" if failures == 0
                              else "%d runs differ" % failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
