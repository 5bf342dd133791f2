"""Real playback through MCI: a double-click on the first row of the start-up
list plays it, and when the short tone ends Loop mode goes on to the second
row; Ctrl+Alt+X while a track plays slides in the song popup. A first row whose
file is missing passes the start to the next row, which plays on as any
started track does. The popup leaves the keyboard with the program the user
types in."""

import os
import shutil
import subprocess

import sonavel_e2e as e2e
from sonavel_e2e import wait_for


class PlaybackTest(e2e.PlayerTest):
    def test_double_click_plays_and_the_end_of_track_moves_on(self):
        music = os.path.join(self.root, "music")
        os.mkdir(music)
        tracks = ["tone_880hz_400ms", "tone_660hz_1000ms"]
        for name in tracks:
            shutil.copy(self.fixture(name + ".mp3"), music)
        e2e.write_list_file(self.path("PlayList.qrt"), tracks,
                            [e2e.windows_path(os.path.join(music, n + ".mp3")) for n in tracks])

        player, main = self.start_until_main_window()
        rows = self.wait_playlist(2)
        self.assertEqual([["1", tracks[0]], ["2", tracks[1]]], [r["cells"] for r in rows["rows"]])
        # A loaded list enables 移除; pause and stop wait for a track.
        self.assertTrue(e2e.child(main, e2e.ID_REMOVE_BUTTON)["enabled"])
        self.assertFalse(e2e.child(main, e2e.ID_PAUSE_BUTTON)["enabled"])

        x, y = e2e.center(rows["rows"][0]["rect"])
        self.desktop.click(x, y, repeat=2)

        def status():
            return e2e.child(self.desktop.main_window(), e2e.ID_STATUS_BAR)["text"]
        wait_for("the first track to play", lambda: status() == tracks[0], timeout=10)
        main = self.desktop.main_window()
        self.assertTrue(e2e.child(main, e2e.ID_PAUSE_BUTTON)["enabled"])
        self.assertTrue(e2e.child(main, e2e.ID_STOP_BUTTON)["enabled"])

        # 0.4 s of tone, then the next tick of the 1000 ms play timer.
        wait_for("the second track to play", lambda: status() == tracks[1], timeout=10)
        self.assertEqual(1, e2e.child(self.desktop.main_window(), e2e.ID_PLAYLIST)["selected"])

        # The song popup: a new window of the player showing the track's name.
        before = {w["hwnd"] for w in self.desktop.windows() if w["visible"]}
        x_main = wait_for("the main window on the display", lambda: self.desktop.x_window(e2e.MAIN_TITLE))
        self.desktop.key(x_main, "ctrl+alt+x")

        def popup():
            for w in self.desktop.windows():
                if w["visible"] and w["pid"] == main["pid"] and w["hwnd"] not in before:
                    if any(c["text"] in tracks for c in w["children"]):
                        return w
            return None
        wait_for("the song popup", popup, timeout=10)

        # Nothing was changed, so 退出 asks nothing.
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())

    def start_with_list(self, files):
        """Starts the player on a start-up list of the given fixture names ("" for a missing file)."""
        music = os.path.join(self.root, "music")
        os.mkdir(music)
        names, paths = [], []
        for i, name in enumerate(files):
            shown = name or "missing%d" % i
            if name:
                shutil.copy(self.fixture(name + ".mp3"), music)
            names.append(shown)
            paths.append(e2e.windows_path(os.path.join(music, shown + ".mp3")))
        e2e.write_list_file(self.path("PlayList.qrt"), names, paths)
        player, main = self.start_until_main_window()
        return player, main, names

    def status(self):
        return e2e.child(self.desktop.main_window(), e2e.ID_STATUS_BAR)["text"]

    def test_missing_first_row_passes_on_and_the_rows_go_on_by_themselves(self):
        player, main, names = self.start_with_list(["", "tone_880hz_400ms", "tone_660hz_1000ms"])
        rows = e2e.child(main, e2e.ID_PLAYLIST)
        x, y = e2e.center(rows["rows"][0]["rect"])
        self.desktop.click(x, y, repeat=2)

        wait_for("the second row to play", lambda: self.status() == names[1], timeout=10)
        main = self.desktop.main_window()
        self.assertTrue(e2e.child(main, e2e.ID_PAUSE_BUTTON)["enabled"])
        self.assertTrue(e2e.child(main, e2e.ID_STOP_BUTTON)["enabled"])
        self.assertEqual([], self.desktop.boxes(), "the selected file fails without a message")
        # The play timer runs for it: at its end the third row follows.
        wait_for("the third row to play", lambda: self.status() == names[2], timeout=10)
        self.assertEqual(2, e2e.child(self.desktop.main_window(), e2e.ID_PLAYLIST)["selected"])

        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())

    def test_song_popup_leaves_the_keyboard_with_the_program_in_use(self):
        player, main, names = self.start_with_list(["tone_440hz_1500ms"])
        self.desktop.command(main, e2e.CMD_SINGLE_LOOP)  # keeps the track playing
        rows = e2e.child(main, e2e.ID_PLAYLIST)
        x, y = e2e.center(rows["rows"][0]["rect"])
        self.desktop.click(x, y, repeat=2)
        wait_for("the track to play", lambda: self.status() == names[0], timeout=10)

        # Another program takes the keyboard: the user clicks into Notepad and types.
        notepad = subprocess.Popen([self.desktop.wine_run, "notepad"], env=self.desktop.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(notepad.kill)
        pad = wait_for("Notepad", lambda: [w for w in self.desktop.windows()
                                           if w["class"] == "Notepad" and w["visible"]], timeout=30)[0]
        x_pad = wait_for("Notepad on the display", lambda: self.desktop.xdotool(
            "search", "--onlyvisible", "--name", "记事本").split())[0]

        def typed():
            for w in self.desktop.windows():
                if w["hwnd"] == pad["hwnd"]:
                    return "".join(c["text"] for c in w["children"] if c["class"] == "Edit")
            return None
        self.desktop.click(*e2e.center(pad["rect"]))
        self.desktop.xdotool("type", "--delay", "40", "before")
        wait_for("the first keys in Notepad", lambda: typed() == "before")

        before = {w["hwnd"] for w in self.desktop.windows() if w["visible"]}
        self.desktop.key(x_pad, "ctrl+alt+x")

        def popup():
            return [w for w in self.desktop.windows()
                    if w["visible"] and w["pid"] == main["pid"] and w["hwnd"] not in before]
        wait_for("the song popup", popup, timeout=5)
        self.desktop.xdotool("type", "--delay", "40", "after")
        wait_for("the keys typed while the popup shows to reach Notepad", lambda: typed() == "beforeafter",
                 timeout=5)

        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())


if __name__ == "__main__":
    e2e.main()
