"""Every level ends, and ends once: each row plays a fault a player met in
the first levels, with real touches and presses through the automation
driver, and checks what must happen instead (the decoded save, the panel
that is up, the time scale, and that the next level can be played)."""
import math
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_helpers import (UI, balls, balls_in_turn_order, panel, play_plan, save, solve_level, spots_by_colour,  # noqa: E402
                          start_at, straight, texts, until, via, wait_for_panel)


class EveryLevelEndsOnce(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="tintrail-outcome-")
        self.games = []

    def tearDown(self):
        for g in self.games:
            self.assertEqual(g.close(), 0)
        self.tmp.cleanup()

    def start(self, level=1, **record):
        g = start_at(level, os.path.join(self.tmp.name, str(len(self.games))), **record)
        self.games.append(g)
        return g

    def level_name(self, g):
        return g.find(path="/Levels")[0]["children"][0]

    def crash_level_two(self, g):
        """Both balls of level 2 aimed at one point: they meet there."""
        solve_level(g, via={"Blue": (0, -0.5), "Yellow": (0, -0.5)})
        until(g, lambda: g.state()["timeScale"] == 0)

    def win_and_go_on(self, g, level):
        """Wins the level being played with straight paths and presses Next."""
        self.assertEqual(self.level_name(g), "Level %02d" % level)
        self.assertEqual(texts(g)["LevelText"], "Level %d" % level)  # the in-play bar
        solve_level(g)
        wait_for_panel(g, "CompletePanel")
        self.assertEqual(save(g)["temp_level"], level + 1)
        g.press(component=UI, operation="NextLevel")
        g.step(2)

    # A finger that overshoots the spot and comes back.
    def test_overshoot_and_back_wins_once_and_the_next_level_stays_clear(self):
        g = self.start()
        g.advance(0.6)
        (ball, pos), = balls(g).values()
        spot = spots_by_colour(g)["Red"]
        # 1.5 units past the spot and back: the ball enters its spot twice.
        g.drag(via(pos, [(spot[0], spot[1] + 1.5)], spot), then=1)
        wait_for_panel(g, "CompletePanel")
        g.advance(2.0)
        rec = save(g)
        self.assertEqual((rec["temp_level"], rec["current_level"]), (2, 2))
        g.press(component=UI, operation="NextLevel")
        g.advance(3.0)  # where the old win panel used to come back
        self.assertFalse(panel(g, "CompletePanel")["active"])
        self.assertEqual(g.state()["timeScale"], 1)
        self.win_and_go_on(g, 2)
        self.assertEqual(save(g)["temp_level"], 3)

    # Back twice under the fail panel lets the game time run again.
    def test_a_failed_run_stays_failed_under_the_fail_panel(self):
        g = self.start(2)
        self.crash_level_two(g)
        wait_for_panel(g, "FailPanel")
        crashed = {c: p for c, (_, p) in balls(g).items()}
        g.back()
        g.advance(0.6)
        g.back()
        g.advance(0.1)
        self.assertEqual(g.state()["timeScale"], 1)
        g.advance(4.0)
        self.assertEqual({c: p for c, (_, p) in balls(g).items()}, crashed)
        self.assertTrue(panel(g, "FailPanel")["active"])
        rec = save(g)
        self.assertEqual((rec["temp_level"], rec["current_level"]), (2, 2))
        g.press(component=UI, operation="SkipLevel")
        g.step(2)
        self.win_and_go_on(g, 2)

    # Balls cross their own spots (the win), drive on and touch.
    def test_a_touch_after_the_win_keeps_the_win(self):
        g = self.start(2)
        g.advance(0.6)
        spots = spots_by_colour(g)
        for path, pos, colour in balls_in_turn_order(g):
            s = spots[colour]
            # Up through its own spot, over the middle above both spots,
            # where the other ball comes too, and back.
            g.drag(via(pos, [(s[0], s[1] + 0.9), (-0.2 * s[0], s[1] + 0.9)], s), then=2)
        blue, yellow = balls(g)["Blue"][0], balls(g)["Yellow"][0]

        def met():
            a, b = g.find(path=blue)[0]["position"], g.find(path=yellow)[0]["position"]
            return math.dist(a[:2], b[:2]) < 1.12
        until(g, met)
        self.assertEqual(g.state()["timeScale"], 1)  # still in the finish wait
        wait_for_panel(g, "CompletePanel")
        g.advance(1.0)
        self.assertFalse(panel(g, "FailPanel")["active"])
        rec = save(g)
        self.assertEqual((rec["temp_level"], rec["current_level"]), (3, 3))
        g.press(component=UI, operation="NextLevel")
        g.advance(2.0)
        self.assertFalse(panel(g, "FailPanel")["active"])
        self.assertFalse(panel(g, "CompletePanel")["active"])
        self.win_and_go_on(g, 3)

    # A second tap on Skip or Next 1 to 4 frames after the first.
    def test_skip_and_next_restart_once_per_panel(self):
        # (button, level, how the level ends, the panel it ends on)
        ways = (("NextLevel", 1, solve_level, "CompletePanel"),
                ("SkipLevel", 2, self.crash_level_two, "FailPanel"))
        for gap in (1, 2, 4):
            for operation, level, end, panel_name in ways:
                with self.subTest(button=operation, gap=gap):
                    g = self.start(level)
                    end(g)
                    wait_for_panel(g, panel_name)
                    g.press(component=UI, operation=operation)
                    g.step(gap)
                    g.request("press", check=False, component=UI, operation=operation)
                    g.step(3)
                    rec = save(g)
                    self.assertEqual((rec["temp_level"], rec["levelspassed"], rec["rateus"]), (2, 1, 1))
                    self.win_and_go_on(g, 2)

    # Replay steps the highest level back only when this win opened it.
    def test_replay_closes_only_the_level_this_win_opened(self):
        cases = [(1, 1, (1, 1)),  # the first win of the highest level
                 (5, 6, (5, 6))]  # level 6 was open before this win of level 5
        for level, current, replayed in cases:
            with self.subTest(level=level, current=current):
                g = self.start(level, current_level=current)
                solve_level(g)
                wait_for_panel(g, "CompletePanel")
                g.press(component=UI, operation="CompleteRetry")
                g.step(2)
                rec = save(g)
                self.assertEqual((rec["temp_level"], rec["current_level"]), replayed)
                self.assertEqual(g.state()["timeScale"], 1)
                self.win_and_go_on(g, level)

    # Retry at any moment after a crash, also when several pairs touch.
    def test_retry_after_a_crash_reloads_a_running_level(self):
        def crash_32(g):
            solve_level(g)  # straight lines cross: several balls meet

        def crash_43(g):
            # Two pairs head-on over the same distance: they touch in one frame.
            g.advance(0.6)
            spots = spots_by_colour(g)
            pos = {c: p for _, p, c in balls_in_turn_order(g)}
            meet = {"Red": "Blue", "Blue": "Red", "Pink": "Brown", "Brown": "Pink"}
            for _, p, colour in balls_in_turn_order(g):
                if colour in meet:
                    o = pos[meet[colour]]
                    mid = ((p[0] + o[0]) / 2, (p[1] + o[1]) / 2)
                    g.drag(via(p, [mid], spots[colour]), then=2)
                else:
                    g.drag(straight(p, spots[colour]), then=2)

        for level, crash in ((32, crash_32), (43, crash_43)):
            for wait in (0, 1, 27, 28, 29, 30, 40):
                with self.subTest(level=level, frames_after_the_crash=wait):
                    g = self.start(level)
                    crash(g)
                    until(g, lambda: g.state()["timeScale"] == 0)
                    if level == 43:
                        at = {c: p for c, (_, p) in balls(g).items()}
                        for a, b in (("Red", "Blue"), ("Pink", "Brown")):
                            self.assertLess(math.dist(at[a], at[b]), 1.15, (a, b))
                    g.step(wait + 1)
                    g.press(component=UI, operation="Retry")
                    g.step(2)
                    self.assertEqual(g.state()["timeScale"], 1)
                    self.assertFalse(panel(g, "FailPanel")["active"])
                    g.advance(0.6)
                    # The turns run again: the first path hands the turn on.
                    path, pos, colour = balls_in_turn_order(g)[0]
                    g.drag(straight(pos, spots_by_colour(g)[colour]), then=1)
                    self.assertEqual(g.field("/LineControlManager", "LineControlManager", "current_car"), 1)
                    self.assertEqual(save(g)["temp_level"], level)


    # A finger lifted anywhere on the drawn spot, not only on its centre.
    def test_a_release_on_the_drawn_spot_is_over_the_spot(self):
        for offset in (0.3, 0.5, 0.7):
            for direction in ((1, 0), (-0.6, -0.8), (0, 1)):
                with self.subTest(offset=offset, direction=direction):
                    g = self.start()
                    g.advance(0.6)
                    (ball, pos), = balls(g).values()
                    s = spots_by_colour(g)["Red"]
                    end = (s[0] + direction[0] * offset, s[1] + direction[1] * offset)
                    g.drag(straight(pos, end), then=1)
                    self.assertTrue(g.field(ball, "LineDrawerRay", "moving"))
                    self.assertEqual(g.field(ball, "LineDrawerRay", "all_positions")[-1], s)
                    wait_for_panel(g, "CompletePanel")
                    self.assertEqual(save(g)["temp_level"], 2)

    # Taking up a ball again starts a fresh path from the finger.
    def test_taking_up_a_ball_again_starts_a_fresh_path(self):
        g = self.start(2)
        g.advance(0.6)
        spots = spots_by_colour(g)
        (first, pos, colour), _ = balls_in_turn_order(g)
        g.drag(straight(pos, spots[colour]), then=2)
        self.assertEqual(g.field("/LineControlManager", "LineControlManager", "current_car"), 1)
        # The same ball again, out to the side first.
        side = (pos[0] + (1.5 if pos[0] < 0 else -1.5), pos[1])
        g.drag(via(pos, [side, (side[0], spots[colour][1] - 1.5)], spots[colour]), then=1)
        # The turn stays with the second ball, and nobody drives yet.
        self.assertEqual(g.field("/LineControlManager", "LineControlManager", "current_car"), 1)
        self.assertFalse(g.field(first, "LineDrawerRay", "moving"))
        path = g.field(first, "LineDrawerRay", "all_positions")
        self.assertGreater(abs(path[0][0] - pos[0]), 0.5)  # starts towards the side
        old = [p for p in path if abs(p[0] - pos[0]) < 0.01 and p[1] < spots[colour][1] - 1.6]
        self.assertEqual(old, [])  # nothing of the first, straight path
        (_, _, _), (second, pos2, colour2) = balls_in_turn_order(g)
        g.drag(straight(pos2, spots[colour2]), then=1)
        spot = [s["path"] for s in g.find(tag="park") if g.field(s["path"], "ParkSpot", "car_color") == colour][0]
        widest = [0.0]

        def parked():
            widest[0] = max(widest[0], abs(g.find(path=first)[0]["position"][0] - pos[0]))
            return g.field(spot, "ParkSpot", "isParked")
        until(g, parked)
        self.assertGreater(widest[0], 1.2)  # it went the new way round

    # Strokes in the first half second of a level do nothing.
    def test_a_stroke_while_the_level_loads_does_nothing(self):
        g = self.start()
        g.step(2)
        (ball, pos), = balls(g).values()
        s = spots_by_colour(g)["Red"]
        g.drag(straight(pos, s), then=0)
        self.assertLess(g.state()["gameTime"], 0.5)
        self.assertFalse(g.request("field", path=ball, component="LineDrawerRay")["enabled"])
        g.advance(2.0)
        self.assertEqual(g.find(path=ball)[0]["position"][:2], pos)
        self.assertEqual(g.find(path=ball)[0]["children"], [])
        self.assertFalse(panel(g, "CompletePanel")["active"])
        g.drag(straight(pos, s), then=1)
        wait_for_panel(g, "CompletePanel")

    # Touches during the drive change nothing but the ball they begin
    # on, and leave no ball without a path: the level is still won.
    def test_touches_during_the_drive_leave_the_level_winnable(self):
        def tap_on_the_ground(g):
            g.tap((4, -6))

        def tap_on_a_driving_ball(g):
            (ball, _), = list(balls(g).values())[:1]
            g.tap(tuple(g.find(path=ball)[0]["position"][:2]))

        def stroke_from_a_ball_lifted_on_the_ground(g):
            (ball, _), = list(balls(g).values())[:1]
            at = g.find(path=ball)[0]["position"][:2]
            g.drag([at, (at[0] + 0.7, at[1] + 0.3), (at[0] + 1.4, at[1] + 0.5)], then=1)

        def tap_on_a_spot(g):
            g.tap(tuple(list(spots_by_colour(g).values())[0]))

        rows = ((1, tap_on_the_ground), (3, tap_on_a_driving_ball), (9, tap_on_the_ground),
                (9, stroke_from_a_ball_lifted_on_the_ground), (2, tap_on_a_spot))
        for level, touch in rows:
            with self.subTest(level=level, touch=touch.__name__):
                g = self.start(level)
                play_plan(g, level)
                g.advance(0.3)
                paths = {p: g.field(p, "LineDrawerRay", "all_positions") for p, _ in balls(g).values()}
                touch(g)
                for p, path in paths.items():
                    self.assertEqual(g.field(p, "LineDrawerRay", "all_positions"), path)
                wait_for_panel(g, "CompletePanel")
                self.assertFalse(panel(g, "FailPanel")["active"])
                self.assertEqual(save(g)["temp_level"], level + 1)

    # A bare tap on the spot of the ball whose turn it is is no path.
    def test_a_tap_on_the_spot_is_no_path(self):
        g = self.start(2)
        g.advance(0.6)
        (first, pos, colour), (second, _, _) = balls_in_turn_order(g)
        g.tap(tuple(spots_by_colour(g)[colour]))
        g.step(2)
        self.assertEqual(g.field(first, "LineDrawerRay", "all_positions"), [])
        self.assertEqual(g.field("/LineControlManager", "LineControlManager", "current_car"), 0)
        g.advance(1.0)
        self.assertEqual(g.find(path=first)[0]["position"][:2], pos)  # it did not drive off alone
        self.win_and_go_on(g, 2)

    # No "2x Coins" after a level that paid nothing.
    def test_double_coins_is_offered_only_for_coins(self):
        for detour, offered in ((None, True), ((2.5, -0.5), False)):
            with self.subTest(coins=offered):
                g = self.start()
                g.advance(0.6)
                (ball, pos), = balls(g).values()
                s = spots_by_colour(g)["Red"]
                g.drag(via(pos, [detour], s) if detour else straight(pos, s), then=1)
                wait_for_panel(g, "CompletePanel")
                button = g.find(path="/Canvas/CompletePanel/Frame/btn_complete_2x", inactive=True)[0]
                self.assertEqual(button["active"], offered)
                self.assertEqual(g.field("/ScoreManager", "ScoreManager", "coins") > 0, offered)


if __name__ == "__main__":
    unittest.main()
