"""The whole game in the page: the first run asks for the language, real clicks choose it and a
level, a board is played through the driver's taps, the results and the language outlast a
reload, Japanese draws with the site's fonts, and a browser that keeps nothing still plays."""
import glob
import os
import time
import unittest

from fontTools.ttLib import TTFont

import browser

LANGUAGE_MENU = "Canvas/MenuSelectLanguage"
SCORES = "Canvas/Menus/MenuHighScoreBoard"
MANAGER = "Canvas/MatcherManager"
RECORD = "TARN WELL_BYMOVES_LVL0101_RNK01_MOVESTAKEN"


def level_button(level):
    return ("Canvas/Menus/MenuLevelSelection/Panel/ScrollView/Content/Stage"
            f"{level // 100}/btnLevel{level}")


def play_board(game, test):
    """Taps every card of the board, group by group, as a player who knows where they are."""
    game.step(2)
    groups = {}
    for path in game.send({"op": "all", "component": "PhotoFrameContainer"})["paths"]:
        name = game.inspect(path, "PhotoFrameContainer")["nameID"]
        groups.setdefault(name, []).append(path)
    test.assertEqual(len(groups), 10)
    for cards in groups.values():
        for card in cards:
            hit = game.tap(card)
            test.assertTrue(hit["ok"] and str(hit["hit"]).startswith(card), hit)
    test.assertTrue(game.wait_until(lambda: game.shown(SCORES)), "no high-score menu")


def choose_and_play(game, test, language="btnEnglish"):
    test.assertTrue(game.wait_until(lambda: game.shown(LANGUAGE_MENU)), "no language menu")
    game.click(f"{LANGUAGE_MENU}/{language}")
    test.assertTrue(game.wait_until(lambda: game.shown(level_button(101))), "no level selection")
    game.click(level_button(101))
    test.assertTrue(game.wait_until(lambda: game.inspect(MANAGER, "MatcherManager")
                                    ["currentLevel"] == 101), "level 101 not chosen")
    play_board(game, test)


class GamePlayed(unittest.TestCase):
    def setUp(self):
        self.site = browser.Site()
        self.driver = browser.chromium()
        self.driver.get(self.site.url)
        self.assertTrue(browser.wait_ready(self.driver)["ready"])
        self.game = browser.Game(self.driver)

    def tearDown(self):
        self.driver.quit()
        self.site.close()

    def test_a_board_played_and_kept_across_a_reload(self):
        game = self.game
        self.assertEqual(game.send({"op": "device"})["platform"], "WebGLPlayer")
        choose_and_play(game, self)
        # The string table came by the site's own address, through the browser's fetch.
        self.assertIn("/data/Tarnwell_en.json", self.site.paths)
        self.assertEqual(game.find(f"{SCORES}/Panel/ByMoves1st/txtMovesTaken")["object"]["text"],
                         "10")
        self.assertEqual(game.pref(RECORD), 10)
        self.assertEqual(game.pref("Screen_Language"), 0)
        # Written back to the browser's storage once committed; then the page is loaded again.
        self.assertTrue(game.wait_until(
            lambda: self.driver.execute_script("return window.tarnwell.synced || 0") > 0))
        game.step(10)
        self.driver.refresh()
        self.assertTrue(browser.wait_ready(self.driver)["ready"])
        self.assertTrue(game.wait_until(lambda: game.send({"op": "step"})["scene"] == "Matcher"))
        self.assertFalse(game.shown(LANGUAGE_MENU))
        self.assertEqual(game.pref(RECORD), 10)
        self.assertEqual(game.pref("Screen_Language"), 0)
        self.assertEqual(game.send({"op": "warnings"})["lines"], [])

    def test_a_damaged_stored_file_is_moved_aside(self):
        self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            Module.FS.writeFile('/prefs/preferences.sqlite3', 'not a database at all');
            Module.FS.syncfs(false, done);""")
        self.driver.refresh()
        self.assertTrue(browser.wait_ready(self.driver)["ready"])
        self.game.step(2)
        warnings = " ".join(self.game.send({"op": "warnings"})["lines"])
        self.assertIn("is damaged", warnings)
        names = self.driver.execute_script("return Module.FS.readdir('/prefs')")
        self.assertTrue(any(".damaged-" in name for name in names), names)
        self.assertTrue(self.game.shown(LANGUAGE_MENU))  # a fresh store: the first run's question

    def test_requests_that_make_no_sense_in_a_page_say_so(self):
        for op in ("quit", "screenshot"):
            answer = self.game.send({"op": op, "file": "/tmp/x.png"})
            self.assertFalse(answer["ok"])
            self.assertIn("makes no sense in a page", answer["error"])
        before = self.game.step(0)["frame"]
        self.assertGreaterEqual(self.game.step(30)["frame"], before + 30)
        self.assertFalse(self.game.send("not json")["ok"])


class JapaneseShown(unittest.TestCase):
    """Every label of the Japanese play scene has every glyph in the site's fonts."""

    @classmethod
    def setUpClass(cls):
        faces = glob.glob(os.path.join(os.path.dirname(browser.SITE), "fonts", "faces", "*"))
        cls.held = set()
        for face in faces:
            cls.held |= set(TTFont(face, fontNumber=0).getBestCmap())

    def test_labels_have_their_glyphs(self):
        with browser.opened_page() as (_, driver, game):
            self.assertTrue(game.wait_until(lambda: game.shown(LANGUAGE_MENU)))
            game.click(f"{LANGUAGE_MENU}/btnJapanese")
            self.assertTrue(game.wait_until(lambda: game.shown(level_button(101))))
            game.step(30)
            texts = []
            for path in game.send({"op": "all", "component": "Text"})["paths"]:
                found = game.find(path)["object"]
                if found["shown"]:
                    texts.append(found["text"])
            if os.environ.get("TARNWELL_SCREENSHOTS"):
                driver.save_screenshot(os.path.join(os.environ["TARNWELL_SCREENSHOTS"],
                                                    "japanese.png"))
        kana = [t for t in texts if any("\u3040" <= c <= "\u30ff" for c in t)]
        self.assertGreater(len(kana), 3, texts)
        missing = {c for t in texts for c in t
                   if not c.isspace() and c.isprintable() and ord(c) not in self.held}
        self.assertEqual(missing, set())


class StorageRefused(unittest.TestCase):
    def test_still_plays_and_says_results_will_not_be_kept(self):
        with browser.opened_page(blocked_storage=True) as (_, _driver, game):
            self.assertTrue(any("results will not be kept" in line for line in game.lines()),
                            game.lines())
            choose_and_play(game, self)
            self.assertEqual(game.pref(RECORD), 10)


class Autoplay(unittest.TestCase):
    def test_plays_the_levels_of_the_address_and_says_each(self):
        with browser.opened_page("?autoplay=101,401&autoplay-pace=0") as (_, _driver, game):
            deadline = time.time() + 120
            while time.time() < deadline and not any("autoplay" in l for l in game.lines()):
                time.sleep(0.5)
            lines = game.lines()
        self.assertIn("autoplay finished: 2 levels", lines)
        self.assertTrue(any(l.startswith("101 ") for l in lines), lines)
        self.assertTrue(any(l.startswith("401 ") for l in lines), lines)


if __name__ == "__main__":
    unittest.main()
