"""Settings persist across starts: declining the help question, the settings
window's switches and skin, the play mode and the volume slider are stored in
playerset.ini, and the next start applies them."""

import sonavel_e2e as e2e
from sonavel_e2e import wait_for

SETTINGS_TITLE = "Sonavel 设置"
# Settings window controls: 100 + their place in its design.
ID_HELP_CHECK, ID_CONFIRM_SELECTED_CHECK, ID_CONFIRM_ALL_CHECK = 100, 101, 102
ID_SKIN_COMBO, ID_CANCEL, ID_OK = 105, 106, 107
CB_SETCURSEL = 0x014E
CBN_SELCHANGE = 1


class SettingsPersistTest(e2e.PlayerTest):
    def settings_window(self):
        def found():
            for w in self.desktop.windows():
                if w["class"] == e2e.MAIN_CLASS and w["text"] == SETTINGS_TITLE and w["visible"]:
                    return w
            return None
        return wait_for("the settings window", found)

    def open_settings(self, main):
        self.desktop.click(*e2e.center(e2e.child(main, e2e.ID_SETTINGS_BUTTON)["rect"]))
        return self.settings_window()

    def switches(self, window):
        return [e2e.child(window, i)["checked"] for i in (ID_HELP_CHECK, ID_CONFIRM_SELECTED_CHECK, ID_CONFIRM_ALL_CHECK)]

    def test_stored_choices_are_applied_at_the_next_start(self):
        ini = self.path("playerset.ini")
        player, main = self.start_until_main_window(help_answer=e2e.IDNO)
        self.assertEqual("n", self.desktop.setting(ini, "start"))

        window = self.open_settings(main)
        # The built-in settings: help declined just now, yc_xdx=n, yc_qb=y, skin 1.
        self.assertEqual([0, 0, 1], self.switches(window))
        self.assertEqual(0, e2e.child(window, ID_SKIN_COMBO)["selected"])
        for check in (ID_CONFIRM_SELECTED_CHECK, ID_CONFIRM_ALL_CHECK):
            self.desktop.click(*e2e.center(e2e.child(window, check)["rect"]))
        wait_for("the switches to flip", lambda: self.switches(self.settings_window()) == [0, 1, 0])
        # Skin 3, chosen the way the combo box reports a choice.
        combo = e2e.child(window, ID_SKIN_COMBO)
        self.desktop.post(combo["hwnd"], CB_SETCURSEL, 2, 0)
        self.desktop.post(window["hwnd"], e2e.WM_COMMAND, ID_SKIN_COMBO | (CBN_SELCHANGE << 16), int(combo["hwnd"], 16))
        wait_for("skin 3 selected", lambda: e2e.child(self.settings_window(), ID_SKIN_COMBO)["selected"] == 2)
        self.desktop.click(*e2e.center(e2e.child(window, ID_OK)["rect"]))
        wait_for("the settings window to close",
                 lambda: not any(w["text"] == SETTINGS_TITLE and w["visible"] for w in self.desktop.windows()))

        # Sequential play from the mode menu; one page step down on the volume slider.
        main = self.desktop.main_window()
        self.desktop.command(main, e2e.CMD_SEQUENTIAL)
        self.volume_page_down(main, "75")
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())
        self.assertEqual(["[main]", "start=n", "ms=3", "voice=75", "yc_xdx=y", "yc_qb=n", "pf=3"],
                         self.desktop.settings(ini))

        # The next start asks no help question and shows what was stored.
        player = self.start_player()
        main = self.wait_main_window()
        self.assertEqual([], [b for b in self.desktop.boxes() if b["text"] == "启动提示"])
        self.assertEqual(75, e2e.child(main, e2e.ID_VOLUME_SLIDER)["position"])
        self.assertEqual("75", e2e.child(main, e2e.ID_VOLUME_LABEL)["text"])
        window = self.open_settings(main)
        self.assertEqual([0, 1, 0], self.switches(window))
        self.assertEqual(2, e2e.child(window, ID_SKIN_COMBO)["selected"])
        self.desktop.click(*e2e.center(e2e.child(window, ID_CANCEL)["rect"]))
        wait_for("the settings window to close",
                 lambda: not any(w["text"] == SETTINGS_TITLE and w["visible"] for w in self.desktop.windows()))
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())


if __name__ == "__main__":
    e2e.main()
