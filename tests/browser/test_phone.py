"""The game on a phone, in Chromium's mobile emulation (390 x 844 at pixel ratio 3, touch): a
finger plays it, the canvas is sharp and keeps its controls out of the notch, turning the phone
turns the layout and keeps the board, the browser's back opens the pause page, and a hidden page
stands still."""
import os
import time
import unittest

import browser

LANGUAGE_MENU = "Canvas/MenuSelectLanguage"
MANAGER = "Canvas/MatcherManager"
PAUSE = "Canvas/Menus/MenuPause"
TRACKER = "GameOrientationManager"
GRID = "Canvas/BoardArea/Board_5x4_2pc/Cards"
BOARD = "Canvas/BoardArea/Board_5x4_2pc"
NOTCH = {"top": 47, "bottom": 34}
NOTCH_TURNED = {"left": 47, "right": 47, "bottom": 21}


def level_button(level):
    return ("Canvas/Menus/MenuLevelSelection/Panel/ScrollView/Content/Stage"
            f"{level // 100}/btnLevel{level}")


def cards(game):
    return game.send({"op": "all", "component": "PhotoFrameContainer"})["paths"]


def card(game, path):
    return game.inspect(path, "PhotoFrameContainer")


def count_page_events(driver):
    driver.execute_script("""
        window.seen = {};
        ["touchstart", "touchend", "mousedown", "mouseup", "click", "contextmenu"].forEach(
            (name) => window.addEventListener(name, () => {
                window.seen[name] = (window.seen[name] || 0) + 1; }, true));""")


def touch_to_level(game, test, level, language="btnEnglish"):
    test.assertTrue(game.wait_until(lambda: game.shown(LANGUAGE_MENU)), "no language menu")
    game.touch(f"{LANGUAGE_MENU}/{language}")
    test.assertTrue(game.wait_until(lambda: game.shown(level_button(level))), "no level selection")
    game.step(30)  # the selection's opening settles
    game.touch(level_button(level))
    test.assertTrue(game.wait_until(lambda: game.inspect(MANAGER, "MatcherManager")
                                    ["currentLevel"] == level), f"level {level} not chosen")
    game.step(2)


class Phone(unittest.TestCase):
    def setUp(self):
        self.site = browser.Site()
        self.driver = browser.phone(insets=NOTCH)
        self.driver.get(self.site.url)
        self.assertTrue(browser.wait_ready(self.driver)["ready"])
        self.game = browser.Game(self.driver)
        count_page_events(self.driver)

    def tearDown(self):
        self.driver.quit()
        self.site.close()

    def audio_state(self):
        return self.driver.execute_script(
            "const a = Module.SDL2 && Module.SDL2.audioContext; return a ? a.state : null;")

    def test_touches_choose_and_one_touch_flips_the_sound_once(self):
        game = self.game
        self.assertEqual(self.audio_state(), "suspended", "a page's audio waits for the player")
        touch_to_level(game, self, 101)
        self.assertEqual(self.audio_state(), "running", "the first touch starts the audio")
        seen = self.driver.execute_script("return window.seen")
        self.assertGreaterEqual(seen.get("touchend", 0), 2)
        self.assertEqual(seen.get("mousedown", 0), 0, "no mouse press after a touch")
        self.assertEqual(seen.get("click", 0), 0)
        paused = game.send({"op": "audio"})["paused"]
        game.touch("//btnSound")
        game.step(3)
        self.assertEqual(game.send({"op": "audio"})["paused"], not paused)
        self.assertEqual(game.pref("STATUS_SOUND_ON"), 1 if paused else 0)
        game.touch("//btnSound")
        game.step(3)
        self.assertEqual(game.send({"op": "audio"})["paused"], paused)
        self.assertEqual(game.send({"op": "warnings"})["lines"], [])

    def test_a_second_finger_while_one_is_down_turns_no_card(self):
        game = self.game
        touch_to_level(game, self, 101)
        first, second = cards(game)[:2]
        a, b = game.touch_point(first), game.touch_point(second)
        a["id"], b["id"] = 1, 2
        touch = lambda kind, points: self.driver.execute_cdp_cmd(
            "Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
        touch("touchStart", [a])
        touch("touchStart", [a, b])
        touch("touchEnd", [a])
        touch("touchEnd", [])
        game.step(3)
        self.assertTrue(card(game, first)["opened"])
        self.assertFalse(card(game, second)["opened"], "the second finger opened a card")

    def test_the_page_neither_scrolls_nor_zooms_nor_offers_a_menu(self):
        game = self.game
        self.assertTrue(game.wait_until(lambda: game.shown(LANGUAGE_MENU)))
        self.driver.execute_script("window.stillThisPage = true;")
        touch = lambda kind, points: self.driver.execute_cdp_cmd(
            "Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
        # A pull down from the top, a pinch, and a long press.
        touch("touchStart", [{"x": 195, "y": 60}])
        for y in range(80, 700, 40):
            touch("touchMove", [{"x": 195, "y": y}])
        touch("touchEnd", [])
        touch("touchStart", [{"x": 180, "y": 400, "id": 1}, {"x": 210, "y": 440, "id": 2}])
        for d in range(10, 150, 20):
            touch("touchMove", [{"x": 180 - d, "y": 400 - d, "id": 1},
                                {"x": 210 + d, "y": 440 + d, "id": 2}])
        touch("touchEnd", [])
        touch("touchStart", [{"x": 100, "y": 300}])
        time.sleep(1.5)
        touch("touchEnd", [])
        game.step(5)
        state = self.driver.execute_script("""
            const menu = new MouseEvent("contextmenu", {bubbles: true, cancelable: true});
            const offered = document.getElementById("canvas").dispatchEvent(menu);
            return {same: window.stillThisPage === true, scrollX: window.scrollX,
                    scrollY: window.scrollY, scale: window.visualViewport.scale,
                    selected: String(window.getSelection()), offered: offered,
                    touchAction: getComputedStyle(document.getElementById("canvas")).touchAction,
                    userSelect: getComputedStyle(document.body).userSelect};""")
        self.assertEqual(state, {"same": True, "scrollX": 0, "scrollY": 0, "scale": 1,
                                 "selected": "", "offered": False, "touchAction": "none",
                                 "userSelect": "none"})

    def test_sharp_and_inside_the_safe_area_upright_and_turned(self):
        game = self.game
        touch_to_level(game, self, 101)
        for width, height, insets in ((390, 844, NOTCH), (844, 390, NOTCH_TURNED)):
            browser.turn(self.driver, width, height, insets=insets)
            game.step(10)
            canvas = self.driver.execute_script("""
                const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
                return [r.left, r.top, r.width, r.height, c.width, c.height];""")
            left, top, w, h, pixels, pixels_high = canvas
            side = lambda name: insets.get(name, 0)
            self.assertEqual((left, top, w, h),
                             (side("left"), side("top"), width - side("left") - side("right"),
                              height - side("top") - side("bottom")), f"{width} x {height}")
            # One pixel of the canvas to each of the screen's: art and text drawn at ratio 3.
            self.assertEqual((pixels, pixels_high), (round(w * 3), round(h * 3)))
            self.assertEqual(game.find("Canvas")["object"]["rect"], [0, 0, pixels, pixels_high])
            for path in game.send({"op": "all", "component": "Button"})["paths"]:
                found = game.find(path)["object"]
                if not found["shown"] or "/ScrollView/Content/" in path:
                    continue
                x, y, bw, bh = found["rect"]
                self.assertTrue(x >= -0.5 and y >= -0.5 and x + bw <= pixels + 0.5 and
                                y + bh <= pixels_high + 0.5, f"{path} at {found['rect']} is cut off "
                                f"or under the notch at {width} x {height}")

    def test_turning_switches_the_layout_and_keeps_an_open_card_open(self):
        game = self.game
        touch_to_level(game, self, 101)
        first = cards(game)[0]
        game.touch(first)
        game.step(3)
        self.assertTrue(card(game, first)["opened"])
        tracker = lambda: game.inspect(TRACKER, "GameOrientationManager")
        self.assertEqual(tracker()["orientation"], "Portrait")
        self.assertEqual(game.inspect(GRID, "DynamicGridLayoutController")["nCol"], 4)
        browser.turn(self.driver, 844, 390, insets=NOTCH_TURNED)
        self.assertTrue(game.wait_until(lambda: tracker()["orientation"] == "LandscapeLeft"))
        game.step(3)
        self.assertEqual(tracker()["detailedOrientation"], "LandscapeLeft")
        self.assertEqual(game.inspect(GRID, "DynamicGridLayoutController")["nCol"], 5)
        board, commands = (game.find(p)["object"]["rect"] for p in ("Canvas/BoardArea",
                                                                      "Canvas/Commands"))
        self.assertLess(board[0] + board[2], commands[0] + 1, "the board left of the commands")
        self.assertTrue(card(game, first)["opened"], "the open card was closed by the turn")
        self.assertEqual(game.find(BOARD)["object"]["path"], BOARD)
        # The other half of the table: the browser's word decides, not the screen's shape.
        for orientation, width, height, detailed, coarse in (
                ("landscape-secondary", 844, 390, "LandscapeRight", "LandscapeLeft"),
                ("portrait-secondary", 390, 844, "PortraitUpsideDown", "Portrait"),
                ("portrait-primary", 390, 844, "Portrait", "Portrait")):
            browser.turn(self.driver, width, height, orientation=orientation)
            self.assertTrue(game.wait_until(
                lambda: tracker()["detailedOrientation"] == detailed), orientation)
            self.assertEqual(tracker()["orientation"], coarse)
        self.assertTrue(card(game, first)["opened"])

    def test_two_backs_open_the_pause_page_and_stay_at_the_address(self):
        game = self.game
        touch_to_level(game, self, 101)
        address = self.driver.current_url
        self.driver.execute_script("window.stillThisPage = true;")
        self.assertFalse(game.shown(PAUSE))
        self.driver.back()
        self.assertTrue(game.wait_until(lambda: game.shown(PAUSE)), "the back opened no pause")
        self.driver.back()
        game.step(5)
        self.assertTrue(game.shown(PAUSE))
        self.assertEqual(self.driver.current_url, address)
        self.assertTrue(self.driver.execute_script("return window.stillThisPage === true"))
        self.assertEqual(game.send({"op": "warnings"})["lines"], [])

    def hide(self, hidden):
        self.driver.execute_script("""
            const hidden = arguments[0];
            Object.defineProperty(document, "visibilityState",
                                  {configurable: true, get: () => hidden ? "hidden" : "visible"});
            Object.defineProperty(document, "hidden", {configurable: true, get: () => hidden});
            document.dispatchEvent(new Event("visibilitychange"));""", hidden)

    def test_a_hidden_page_stands_still_and_keeps_what_waits(self):
        game = self.game
        touch_to_level(game, self, 103)  # a 5 s trial
        board = game.inspect(BOARD, "BoardManager")
        self.assertEqual(board["trialDurationLimit"], 5)
        first = cards(game)[0]
        game.touch(first)
        game.step(3)
        self.assertEqual(self.audio_state(), "running")
        synced = self.driver.execute_script("return window.tarnwell.synced || 0")
        self.hide(True)
        before = game.inspect(BOARD, "BoardManager")["trialTimer"]
        self.assertTrue(0 < before < 5, before)
        frame = game.send({"op": "log"})["frame"]
        time.sleep(6)
        self.assertEqual(game.inspect(BOARD, "BoardManager")["trialTimer"], before)
        self.assertTrue(card(game, first)["opened"], "the trial ran out while away")
        self.assertEqual(game.send({"op": "log"})["frame"], frame, "frames ran while hidden")
        self.assertEqual(self.audio_state(), "suspended")
        self.assertGreater(self.driver.execute_script("return window.tarnwell.synced || 0"),
                           synced, "nothing was written back when the page was hidden")
        self.hide(False)
        game.step(3)
        after = game.inspect(BOARD, "BoardManager")["trialTimer"]
        self.assertTrue(before - 0.5 < after < before, (before, after))
        self.assertTrue(card(game, first)["opened"])
        self.assertTrue(game.wait_until(lambda: self.audio_state() == "running", 5))


class WithoutScreenOrientation(unittest.TestCase):
    """A browser without screen.orientation: the viewport's shape decides, Portrait or
    LandscapeLeft."""

    def test_the_shape_decides(self):
        site = browser.Site()
        driver = browser.phone()
        try:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
                "source": "Object.defineProperty(screen, 'orientation', {get: () => undefined});"})
            driver.get(site.url)
            self.assertTrue(browser.wait_ready(driver)["ready"])
            game = browser.Game(driver)
            self.assertIsNone(driver.execute_script("return screen.orientation"))
            tracker = lambda: game.inspect(TRACKER, "GameOrientationManager")
            for width, height, orientation, expected in (
                    (844, 390, "landscape-secondary", "LandscapeLeft"),
                    (390, 844, "portrait-secondary", "Portrait")):
                browser.turn(driver, width, height, orientation=orientation)
                self.assertTrue(game.wait_until(
                    lambda: tracker()["detailedOrientation"] == expected), (width, height))
                self.assertEqual(tracker()["orientation"], expected)
        finally:
            driver.quit()
            site.close()


class Screenshots(unittest.TestCase):
    """Pictures of the board in each language on two phones' screens and a tablet's, with a
    notch where a phone has one; TARNWELL_SCREENSHOTS names the folder they are written to."""

    SHOTS = ((390, 844, 3, NOTCH), (844, 390, 3, NOTCH_TURNED), (820, 1180, 2, {}))

    def test_each_language_on_each_screen(self):
        folder = os.environ.get("TARNWELL_SCREENSHOTS")
        if not folder:
            self.skipTest("TARNWELL_SCREENSHOTS names no folder")
        for language in ("btnEnglish", "btnChinese", "btnJapanese"):
            site = browser.Site()
            driver = browser.phone(insets=NOTCH)
            try:
                driver.get(site.url)
                self.assertTrue(browser.wait_ready(driver)["ready"])
                game = browser.Game(driver)
                touch_to_level(game, self, 101, language)
                game.touch(cards(game)[0])
                for width, height, ratio, insets in self.SHOTS:
                    browser.turn(driver, width, height, ratio, insets=insets)
                    game.step(40)
                    name = f"{language[3:].lower()}-{width}x{height}.png"
                    with open(os.path.join(folder, name), "wb") as f:
                        f.write(driver.get_screenshot_as_png())
            finally:
                driver.quit()
                site.close()


if __name__ == "__main__":
    unittest.main()
