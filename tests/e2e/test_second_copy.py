"""A second start while a copy runs: one "程序已经运行了哟！" box, exit code 0,
nothing written, no second tray icon, and the running copy goes on."""

import os

import sonavel_e2e as e2e
from sonavel_e2e import wait_for


def folder_state(folder):
    state = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            state[name] = (os.stat(path).st_mtime_ns, f.read())
    return state


class SecondCopyTest(e2e.PlayerTest):
    def test_second_copy_says_so_once_and_ends_without_writing(self):
        first, main = self.start_until_main_window()
        self.assertEqual(1, len(wait_for("the tray icon", self.desktop.tray_icons)))
        before = folder_state(self.folder)
        self.assertEqual(["Sonavel.exe", "playerset.ini"], sorted(before))

        second = self.start_player()
        box = self.desktop.wait_box(text="程序已经运行了哟！")
        self.assertNotEqual(main["pid"], box["pid"])
        self.assertEqual(1, len([b for b in self.desktop.boxes() if "程序已经运行了哟" in e2e.box_text(b)]))
        # The second copy shows neither a window of its own nor an icon.
        self.assertEqual([main["hwnd"]], [w["hwnd"] for w in self.desktop.windows()
                                          if w["class"] == e2e.MAIN_CLASS and w["visible"]])
        self.assertEqual(1, len(self.desktop.tray_icons()))

        x_box = wait_for("the box on the display", lambda: self.desktop.x_window("Sonavel"))
        self.desktop.key(x_box, "Return")
        self.assertEqual(0, second.wait_exit())
        self.assertEqual(before, folder_state(self.folder))

        # The first copy noticed nothing and still ends normally.
        self.assertTrue(first.running())
        self.assertEqual(1, len(self.desktop.tray_icons()))
        self.assertEqual(main["hwnd"], self.desktop.main_window()["hwnd"])
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, first.wait_exit())


if __name__ == "__main__":
    e2e.main()
