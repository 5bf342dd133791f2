"""A program whose name and folder end in a character whose second byte is
0x5C ("乗" is 81 5C in code page 936) still finds its own folder: it loads the
list beside it, keeps its settings in "playerset.ini" there, and writes no
file under a name cut at that byte."""

import os

import sonavel_e2e as e2e


class ProgramNameTest(e2e.PlayerTest):
    wine_prefix = "e2e-name"
    folder_name = "音乐乗"
    exe_name = "Sonavel乗.exe"

    def test_name_with_trail_byte_5c_finds_its_list_and_settings(self):
        e2e.write_list_file(self.path("PlayList.qrt"), ["甲", "乙"], ["Z:\\m\\甲.mp3", "Z:\\m\\乙.mp3"])
        player, main = self.start_until_main_window(help_answer=e2e.IDNO)
        self.assertEqual([["1", "甲"], ["2", "乙"]],
                         [r["cells"] for r in e2e.child(main, e2e.ID_PLAYLIST)["rows"]])
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())

        self.assertEqual(sorted(["PlayList.qrt", "Sonavel乗.exe", "playerset.ini"]), sorted(os.listdir(self.folder)))
        # Nothing beside the folder either (the run's log aside).
        self.assertEqual([self.folder_name], [n for n in os.listdir(self.root) if not n.endswith(".log")])
        self.assertEqual("n", self.desktop.setting(self.path("playerset.ini"), "start"))


if __name__ == "__main__":
    e2e.main()
