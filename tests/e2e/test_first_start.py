"""First start in an empty program folder: the settings file appears, the help
question is answered with the keyboard, the main window shows its start
state, and the tray menu's 退出 ends the program with code 0."""

import os

import sonavel_e2e as e2e
from sonavel_e2e import wait_for


class FirstStartTest(e2e.PlayerTest):
    def test_first_start_shows_window_and_exits_from_tray_menu(self):
        player = self.start_player()
        settings = self.path("playerset.ini")
        wait_for("playerset.ini", lambda: os.path.exists(settings) and os.path.getsize(settings) > 0)
        written = e2e.read_bytes(settings)
        expected = ["[main]", "start=y", "ms=4", "voice=80", "yc_xdx=n", "yc_qb=y", "pf=1"]

        # The help question, answered as a person would: Return takes the default 是.
        box = self.desktop.wait_box(title="启动提示")
        self.assertIn("快捷键如下", e2e.box_text(box))
        x_box = wait_for("the box on the display", lambda: self.desktop.x_window("启动提示"))
        self.desktop.key(x_box, "Return")

        main = self.wait_main_window()
        self.assertEqual(e2e.MAIN_TITLE, main["text"])
        self.assertIsNotNone(self.desktop.x_window(e2e.MAIN_TITLE), "the title reaches X as UTF-8")
        self.assertEqual("未播放...", e2e.child(main, e2e.ID_STATUS_BAR)["text"])
        # The built-in settings were applied: volume 80 on slider and label.
        self.assertEqual(80, e2e.child(main, e2e.ID_VOLUME_SLIDER)["position"])
        self.assertEqual("80", e2e.child(main, e2e.ID_VOLUME_LABEL)["text"])
        self.assertEqual(0, e2e.child(main, e2e.ID_PLAYLIST)["count"])
        enabled = {c["text"]: c["enabled"] for c in main["children"] if c["class"] == "Button"}
        self.assertEqual({"列表": True, "移除": False, "暂停": False, "停止": False, "模式": True, "设置": True},
                         enabled)
        self.assertEqual(1, len(wait_for("the tray icon", self.desktop.tray_icons)))

        shot = os.path.join(self.desktop.build, "e2e", "first_start.png")
        self.desktop.screenshot(shot)
        self.assertGreater(os.path.getsize(shot), 0)

        self.exit_through_tray_menu(player)
        self.assertEqual(0, player.wait_exit())
        # Answering 是 keeps "start" as it was, and an unchanged playlist is not saved.
        self.assertEqual(expected, self.desktop.settings(settings))
        self.assertEqual(written, e2e.read_bytes(settings), "playerset.ini was written again")
        self.assertFalse(os.path.exists(self.path("PlayList.qrt")))
        self.assertEqual([], self.desktop.tray_icons())
        self.assertIsNone(self.desktop.main_window(visible=False))


if __name__ == "__main__":
    e2e.main()
