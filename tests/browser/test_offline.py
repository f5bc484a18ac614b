"""The site kept for play without a network: after the first visit the game starts and plays from
the browser's cache with the server gone, its labels in words; a new build served later is the one
that runs at the next visit, and the old build's cache is gone."""
import importlib.util
import json
import os
import shutil
import tempfile
import time
import unittest

from selenium.common.exceptions import WebDriverException

import browser
from test_phone import LANGUAGE_MENU, MANAGER, cards, card, level_button, touch_to_level

_found = importlib.util.spec_from_file_location(
    "web_offline", os.path.join(browser.ROOT, "cmake", "web_offline.py"))
web_offline = importlib.util.module_from_spec(_found)
_found.loader.exec_module(web_offline)

KEPT = """
    const done = arguments[arguments.length - 1];
    navigator.serviceWorker.ready.then(() => {
        const check = () => navigator.serviceWorker.controller ?
            caches.keys().then(done) : setTimeout(check, 50);
        check();
    });"""


def ready(driver, tries=10):
    """The first frame of the page, past any reload the page makes of itself on the way."""
    for _ in range(tries):
        try:
            answer = browser.wait_ready(driver)
        except WebDriverException:  # the page loaded again while waiting
            time.sleep(0.5)
            continue
        if answer["ready"]:
            return answer
    raise AssertionError("the page never drew its first frame")


def shown_labels(game):
    """(path, key, text) of each shown localised label."""
    labels = []
    for path in game.send({"op": "all", "component": "LocalizedText"})["paths"]:
        found = game.find(path)["object"]
        if found["shown"]:
            labels.append((path, game.inspect(path, "LocalizedText")["key"], found.get("text")))
    return labels


class Offline(unittest.TestCase):
    def setUp(self):
        self.site = browser.Site()
        self.driver = browser.phone()
        self.game = browser.Game(self.driver)
        self.folders = []

    def tearDown(self):
        self.driver.quit()
        self.site.close()
        for folder in self.folders:
            shutil.rmtree(folder, ignore_errors=True)

    def first_visit(self):
        self.driver.get(self.site.url)
        ready(self.driver)
        caches = self.driver.execute_async_script(KEPT)
        self.assertEqual(len(caches), 1, caches)
        touch_to_level(self.game, self, 101)
        self.assertTrue(self.game.wait_until(
            lambda: self.driver.execute_script("return window.tarnwell.synced || 0") > 0))
        return caches[0]

    def test_without_a_network_the_kept_game_starts_and_plays(self):
        self.first_visit()
        self.site.close()
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.driver.refresh()
        ready(self.driver)
        game = self.game
        self.assertTrue(game.wait_until(lambda: game.send({"op": "step"})["scene"] == "Matcher"))
        self.assertFalse(game.shown(LANGUAGE_MENU), "the stored language was lost")
        self.assertTrue(game.wait_until(lambda: game.shown(level_button(101))))
        labels = shown_labels(game)
        self.assertTrue(labels)
        for path, key, text in labels:
            self.assertTrue(text and text != key, f"{path} shows {text!r} for {key}")
        game.step(30)
        game.touch(level_button(101))
        self.assertTrue(game.wait_until(
            lambda: game.inspect(MANAGER, "MatcherManager")["currentLevel"] == 101))
        game.step(2)
        first = cards(game)[0]
        game.touch(first)
        game.step(3)
        self.assertTrue(card(game, first)["opened"], "no card opens without a network")
        self.assertEqual(game.send({"op": "warnings"})["lines"], [])

    def newer_build(self, key, text):
        """A copy of the site whose English table says `text` for `key`, its worker written again
        as the build writes it."""
        folder = tempfile.mkdtemp(prefix="tarnwell-site-")
        self.folders.append(folder)
        shutil.copytree(browser.SITE, folder, dirs_exist_ok=True)
        table = os.path.join(folder, "data", "Tarnwell_en.json")
        with open(table, encoding="utf-8") as f:
            data = json.load(f)
        for item in data["items"]:
            if item["key"] == key:
                item["value"] = text
        with open(table, "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False)
        web_offline.write_worker(folder, os.path.join(browser.ROOT, "packaging", "web", "sw.js.in"))
        return folder

    def test_a_newer_build_served_later_runs_at_the_next_visit(self):
        old_cache = self.first_visit()
        game = self.game
        # A label of the header, which shows in every part of the play scene.
        path, key, text = next(label for label in shown_labels(game)
                               if "/Header/" in label[0] and label[2])
        self.site.folder = self.newer_build(key, "A newer build")
        self.driver.get(self.site.url)
        ready(self.driver)
        self.assertTrue(game.wait_until(lambda: game.send({"op": "step"})["scene"] == "Matcher"))
        self.assertTrue(game.wait_until(lambda: game.find(path)["object"].get("text") ==
                                        "A newer build"), f"{path} still says {text!r}")
        caches = self.driver.execute_async_script(KEPT)
        self.assertEqual(len(caches), 1, caches)
        self.assertNotEqual(caches[0], old_cache, "the old build's cache was kept")


if __name__ == "__main__":
    unittest.main()
