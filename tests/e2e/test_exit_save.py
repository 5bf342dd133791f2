"""退出 after a change asks "播放列表被改动，需要保存吗？": 是 writes the changed
playlist to PlayList.qrt and the next start loads it; 否 leaves the file as it
was. Either way the program ends with code 0 and its icon is gone."""

import os

import sonavel_e2e as e2e
from sonavel_e2e import wait_for

NAMES = ["甲", "b", "c"]


class ExitSaveTest(e2e.PlayerTest):
    def start_with_list_and_remove_second_row(self):
        self.paths = ["Z:\\m\\%s.mp3" % n for n in NAMES]
        e2e.write_list_file(self.path("PlayList.qrt"), NAMES, self.paths)
        self.original = e2e.read_bytes(self.path("PlayList.qrt"))
        player, main = self.start_until_main_window()
        rows = e2e.child(main, e2e.ID_PLAYLIST)
        self.assertEqual([["1", "甲"], ["2", "b"], ["3", "c"]], [r["cells"] for r in rows["rows"]])

        # Select row 2 with a click, then 移除选中项 (the default settings ask no confirmation).
        self.desktop.click(*e2e.center(rows["rows"][1]["rect"]))
        wait_for("row 2 selected",
                 lambda: e2e.child(self.desktop.main_window(), e2e.ID_PLAYLIST)["selected"] == 1)
        self.desktop.command(main, e2e.CMD_REMOVE_SELECTED)
        wait_for("the row to go", lambda: e2e.child(self.desktop.main_window(), e2e.ID_PLAYLIST)["count"] == 2)
        rows = e2e.child(self.desktop.main_window(), e2e.ID_PLAYLIST)
        self.assertEqual([["1", "甲"], ["2", "c"]], [r["cells"] for r in rows["rows"]])
        # "成功移除" closes by itself.
        wait_for("the notice to close", lambda: not self.desktop.boxes(), timeout=10)
        return player, main

    def exit_answering(self, player, main, button_id):
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        box = self.desktop.wait_box(text="播放列表被改动，需要保存吗？")
        self.desktop.click(*e2e.center(e2e.box_button(box, button_id)["rect"]))
        self.assertEqual(0, player.wait_exit())
        self.assertEqual([], self.desktop.tray_icons())

    def test_yes_saves_the_changed_list_and_the_next_start_loads_it(self):
        player, main = self.start_with_list_and_remove_second_row()
        self.exit_answering(player, main, e2e.IDYES)
        saved = "甲\r\nc|%s/%s" % (self.paths[0], self.paths[2])
        self.assertEqual(saved.encode("gbk"), e2e.read_bytes(self.path("PlayList.qrt")))

        # The next start shows the saved rows, and 退出 without a change asks nothing.
        player = self.start_player()
        self.answer_help_question()
        main = self.wait_main_window()
        self.assertEqual([["1", "甲"], ["2", "c"]], [r["cells"] for r in e2e.child(main, e2e.ID_PLAYLIST)["rows"]])
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())
        self.assertEqual(saved.encode("gbk"), e2e.read_bytes(self.path("PlayList.qrt")))

    def test_no_leaves_the_list_file_as_it_was(self):
        player, main = self.start_with_list_and_remove_second_row()
        self.exit_answering(player, main, e2e.IDNO)
        self.assertEqual(self.original, e2e.read_bytes(self.path("PlayList.qrt")))


if __name__ == "__main__":
    e2e.main()
