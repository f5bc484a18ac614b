#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The browser build on a stand-in for a mid-range phone: Chromium's mobile emulation (390 x 844
at pixel ratio 3, touch) with its CPU slowed four times. Two figures: navigation to the first
drawn frame (at a first visit, and at the next one from the kept site), and the main-thread time
of a board's busiest frame, a shuffle of the 6 x 5 board of triples with its particles, measured
as the time the page's animation-frame callbacks take.

    scripts/web && benchmarks/web_phone_figures.py [--runs N]
"""
import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "browser"))
import browser  # noqa: E402
from test_phone import touch_to_level  # noqa: E402

SLOWER = 4
# Times every animation-frame callback of the page while window.__timing is set.
FRAME_TIMES = """
window.__timing = false; window.__frameMs = [];
const realFrame = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (callback) => realFrame((t) => {
  if (!window.__timing) return callback(t);
  const start = performance.now();
  try { return callback(t); } finally {
    window.__frameMs.push([start, performance.now() - start]);
  }
});
"""


# Waits until the service worker keeps the site and answers the page.
KEPT = """
    const done = arguments[arguments.length - 1];
    navigator.serviceWorker.ready.then(() => {
        const check = () => navigator.serviceWorker.controller ? done() : setTimeout(check, 50);
        check();
    });"""


class Checks:
    """What touch_to_level asks of a test case, for a script."""

    def assertTrue(self, value, message=""):
        if not value:
            raise AssertionError(message)


def slowed(driver):
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": SLOWER})


def first_frame_ms():
    """(ms at a first visit, ms at the next one, from the kept site) to the first drawn frame."""
    site = browser.Site()
    driver = browser.phone()
    try:
        slowed(driver)
        times = []
        for _ in range(2):
            driver.get(site.url)
            ready = browser.wait_ready(driver)
            assert ready["ready"], ready
            times.append(ready["ms"])
            driver.execute_async_script(KEPT)
            # Right after its install Chromium holds a worker's next update check for about
            # 2.5 s, which the next visit waits for; a player comes back later than that.
            time.sleep(5)
        return times
    finally:
        driver.quit()
        site.close()


def shuffle_frames(level=601):
    """(busiest frame's ms after the shuffle's touch, busiest before it, median frame's ms,
    frames) around one shuffle of the board."""
    site = browser.Site()
    driver = browser.phone()
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_TIMES})
        driver.get(site.url)
        assert browser.wait_ready(driver)["ready"]
        game = browser.Game(driver)
        touch_to_level(game, Checks(), level)
        time.sleep(1)  # the board's opening settles
        slowed(driver)
        driver.execute_script("window.__timing = true;")
        time.sleep(0.5)
        touched = driver.execute_script("return performance.now()")
        game.touch("//btnShuffle")
        time.sleep(2)  # the particles play out
        driver.execute_script("window.__timing = false;")
        frames = driver.execute_script("return window.__frameMs")
        after = [ms for start, ms in frames if start >= touched]
        before = [ms for start, ms in frames if start < touched]
        return max(after), max(before), statistics.median(ms for _, ms in frames), len(frames)
    finally:
        driver.quit()
        site.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    visits = [first_frame_ms() for _ in range(args.runs)]
    for i, name in ((0, "a first visit"), (1, "the next visit, from the kept site")):
        times = [v[i] for v in visits]
        print(f"CPU slowed {SLOWER}x, phone emulation: navigation to first drawn frame at {name}, "
              f"median of {args.runs}: {statistics.median(times):.0f} ms; "
              f"runs {sorted(round(t) for t in times)}")
    shuffles = [shuffle_frames() for _ in range(args.runs)]
    busiest = [s[0] for s in shuffles]
    print(f"CPU slowed {SLOWER}x: busiest frame of a shuffle with particles (level 601, 6 x 5 "
          f"triples), median of {args.runs}: {statistics.median(busiest):.1f} ms of main-thread "
          f"time; runs {sorted(round(b, 1) for b in busiest)}; the busiest frame before the "
          f"touch {statistics.median(s[1] for s in shuffles):.1f} ms, a median frame "
          f"{statistics.median(s[2] for s in shuffles):.2f} ms, over about "
          f"{round(statistics.median(s[3] for s in shuffles))} frames")


if __name__ == "__main__":
    main()
