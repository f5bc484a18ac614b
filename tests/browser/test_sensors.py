"""The phone's motion in the game: the browser's device motion and orientation readings are the
game's acceleration and attitude, and the title's emblem, which keeps upright by the
accelerometer, turns with them. Where the browser asks the player first, it asks in the first
touch's own handler, and a refusal leaves the readings at rest."""
import math
import unittest

import browser
from test_phone import LANGUAGE_MENU

EMBLEM = "Canvas/Header/Emblem"
GRAVITY = 9.80665

MOTION = """
    window.dispatchEvent(new DeviceMotionEvent("devicemotion", {
        accelerationIncludingGravity: {x: arguments[0], y: arguments[1], z: arguments[2]}}));"""
TURN = """
    window.dispatchEvent(new DeviceOrientationEvent("deviceorientation", {
        alpha: arguments[0], beta: arguments[1], gamma: arguments[2]}));"""
# A browser that asks the player: it notes whether it was asked inside the player's own act.
ASKING = """
    window.asked = [];
    DeviceMotionEvent.requestPermission = () => {
        window.asked.push(navigator.userActivation.isActive);
        return Promise.resolve("%s");
    };"""


def angle(degrees):
    """Degrees brought into [0, 360)."""
    return degrees % 360


class Sensors(unittest.TestCase):
    def open(self, before=None):
        self.site = browser.Site()
        self.driver = browser.phone()
        self.addCleanup(self.site.close)
        self.addCleanup(self.driver.quit)
        if before:
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before})
        self.driver.get(self.site.url)
        self.assertTrue(browser.wait_ready(self.driver)["ready"])
        game = self.game = browser.Game(self.driver)
        self.assertTrue(game.wait_until(lambda: game.shown(LANGUAGE_MENU)))
        return game

    def to_play_scene(self, game):
        game.touch(f"{LANGUAGE_MENU}/btnEnglish")
        self.assertTrue(game.wait_until(lambda: game.shown(EMBLEM)), "no emblem")

    def rotation(self):
        return angle(self.game.find(EMBLEM)["object"]["rotation"])

    def test_a_motion_reading_turns_the_upright_emblem(self):
        game = self.open()
        device = game.send({"op": "device"})
        self.assertTrue(device["hasAccelerometer"], "the browser has device motion events")
        self.assertEqual(device["acceleration"], [0, 0, 0], "no reading has come yet")
        self.to_play_scene(game)
        upright = game.inspect(EMBLEM, "UprightRecTransformController")
        self.assertEqual(upright["sensorType"], "Accelerometer")
        game.step(20)
        self.assertAlmostEqual(self.rotation(), 0, delta=0.5)
        # Held on its left side: gravity along the screen's -x, the push against it along +x.
        self.driver.execute_script(MOTION, GRAVITY, 0, 0)
        acceleration = game.send({"op": "device"})["acceleration"]
        for got, want in zip(acceleration, (-1, 0, 0)):
            self.assertAlmostEqual(got, want, places=4)
        game.step(60)
        self.assertAlmostEqual(self.rotation(), angle(-90), delta=1)
        # Tilted half-way back towards upright.
        self.driver.execute_script(MOTION, GRAVITY / math.sqrt(2), GRAVITY / math.sqrt(2), 0)
        game.step(60)
        self.assertAlmostEqual(self.rotation(), angle(-45), delta=1)

    def test_an_orientation_reading_makes_a_gyroscope(self):
        game = self.open()
        self.to_play_scene(game)  # where the browser asks, the player has been asked by now
        self.assertFalse(game.send({"op": "device"})["hasGyroscope"])
        self.driver.execute_script(TURN, 90, 0, 0)
        # The attitude itself is read only while a component enables the gyroscope, as on phones.
        self.assertTrue(game.send({"op": "device"})["hasGyroscope"])

    def test_the_player_is_asked_in_the_first_touch_and_a_refusal_keeps_them_at_rest(self):
        for answer, expected in (("denied", [0, 0, 0]), ("granted", [-1, 0, 0])):
            with self.subTest(answer=answer):
                game = self.open(ASKING % answer)
                self.assertTrue(game.send({"op": "device"})["hasAccelerometer"])
                self.assertEqual(self.driver.execute_script("return window.asked"), [],
                                 "asked before the player did anything")
                self.to_play_scene(game)
                self.assertEqual(self.driver.execute_script("return window.asked"), [True],
                                 "not asked, or not inside the touch")
                self.driver.execute_script(MOTION, GRAVITY, 0, 0)
                game.step(60)
                acceleration = game.send({"op": "device"})["acceleration"]
                for got, want in zip(acceleration, expected):
                    self.assertAlmostEqual(got, want, places=4)
                self.assertAlmostEqual(self.rotation(), angle(math.degrees(
                    math.atan2(expected[0], -expected[1])) if answer == "granted" else 0),
                    delta=1)
                self.doCleanups()


if __name__ == "__main__":
    unittest.main()
