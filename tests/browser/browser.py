"""What the browser tests share: the site served on loopback, headless Chromium through Selenium
and Debian's chromedriver, and a look at the pixels of a screenshot."""
import contextlib
import http.server
import json
import os
import shutil
import struct
import tempfile
import threading
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.environ.get("TARNWELL_SITE", os.path.join(ROOT, "build-web", "site"))
CHROMEDRIVER = os.environ.get("TARNWELL_CHROMEDRIVER", "/usr/bin/chromedriver")
CHROMIUM = os.environ.get("TARNWELL_CHROMIUM") or shutil.which("chromium") or "/usr/bin/chromium"
# Software GL, and none of the background connections a closed network refuses.
FLAGS = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--no-first-run"]


class Site:
    """The site on 127.0.0.1 at a free port, on a thread; remembers the paths asked for. Setting
    `folder` serves another build at the same address from then on."""

    def __init__(self, folder=SITE):
        self.paths = []
        self.folder = folder
        site = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".webmanifest": "application/manifest+json",
                              ".wasm": "application/wasm"}

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=site.folder, **kwargs)

            def log_message(self, *args):
                pass

            def do_GET(self):
                site.paths.append(self.path)
                super().do_GET()

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def chromium(extra=(), width=450, height=800, profile=None, blocked_storage=False):
    """A headless Chromium of this size, with a profile of its own unless one is given; with
    `blocked_storage`, one that keeps no site data, as a browser set to refuse it does."""
    options = webdriver.ChromeOptions()
    if blocked_storage:
        options.add_experimental_option(
            "prefs", {"profile.default_content_setting_values.cookies": 2})
    options.binary_location = CHROMIUM
    for flag in FLAGS + list(extra):
        options.add_argument(flag)
    # Chromium will not start as root with its sandbox; the players are not root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_argument(f"--window-size={width},{height}")
    made = profile is None
    profile = profile or tempfile.mkdtemp(prefix="tarnwell-chromium-")
    options.add_argument(f"--user-data-dir={profile}")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.set_script_timeout(60)
    if made:
        quit = driver.quit

        def quit_and_clean():
            quit()
            shutil.rmtree(profile, ignore_errors=True)
        driver.quit = quit_and_clean
    return driver


@contextlib.contextmanager
def opened_page(query="", **kwargs):
    """(site, driver, game) with the page loaded and its first frame drawn; all closed after."""
    site = Site()
    driver = chromium(**kwargs)
    try:
        driver.get(site.url + query)
        ready = wait_ready(driver)
        assert ready["ready"], ready
        yield site, driver, Game(driver)
    finally:
        driver.quit()
        site.close()


# Chromium's names for screen.orientation.type, and the angle of each.
ORIENTATIONS = {"portrait-primary": ("portraitPrimary", 0),
                "landscape-primary": ("landscapePrimary", 90),
                "portrait-secondary": ("portraitSecondary", 180),
                "landscape-secondary": ("landscapeSecondary", 270)}


def phone(width=390, height=844, ratio=3, insets=None, profile=None):
    """A headless Chromium as a phone: its screen at that size and pixel ratio, touch, and audio
    that a page may start only inside the player's own act, as on a phone."""
    driver = chromium(["--autoplay-policy=document-user-activation-required"], width, height,
                      profile=profile)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})
    turn(driver, width, height, ratio, insets=insets)
    return driver


def turn(driver, width, height, ratio=3, orientation=None, insets=None):
    """The emulated screen now this size, in this orientation (by its shape unless given), with
    these safe-area insets (CSS pixels: top, right, bottom, left; none unless given)."""
    orientation = orientation or ("portrait-primary" if height > width else "landscape-primary")
    kind, angle = ORIENTATIONS[orientation]
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True,
        "screenOrientation": {"type": kind, "angle": angle}})
    driver.execute_cdp_cmd("Emulation.setSafeAreaInsetsOverride", {"insets": insets or {}})


def wait_ready(driver):
    """Waits for window.tarnwell.ready; the page's message when it was refused instead."""
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const wait = () => window.tarnwell ? window.tarnwell.ready.then(
            () => done({ready: true, ms: window.tarnwell.firstFrameMs}),
            (e) => done({ready: false, message: String(e && e.message)})) : setTimeout(wait, 10);
        wait();""")


class Game:
    """The game in a page, through window.tarnwell.request and real pointer events."""

    def __init__(self, driver):
        self.driver = driver

    def send(self, request):
        line = request if isinstance(request, str) else json.dumps(request)
        answer = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.tarnwell.request(arguments[0]).then(done);", line)
        return json.loads(answer)

    def step(self, frames=1):
        return self.send({"op": "step", "frames": frames})

    def find(self, path):
        return self.send({"op": "find", "path": path})

    def shown(self, path):
        answer = self.find(path)
        return answer["ok"] and answer["object"]["shown"]

    def inspect(self, path, component):
        return self.send({"op": "inspect", "path": path, "component": component})["fields"]

    def tap(self, path):
        return self.send({"op": "tap", "path": path})

    def pref(self, key):
        return self.send({"op": "prefs", "get": key})["value"]

    def click(self, path):
        """A real pointer click at the centre of the object, through the browser."""
        found = self.find(path)
        assert found["ok"], found
        x, y, w, h = found["object"]["rect"]
        ratio = self.driver.execute_script("return window.devicePixelRatio")
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int((x + w / 2) / ratio), int((y + h / 2) / ratio))
        actions.pointer_action.click()
        actions.perform()

    def touch_point(self, path):
        """The centre of the object in the page's CSS pixels."""
        found = self.find(path)
        assert found["ok"], found
        x, y, w, h = found["object"]["rect"]
        left, top, ratio = self.driver.execute_script(
            "const r = document.getElementById('canvas').getBoundingClientRect();"
            "return [r.left, r.top, window.devicePixelRatio];")
        return {"x": left + (x + w / 2) / ratio, "y": top + (y + h / 2) / ratio}

    def touch(self, path):
        """One finger's touch at the centre of the object, through the browser's touch input."""
        point = self.touch_point(path)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchStart", "touchPoints": [point]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchEnd", "touchPoints": []})

    def wait_until(self, condition, seconds=20):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if condition():
                return True
            self.step(5)
        return condition()

    def lines(self):
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#lines div')).map(d => d.textContent)")


def message(driver):
    """The page's message in words, or None while it shows none."""
    return driver.execute_script("""
        const m = document.getElementById('message');
        return m && !m.hidden ? m.textContent : null;""")


def read_png(data):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit RGB or RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, chunks, header = 8, [], None
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += size + 12
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, "an unusual PNG"
    step = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(row[x:x + 3]) for x in range(0, stride, step)])
        previous = row
    return width, height, rows


def colours(png):
    """How many distinct colours a screenshot holds."""
    _, _, rows = read_png(png)
    return len({pixel for row in rows for pixel in row})
