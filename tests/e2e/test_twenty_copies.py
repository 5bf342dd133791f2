"""Twenty copies started at once: exactly one keeps running, and the other
nineteen each show "程序已经运行了哟！" and end with exit code 0 once their box
is answered."""

import os

import sonavel_e2e as e2e
from sonavel_e2e import wait_for

COPIES = 20
NOTICE = "程序已经运行了哟！"


class TwentyCopiesTest(e2e.PlayerTest):
    wine_prefix = "e2e-copies"

    def notices(self):
        return [b for b in self.desktop.boxes() if NOTICE in e2e.box_text(b)]

    def test_twenty_started_at_once_leave_exactly_one_running(self):
        # A first start declines the help question, so the copy that runs
        # below shows no box of its own among the notices.
        first, main = self.start_until_main_window(help_answer=e2e.IDNO)
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, first.wait_exit())

        players = [self.start_player() for _ in range(COPIES)]

        notices = wait_for("%d notices" % (COPIES - 1),
                           lambda: (lambda found: found if len(found) >= COPIES - 1 else None)(self.notices()),
                           timeout=120)
        self.assertEqual(COPIES - 1, len(notices))
        self.assertEqual(COPIES - 1, len({b["pid"] for b in notices}), "one notice per copy")
        main = self.wait_main_window()
        self.assertNotIn(main["pid"], {b["pid"] for b in notices})
        self.assertEqual(COPIES, sum(p.running() for p in players), "no copy ended before its box was answered")

        # Each notice answered with a click on its button, as a person would;
        # boxes that lie on top of each other take a click each.
        for _ in range(COPIES):
            left = self.notices()
            if not left:
                break
            for box in left:
                self.desktop.click(*e2e.center(e2e.box_button(box, 1)["rect"]))
        self.assertEqual([], self.notices())
        ended = wait_for("%d copies to end" % (COPIES - 1),
                         lambda: (lambda done: done if len(done) == COPIES - 1 else None)(
                             [p for p in players if not p.running()]), timeout=60)
        self.assertEqual([0] * (COPIES - 1), [p.process.returncode for p in ended])
        (runner,) = [p for p in players if p.running()]

        # The one left is a whole player: one window, one icon, and it ends with 0.
        self.assertEqual([main["hwnd"]], [w["hwnd"] for w in self.desktop.windows()
                                          if w["class"] == e2e.MAIN_CLASS and w["visible"]])
        self.assertEqual(1, len(self.desktop.tray_icons()))
        self.assertEqual(["Sonavel.exe", "playerset.ini"], sorted(os.listdir(self.folder)))
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, runner.wait_exit())


if __name__ == "__main__":
    e2e.main()
