"""The player killed at random moments while it saves a big playlist at exit,
twenty times: every time the list file is whole, the old one or the new one,
and the next start loads it."""

import os
import time

import sonavel_e2e as e2e
from sonavel_e2e import wait_for

KILLS = 20
ROWS = 3000


def list_file_bytes(names, paths):
    return ("\r\n".join(names) + "|" + "/".join(paths)).encode("gbk")


class KilledDuringExitSaveTest(e2e.PlayerTest):
    wine_prefix = "e2e-kill-save"

    def test_exit_save_killed_leaves_the_old_or_the_new_list_whole(self):
        self.names = ["歌曲%05d" % i for i in range(ROWS)]
        self.paths = ["Z:\\音乐\\很长的文件夹名字\\第%05d首 - 一首相当长的歌曲的名字.mp3" % i for i in range(ROWS)]
        with open(self.path("PlayList.qrt"), "wb") as f:
            f.write(list_file_bytes(self.names, self.paths))
        player, main = self.start_until_main_window(help_answer=e2e.IDNO)

        # One exit save runs to its end: how long answering and saving take.
        began, player = self.change_and_answer_yes(player, main)
        self.assertEqual(0, player.wait_exit(timeout=120))
        save_time = time.monotonic() - began
        print("save and exit took %.2f s" % save_time)
        self.assertEqual(self.new, e2e.read_bytes(self.path("PlayList.qrt")))

        chance = self.seeded_random()
        seen = set()
        outcomes = {"old": 0, "old, new one half written beside it": 0, "new": 0}
        for kill in range(KILLS):
            player, main = self.next_start()
            _, player = self.change_and_answer_yes(player, main)
            time.sleep(chance.uniform(0, save_time))
            player.kill(self.pids)
            on_disk = e2e.read_bytes(self.path("PlayList.qrt"))
            self.assertIn(on_disk, (self.old, self.new), "kill %d left a damaged list file" % kill)
            # A killed write leaves its temporary file, never a cut list file.
            writing = [n for n in os.listdir(self.folder) if n.startswith("PlayList.qrt.") and n not in seen]
            seen.update(writing)
            outcomes["new" if on_disk == self.new else
                     "old, new one half written beside it" if writing else "old"] += 1
        print("after %d kills the list file was: %s" % (KILLS, outcomes))

        player, main = self.next_start()
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())

    def next_start(self):
        """Starts again and checks that the rows are those of the file on disk."""
        if e2e.read_bytes(self.path("PlayList.qrt")) == self.new:
            self.names, self.paths = self.names[:-1], self.paths[:-1]
        player, main = self.start_until_main_window(help_answer=None)
        self.assertEqual(len(self.names), e2e.child(main, e2e.ID_PLAYLIST)["count"])
        return player, main

    def change_and_answer_yes(self, player, main):
        """Removes the last row, chooses 退出 and answers 是; returns the moment of the answer."""
        rows = e2e.child(main, e2e.ID_PLAYLIST)
        self.desktop.select_row(rows, len(self.names) - 1)
        self.desktop.command(main, e2e.CMD_REMOVE_SELECTED)
        wait_for("the row to go and its notice to close",
                 lambda: self.playlist_shows(len(self.names) - 1) and not self.desktop.boxes())
        self.old = list_file_bytes(self.names, self.paths)
        self.new = list_file_bytes(self.names[:-1], self.paths[:-1])
        self.pids = player.program_pids()
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        box = self.desktop.wait_box(text="播放列表被改动，需要保存吗？")
        self.desktop.click(*e2e.center(e2e.box_button(box, e2e.IDYES)["rect"]))
        return time.monotonic(), player

    def playlist_shows(self, count):
        # While it renumbers, the window may be too busy to give its title.
        main = self.desktop.main_window()
        return main is not None and e2e.child(main, e2e.ID_PLAYLIST)["count"] == count


if __name__ == "__main__":
    e2e.main()
