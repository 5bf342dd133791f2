"""Closing the main window hides it into the tray and the program goes on; the
volume hot keys reach the player while it is hidden; a double-click on the
icon brings it back; the keys pressed on the visible window reach it too, and
the volume they set is not stored."""

import os

import sonavel_e2e as e2e
from sonavel_e2e import wait_for


class CloseAndHotkeyTest(e2e.PlayerTest):
    def volume(self, visible=True):
        main = self.desktop.main_window(visible=visible)
        return (e2e.child(main, e2e.ID_VOLUME_SLIDER)["position"], e2e.child(main, e2e.ID_VOLUME_LABEL)["text"])

    def test_close_hides_into_tray_and_hotkeys_reach_the_player(self):
        player, main = self.start_until_main_window()
        self.assertEqual((80, "80"), self.volume())

        # The close box at the right end of the title bar (Wine draws the frame itself).
        left, top, right, _ = main["rect"]
        self.desktop.click(right - 12, top + 11)
        wait_for("the window to hide", lambda: self.desktop.main_window() is None)
        self.assertTrue(player.running())
        hidden = self.desktop.main_window(visible=False)
        self.assertEqual(main["hwnd"], hidden["hwnd"])
        self.assertEqual(1, len(self.desktop.tray_icons()))

        # A hot key while every window of the player is hidden: X cannot send a key
        # to a hidden window, so it goes to another Wine window, the system tray.
        x_tray = wait_for("the tray window on the display", lambda: self.desktop.x_window(e2e.TRAY_WINDOW_TITLE))
        self.desktop.key(x_tray, "ctrl+alt+Down")
        wait_for("volume 75 while hidden", lambda: self.volume(visible=False) == (75, "75"))
        self.desktop.key(x_tray, "ctrl+alt+Up")
        wait_for("volume 80 while hidden", lambda: self.volume(visible=False) == (80, "80"))

        # A double-click on the icon shows it again.
        icon = self.desktop.tray_icons()[0]
        x, y = e2e.center(icon["rect"])
        self.desktop.click(x, y, repeat=2)
        wait_for("the window to come back", self.desktop.main_window)

        # Ctrl+Alt+Down / Up on the visible window: 80 -> 75 -> 70 -> 75.
        x_main = wait_for("the main window on the display", lambda: self.desktop.x_window(e2e.MAIN_TITLE))
        self.desktop.key(x_main, "ctrl+alt+Down")
        wait_for("volume 75", lambda: self.volume() == (75, "75"))
        self.desktop.key(x_main, "ctrl+alt+Down")
        wait_for("volume 70", lambda: self.volume() == (70, "70"))
        self.desktop.key(x_main, "ctrl+alt+Up")
        wait_for("volume 75 again", lambda: self.volume() == (75, "75"))
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())
        # The keys move the slider but store nothing: the next start uses 80 again.
        self.assertEqual("80", self.desktop.setting(self.path("playerset.ini"), "voice"))


if __name__ == "__main__":
    e2e.main()
