#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The browser build's figures (scripts/bench-web): the site's size gzip-compressed, the time from
navigation to the first drawn frame against the bare SDL program built the same way, and what a
frame costs the page at rest.

    web_figures.py [--runs N]
"""
import argparse
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "browser"))
import browser  # noqa: E402

BARE = os.path.join(os.path.dirname(browser.SITE), "bare")

# Counts the page's animation frames and WebGL draw calls, from before the page's own script.
COUNTERS = """
window.__frames = 0; window.__draws = 0;
(function tick() { window.__frames++; requestAnimationFrame(tick); })();
for (const kind of ["WebGLRenderingContext", "WebGL2RenderingContext"]) {
  const proto = window[kind] && window[kind].prototype;
  if (!proto) continue;
  for (const name of ["drawArrays", "drawElements"]) {
    const real = proto[name];
    proto[name] = function () { window.__draws++; return real.apply(this, arguments); };
  }
}
"""


def site_size(folder):
    files = []
    for where, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(where, name)
            with open(path, "rb") as f:
                raw = f.read()
            files.append((os.path.relpath(path, folder), len(raw), len(gzip.compress(raw, 9))))
    return sorted(files, key=lambda f: -f[2])


def first_frame_ms(folder):
    site = browser.Site(folder)
    driver = browser.chromium()
    try:
        driver.get(site.url)
        ready = browser.wait_ready(driver)
        assert ready["ready"], ready
        fetched, started = driver.execute_script(
            "return [window.tarnwell.fetchedMs, window.tarnwell.startedMs]")
        return ready["ms"], fetched, started
    finally:
        driver.quit()
        site.close()


def at_rest(seconds=5.0, settle=3.0):
    """(ms of main-thread work per animation frame, frames, draw calls) over `seconds` at rest."""
    site = browser.Site()
    driver = browser.chromium()
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNTERS})
        driver.execute_cdp_cmd("Performance.enable", {})
        driver.get(site.url)
        assert browser.wait_ready(driver)["ready"]
        time.sleep(settle)

        def sample():
            metrics = {m["name"]: m["value"]
                       for m in driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
            frames, draws = driver.execute_script("return [window.__frames, window.__draws]")
            return metrics["TaskDuration"], frames, draws

        task0, frames0, draws0 = sample()
        time.sleep(seconds)
        task1, frames1, draws1 = sample()
        frames = frames1 - frames0
        return 1000 * (task1 - task0) / max(1, frames), frames, draws1 - draws0
    finally:
        driver.quit()
        site.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()

    files = site_size(browser.SITE)
    total = sum(f[2] for f in files)
    print(f"site, gzip -9: {total / 1e6:.2f} MB ({sum(f[1] for f in files) / 1e6:.2f} MB as is)")
    for name, raw, packed in files[:5]:
        print(f"  {name}: {packed / 1e6:.3f} MB ({raw / 1e6:.3f} MB)")

    ours, bare = [], []
    for _ in range(args.runs):  # alternately, so that a busy moment weighs on both
        ours.append(first_frame_ms(browser.SITE))
        bare.append(first_frame_ms(BARE))
    med = lambda runs, i: statistics.median(r[i] for r in runs)
    o, b = med(ours, 0), med(bare, 0)
    print(f"navigation to first drawn frame, median of {args.runs}: ours {o:.0f} ms, "
          f"bare {b:.0f} ms, ratio {o / b:.2f}")
    for name, runs in (("ours", ours), ("bare", bare)):
        print(f"  {name}: files fetched at {med(runs, 1):.0f} ms, wasm compiled and started at "
              f"{med(runs, 2):.0f} ms, first frame at {med(runs, 0):.0f} ms; "
              f"runs {sorted(round(r[0]) for r in runs)}")

    per_frame, frames, draws = at_rest()
    print(f"at rest (language menu, 5 s): {per_frame:.3f} ms of main-thread work per animation "
          f"frame over {frames} frames; {draws} WebGL draw calls")


if __name__ == "__main__":
    main()
