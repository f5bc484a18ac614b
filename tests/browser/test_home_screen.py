"""What a phone's home screen reads from the page: a manifest Chromium parses without a complaint,
whose icons load at the sizes it names, and the tags beside it."""
import json
import unittest

import browser

LOAD_IMAGE = """
    const done = arguments[arguments.length - 1];
    const image = new Image();
    image.onload = () => {
        const c = document.createElement("canvas");
        c.width = image.naturalWidth; c.height = image.naturalHeight;
        const g = c.getContext("2d");
        g.drawImage(image, 0, 0);
        const at = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data);
        done({width: image.naturalWidth, height: image.naturalHeight, corner: at(0, 0),
              middle: at(c.width >> 1, c.height >> 1)});
    };
    image.onerror = () => done(null);
    image.src = arguments[0];"""


def rgb(hex_colour):
    return [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]


class HomeScreen(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = browser.Site()
        cls.driver = browser.phone()
        cls.driver.get(cls.site.url)
        assert browser.wait_ready(cls.driver)["ready"]

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.site.close()

    def manifest(self):
        answer = self.driver.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(answer.get("errors"), [], answer.get("errors"))
        self.assertTrue(answer["url"].endswith("/manifest.webmanifest"), answer["url"])
        return answer["url"], json.loads(answer["data"])

    def test_the_manifest_parses_and_says_what_a_home_screen_needs(self):
        _, manifest = self.manifest()
        self.assertEqual(manifest["name"], "Tarnwell Match")
        self.assertTrue(manifest["short_name"])
        self.assertEqual((manifest["display"], manifest["orientation"]), ("standalone", "any"))
        self.assertEqual(manifest["start_url"], "./")
        sizes = {(icon["sizes"], icon.get("purpose", "any")) for icon in manifest["icons"]}
        self.assertLessEqual({("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")},
                             sizes)
        tags = self.driver.execute_script("""
            const content = (name) => {
                const m = document.querySelector(`meta[name="${name}"]`);
                return m && m.content; };
            const link = document.querySelector('link[rel="apple-touch-icon"]');
            return {theme: content("theme-color"), apple: content("apple-mobile-web-app-capable"),
                    touchIcon: link && link.href};""")
        self.assertEqual(tags["theme"], manifest["theme_color"])
        self.assertEqual(tags["apple"], "yes")
        touch_icon = self.driver.execute_async_script(LOAD_IMAGE, tags["touchIcon"])
        self.assertIsNotNone(touch_icon, "the home-screen icon of a phone without the manifest")
        self.assertEqual(touch_icon["corner"][3], 255, "a touch icon with a see-through corner")

    def test_every_icon_loads_at_its_size_and_the_maskable_one_keeps_to_the_middle(self):
        url, manifest = self.manifest()
        background = rgb(manifest["background_color"])
        for icon in manifest["icons"]:
            address = self.driver.execute_script("return new URL(arguments[0], arguments[1]).href",
                                                 icon["src"], url)
            image = self.driver.execute_async_script(LOAD_IMAGE, address)
            self.assertIsNotNone(image, f"{icon['src']} does not load")
            width, height = (int(n) for n in icon["sizes"].split("x"))
            self.assertEqual((image["width"], image["height"]), (width, height), icon["src"])
            self.assertNotEqual(image["middle"][3], 0, f"{icon['src']} is empty in the middle")
            if icon.get("purpose") == "maskable":
                # A launcher may cut to the middle 80 %: the corners are the background, opaque.
                self.assertEqual(image["corner"], background + [255], icon["src"])


if __name__ == "__main__":
    unittest.main()
