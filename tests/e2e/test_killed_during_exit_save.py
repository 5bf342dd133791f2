"""The player killed at random moments while it saves a big playlist at exit,
twenty times: every time the list file is whole, the old one or the new one,
and the next start loads it."""

import os
import time

import sonavel_e2e as e2e
from sonavel_e2e import wait_for

KILLS = 20
ROWS = 20000
# Deep folders: the list file is about 3.5 MB, so its write takes a while.
FOLDER = "Z:\\音乐\\华语流行\\二零一零年代\\精选合集\\" + "很长的文件夹名字\\" * 6


def list_file_bytes(names, paths):
    return ("\r\n".join(names) + "|" + "/".join(paths)).encode("gbk")


class KilledDuringExitSaveTest(e2e.PlayerTest):
    wine_prefix = "e2e-kill-save"

    def test_exit_save_killed_leaves_the_old_or_the_new_list_whole(self):
        self.names = ["歌曲 %05d" % i for i in range(ROWS)]
        self.paths = [FOLDER + "第%05d首 - 一首名字相当长的歌曲.mp3" % i for i in range(ROWS)]
        with open(self.path("PlayList.qrt"), "wb") as f:
            f.write(list_file_bytes(self.names, self.paths))
        player, main = self.start_until_main_window(help_answer=e2e.IDNO)
        self.wait_for_rows()

        # One exit save runs to its end, watched from outside: when the new
        # list is staged beside the old one, when it takes the old one's
        # place, when the program has ended.
        clicked, player = self.change_and_answer_yes(player, main)
        staged = self.wait_for_write()
        replaced = self.wait_for(self.replaced)
        self.assertEqual(0, player.wait_exit(timeout=120))
        ended = time.monotonic()
        self.assertEqual(self.new, e2e.read_bytes(self.path("PlayList.qrt")))
        print("from 是: staged after %.3f s, in place after %.3f s, ended after %.3f s"
              % (staged - clicked, replaced - clicked, ended - clicked))
        exit_time, write_time = ended - clicked, replaced - staged

        # Every other kill comes at a moment of the whole exit, the rest at a
        # moment of the write itself, counted from the staged file's appearance.
        chance = self.seeded_random()
        outcomes = {"old": 0, "old, new one half written beside it": 0, "new": 0}
        for kill in range(KILLS):
            player, main = self.next_start()
            _, player = self.change_and_answer_yes(player, main)
            if kill % 2 == 0:
                time.sleep(chance.uniform(0, exit_time))
            else:
                self.wait_for_write()
                time.sleep(chance.uniform(0, write_time))
            player.kill(self.pids)
            on_disk = e2e.read_bytes(self.path("PlayList.qrt"))
            self.assertIn(on_disk, (self.old, self.new), "kill %d left a damaged list file" % kill)
            # A killed write leaves its temporary file, never a cut list file.
            outcomes["new" if on_disk == self.new else
                     "old, new one half written beside it" if self.staging() else "old"] += 1
        print("after %d kills the list file was: %s" % (KILLS, outcomes))

        player, main = self.next_start()
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())

    def next_start(self):
        """Starts again and checks that the rows are those of the file on disk."""
        if e2e.read_bytes(self.path("PlayList.qrt")) == self.new:
            self.names, self.paths = self.names[:-1], self.paths[:-1]
        player, main = self.start_until_main_window(help_answer=None)
        self.wait_for_rows()
        # A write that a kill cut short left its staged file; the start cleared it.
        self.assertEqual([], self.staging())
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
        self.old_inode = os.stat(self.path("PlayList.qrt")).st_ino
        self.pids = player.program_pids()
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        box = self.desktop.wait_box(text="播放列表被改动，需要保存吗？")
        # 是 pressed through the window system's queue, where no press is lost:
        # the moments below are counted from the press being sent.
        yes = e2e.box_button(box, e2e.IDYES)
        sent = time.monotonic()
        self.desktop.post(yes["hwnd"], e2e.BM_CLICK)
        return sent, player

    def staging(self):
        """The temporary files a save of PlayList.qrt writes before it moves one into place."""
        return [n for n in os.listdir(self.folder) if n.startswith("PlayList.qrt.~") and n.endswith(".tmp")]

    def replaced(self):
        return os.stat(self.path("PlayList.qrt")).st_ino != self.old_inode

    def wait_for_write(self):
        """The moment the new list is staged; on a busy machine the few
        milliseconds it stands staged can pass unseen, and then the moment it
        was seen in place."""
        return self.wait_for(lambda: self.staging() or self.replaced())

    def wait_for(self, predicate, timeout=20.0):
        """The moment `predicate` holds, looked at without pause: a write lasts milliseconds."""
        deadline = time.monotonic() + timeout
        while not predicate():
            if time.monotonic() > deadline:
                raise AssertionError("timed out watching the exit save; boxes: %s, files: %s" % (
                    [e2e.box_text(b) for b in self.desktop.boxes()], os.listdir(self.folder)))
        return time.monotonic()

    def wait_for_rows(self):
        """The list view has heard of every row of the list file on disk."""
        self.wait_playlist(len(self.names))

    def playlist_shows(self, count):
        # While it renumbers, the window may be too busy to give its title.
        main = self.desktop.main_window()
        return main is not None and e2e.child(main, e2e.ID_PLAYLIST)["count"] == count


if __name__ == "__main__":
    e2e.main()
