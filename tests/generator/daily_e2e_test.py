"""The daily level through the automation driver with a fixed clock: the
calendar (today ringed) turns at UTC midnight while it is open, today's level is the day's
generated level, and a daily won on its day is kept in the progress book and
counted in the streak across restarts."""
import calendar
import datetime
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
sys.path.insert(0, os.path.join(HERE, "..", "level_ui"))
sys.path.insert(0, HERE)
from driver import Game  # noqa: E402
from generated_e2e_test import code  # noqa: E402
from play_helpers import texts  # noqa: E402

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")
BAND_OF_WEEKDAY = [2, 2, 3, 3, 4, 4, 5]  # Monday first


def utc(y, m, d, hh=12, mm=0, ss=0):
    return calendar.timegm((y, m, d, hh, mm, ss))


def daily_code(date):
    day = (date - datetime.date(1970, 1, 1)).days
    version = 1 if date < datetime.date(2027, 1, 4) else 2  # the pieces from 2027-01-04
    return code(BAND_OF_WEEKDAY[date.weekday()], 0x80000000 | day, version)


def ringed_day(g):
    """The day whose cell shows the ring (today's)."""
    ui = g.request("ui")
    rings = [i["path"] for i in ui["images"] if i["path"].startswith("/Canvas/DailyPanel/") and i["path"].endswith("/Ring")]
    texts = {t["path"]: t["text"] for t in ui["texts"]}
    return [texts[r.rsplit("/", 1)[0]] for r in rings]


def open_calendar(g):
    g.advance(1.5)  # the menu's buttons slide in
    g.request("press", component="DailyCalendar", operation="Open")
    g.advance(0.6)
    return texts(g)


class Daily(unittest.TestCase):
    def test_the_calendar_turns_at_utc_midnight_and_plays_todays_level(self):
        with Game(binary=BINARY, scene="MAINMENU", extra=["--clock", str(utc(2027, 1, 31, 23, 59, 50))]) as g:
            shown = open_calendar(g)
            self.assertEqual(shown["Month"], "January 2027")
            self.assertEqual(shown["Streak"], "Streak: 0 days")
            self.assertEqual(ringed_day(g), ["31"], "today is ringed")
            g.advance(12)
            self.assertEqual(texts(g)["Month"], "February 2027", "midnight passed while the calendar was open")
            self.assertEqual(ringed_day(g), ["1"])
            g.request("press", component="DailyCalendar", operation="PlayToday")
            g.advance(0.5)
            self.assertEqual(g.request("state")["scene"], "LEVEL_PLAY")
            self.assertEqual(texts(g)["LevelText"], "Daily 1 February")

    def test_the_back_key_closes_the_calendar_before_it_asks_to_quit(self):
        def shown(g):
            return {p["path"].rsplit("/", 1)[-1] for p in g.request("ui")["panels"] if p["active"]}

        with Game(binary=BINARY, scene="MAINMENU", extra=["--clock", str(utc(2027, 3, 8))]) as g:
            open_calendar(g)
            g.back()
            g.advance(0.6)
            self.assertNotIn("ExitPanel", shown(g))
            self.assertNotIn("DailyPanel", shown(g))
            g.back()
            g.advance(0.6)
            self.assertIn("ExitPanel", shown(g), "with the calendar closed, the back key asks to quit as before")

    def test_dailies_won_on_their_day_make_a_streak_across_restarts(self):
        with tempfile.TemporaryDirectory(prefix="tintrail-daily-") as data:
            def win(date, clock):
                r = subprocess.run([BINARY, "--headless", "--autoplay", "--code", daily_code(date), "--data-dir", data,
                                    "--clock", str(clock)], capture_output=True, text=True, timeout=600)
                self.assertIn("autoplay: 1 won, 0 failed", r.stdout, r.stderr)

            def streak(clock):
                with Game(binary=BINARY, data_dir=data, scene="MAINMENU", extra=["--clock", str(clock)]) as g:
                    return open_calendar(g)["Streak"], g.request("progress")["book"]["sections"].get("dailies")

            d1, d2 = datetime.date(2027, 3, 8), datetime.date(2027, 3, 9)
            win(d1, utc(2027, 3, 8))
            self.assertEqual(streak(utc(2027, 3, 9, 8)), ("Streak: 1 day", {"won": [20885]}))
            win(d1, utc(2027, 3, 9))  # yesterday's level, played today: no day of its own
            win(d2, utc(2027, 3, 9, 23, 59, 58))  # started before midnight, won after it
            self.assertEqual(streak(utc(2027, 3, 10))[0], "Streak: 2 days")
            self.assertEqual(streak(utc(2027, 3, 11, 0, 0, 1)), ("Streak: 0 days", {"won": [20885, 20886]}))


if __name__ == "__main__":
    unittest.main()
