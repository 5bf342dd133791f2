"""Files a new user's machine may hand the player: a list whose one name runs
to 70,000 bytes plays its row and the player lives on; a PlayList.qrt that
cannot be replaced makes the exit ask, and 否 keeps the player running with
its changes; a damaged playerset.ini gives a start with sound and settings
that are kept again."""

import os
import shutil
import time

import sonavel_e2e as e2e
from sonavel_e2e import wait_for

SAVE_QUESTION = "播放列表被改动，需要保存吗？"
SAVE_FAILED_QUESTION = "播放列表保存失败，仍然退出吗？"


class BadFilesTest(e2e.PlayerTest):
    def status(self):
        return e2e.child(self.desktop.main_window(), e2e.ID_STATUS_BAR)["text"]

    def answer(self, text, button_id):
        box = self.desktop.wait_box(text=text)
        self.desktop.click(*e2e.center(e2e.box_button(box, button_id)["rect"]))
        wait_for("the box to close", lambda: not any(text in e2e.box_text(b) for b in self.desktop.boxes()))

    def test_a_70000_byte_name_plays_its_row_and_the_player_lives_on(self):
        music = os.path.join(self.root, "music")
        os.mkdir(music)
        shutil.copy(self.fixture("tone_440hz_1500ms.mp3"), music)
        name = "歌" * 35000  # 70,000 bytes in code page 936
        self.assertEqual(70000, len(name.encode("gbk")))
        e2e.write_list_file(self.path("PlayList.qrt"), [name],
                            [e2e.windows_path(os.path.join(music, "tone_440hz_1500ms.mp3"))])

        player, main = self.start_until_main_window()
        rows = self.wait_playlist(1)
        self.desktop.click(*e2e.center(rows["rows"][0]["rect"]), repeat=2)

        # The probe reads at most 1,023 characters of the status.
        wait_for("the row to play", lambda: self.status() == name[:1023], timeout=10)
        self.assertTrue(e2e.child(self.desktop.main_window(), e2e.ID_STOP_BUTTON)["enabled"])
        # The window keeps painting and answering while the track plays on.
        shot = os.path.join(self.desktop.build, "e2e", "long_name.png")
        self.desktop.screenshot(shot)
        time.sleep(2)
        self.assertTrue(player.running())
        self.assertEqual(name[:1023], self.status())

        self.desktop.command(self.desktop.main_window(), e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())
        # Nothing of it lingers: the next start is a first copy again.
        player, main = self.start_until_main_window()
        self.assertEqual([], [b for b in self.desktop.boxes() if "程序已经运行了哟" in e2e.box_text(b)])
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())

    def test_a_list_file_that_cannot_be_replaced_asks_at_exit_and_no_keeps_the_player(self):
        names = ["甲", "b", "c"]
        paths = ["Z:\\m\\%s.mp3" % n for n in names]
        list_file = self.path("PlayList.qrt")
        e2e.write_list_file(list_file, names, paths)
        original = e2e.read_bytes(list_file)
        os.chmod(list_file, 0o444)  # Wine reports it read-only
        player, main = self.start_until_main_window()

        rows = e2e.child(main, e2e.ID_PLAYLIST)
        self.desktop.click(*e2e.center(rows["rows"][1]["rect"]))
        wait_for("row 2 selected", lambda: e2e.child(self.desktop.main_window(), e2e.ID_PLAYLIST)["selected"] == 1)
        self.desktop.command(main, e2e.CMD_REMOVE_SELECTED)
        wait_for("the row to go", lambda: e2e.child(self.desktop.main_window(), e2e.ID_PLAYLIST)["count"] == 2)
        wait_for("the notice to close", lambda: not self.desktop.boxes(), timeout=10)

        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.answer(SAVE_QUESTION, e2e.IDYES)
        self.answer(SAVE_FAILED_QUESTION, e2e.IDNO)
        time.sleep(1)
        self.assertTrue(player.running(), "否 keeps the player running")
        self.assertEqual(1, len(self.desktop.tray_icons()))
        self.assertEqual(2, e2e.child(self.desktop.main_window(), e2e.ID_PLAYLIST)["count"])
        self.assertEqual(original, e2e.read_bytes(list_file))

        # Once the file may be written, the next exit saves the changed list.
        os.chmod(list_file, 0o644)
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.answer(SAVE_QUESTION, e2e.IDYES)
        self.assertEqual(0, player.wait_exit())
        saved = "甲\r\nc|%s/%s" % (paths[0], paths[2])
        self.assertEqual(saved.encode("gbk"), e2e.read_bytes(list_file))

    def test_a_damaged_settings_file_gives_a_start_with_sound_and_settings_that_are_kept(self):
        ini = self.path("playerset.ini")
        with open(ini, "wb") as f:
            f.write(b"[main]\r\nvoice=50\r\n")  # not enciphered: no settings of ours
        player = self.start_player()
        self.answer_help_question(e2e.IDNO)
        main = self.wait_main_window()
        self.assertEqual(b"[main]\r\nvoice=50\r\n", e2e.read_bytes(ini + ".bad"))
        self.assertEqual(80, e2e.child(main, e2e.ID_VOLUME_SLIDER)["position"])
        self.assertEqual("80", e2e.child(main, e2e.ID_VOLUME_LABEL)["text"])
        self.assertEqual("n", self.desktop.setting(ini, "start"))

        # One page step down on the slider, stored as it changes.
        self.volume_page_down(main, "75")
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())

        player = self.start_player()
        main = self.wait_main_window()
        self.assertEqual([], [b for b in self.desktop.boxes() if b["text"] == "启动提示"])
        self.assertEqual(75, e2e.child(main, e2e.ID_VOLUME_SLIDER)["position"])
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())


if __name__ == "__main__":
    e2e.main()
