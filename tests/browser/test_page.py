"""The browser build's page in headless Chromium: it draws the start-up scene when served, and
says in words why it cannot where it cannot."""
import os
import time
import unittest

import browser


class ServedPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = browser.Site()
        cls.driver = browser.chromium()
        cls.driver.get(cls.site.url)
        cls.ready = browser.wait_ready(cls.driver)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.site.close()

    def test_first_frame_resolves_ready(self):
        self.assertTrue(self.ready["ready"], self.ready)
        self.assertGreater(self.ready["ms"], 0)
        self.assertIsNone(browser.message(self.driver))

    def test_start_up_scene_is_drawn(self):
        time.sleep(1)  # the fan of cards settles
        png = self.driver.get_screenshot_as_png()
        if os.environ.get("TARNWELL_SCREENSHOTS"):
            with open(os.path.join(os.environ["TARNWELL_SCREENSHOTS"], "start-up.png"), "wb") as f:
                f.write(png)
        # A blank or one-colour canvas has a handful of colours; the scene's art and text many.
        self.assertGreater(browser.colours(png), 200)

    def test_canvas_fills_the_window_and_follows_it(self):
        size = lambda: self.driver.execute_script(
            "const c = document.getElementById('canvas');"
            "return [c.width, c.height, window.innerWidth, window.innerHeight,"
            " window.devicePixelRatio];")
        w, h, inner_w, inner_h, ratio = size()
        self.assertEqual((w, h), (round(inner_w * ratio), round(inner_h * ratio)))
        self.driver.set_window_size(600, 700)
        deadline = time.time() + 5
        while time.time() < deadline:
            w, h, inner_w, inner_h, ratio = size()
            if (w, h) == (round(inner_w * ratio), round(inner_h * ratio)) and inner_w > 500:
                break
            time.sleep(0.1)
        self.assertEqual((w, h), (round(inner_w * ratio), round(inner_h * ratio)))
        self.assertGreater(inner_w, 500)


class PageThatCannotRun(unittest.TestCase):
    def shows(self, url, extra=(), before=None):
        driver = browser.chromium(extra)
        try:
            if before:
                driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before})
            driver.get(url)
            result = browser.wait_ready(driver)
            self.assertFalse(result["ready"])
            return browser.message(driver)
        finally:
            driver.quit()

    def test_opened_as_a_file(self):
        text = self.shows("file://" + os.path.join(browser.SITE, "index.html"))
        self.assertIn("must be served, not opened as a file", text)

    def test_without_webgl(self):
        site = browser.Site()
        try:
            text = self.shows(site.url, ["--disable-webgl", "--disable-3d-apis"])
        finally:
            site.close()
        self.assertIn("WebGL is turned off or not available", text)

    def test_without_webassembly(self):
        site = browser.Site()
        try:
            text = self.shows(site.url, before="delete window.WebAssembly;")
        finally:
            site.close()
        self.assertIn("it has no WebAssembly", text)


if __name__ == "__main__":
    unittest.main()
