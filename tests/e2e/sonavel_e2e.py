"""What the end-to-end tests share: a virtual display of their own, a Wine
prefix of their own, a fresh program folder with a copy of Sonavel.exe, and the
probe (e2e_probe.exe) that reads the player's windows from inside Wine.

Every wait polls with a deadline; nothing sleeps for long.
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

MAIN_TITLE = "Sonavel   ♀Kelm制作♂"
MAIN_CLASS = "SonavelWindow"
BOX_CLASS = "#32770"
TRAY_WINDOW_TITLE = "Wine System Tray"
TRAY_ICON_CLASS = "__winex11_tray_icon"

WM_CLOSE = 0x0010
WM_COMMAND = 0x0111
BN_CLICKED = 0
BM_CLICK = 0x00F5
IDYES, IDNO = 6, 7

# The main window's control ids and menu commands, by design name, as the
# program's own design gives them (written at build time into tests/e2e_ids.json;
# read by main() below). Choosing an item posts WM_COMMAND with its command.
CONTROLS = {
    "ID_LIST_BUTTON": "列表", "ID_REMOVE_BUTTON": "移除", "ID_PAUSE_BUTTON": "暂停播放",
    "ID_STOP_BUTTON": "停止", "ID_MODE_BUTTON": "模式", "ID_SETTINGS_BUTTON": "模式1",
    "ID_PLAYLIST": "超级列表框1", "ID_VOLUME_CAPTION": "透明标签1", "ID_VOLUME_SLIDER": "滑块条1",
    "ID_VOLUME_LABEL": "透明标签2", "ID_STATUS_BAR": "状态条1",
}
ITEMS = {
    "CMD_ADD_FILES": "新增菜单/新增歌曲文件", "CMD_ADD_FOLDER": "新增菜单/新增歌曲文件夹",
    "CMD_SAVE_LIST": "新增菜单/另存为歌曲列表", "CMD_LOAD_LIST": "新增菜单/载入歌曲列表",
    "CMD_TRAY_STATUS": "托盘菜单/状态", "CMD_TRAY_PAUSE": "托盘菜单/暂停",
    "CMD_TRAY_PREVIOUS": "托盘菜单/上一曲", "CMD_TRAY_NEXT": "托盘菜单/下一曲",
    "CMD_TRAY_EXIT": "托盘菜单/退出", "CMD_TRAY_ABOUT": "托盘菜单/关于",
    "CMD_REMOVE_SELECTED": "移除菜单/移除选中项", "CMD_REMOVE_RANGE": "移除菜单/移除指定项",
    "CMD_REMOVE_ALL": "移除菜单/全部移除",
    "CMD_SINGLE_PLAY": "模式菜单/单曲播放", "CMD_SINGLE_LOOP": "模式菜单/单曲循环",
    "CMD_SEQUENTIAL": "模式菜单/顺序播放", "CMD_LOOP": "模式菜单/循环播放",
    "CMD_RANDOM": "模式菜单/随机播放",
    "CMD_LIST_PLAY": "右键菜单/播放", "CMD_LIST_STOP": "右键菜单/停止", "CMD_LIST_REMOVE": "右键菜单/移除",
}


def load_design_ids(build):
    """Sets the ID_ and CMD_ names of this module from the program's design."""
    with open(os.path.join(build, "tests", "e2e_ids.json"), encoding="utf-8") as f:
        ids = json.load(f)
    for constant, name in CONTROLS.items():
        globals()[constant] = ids["controls"][name]
    for constant, name in ITEMS.items():
        globals()[constant] = ids["items"][name]


_BUILD = None


def build_dir():
    return _BUILD


def main():
    """unittest.main() with the --build argument that CTest passes."""
    global _BUILD
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--build", required=True)
    args, rest = parser.parse_known_args()
    _BUILD = os.path.abspath(args.build)
    load_design_ids(_BUILD)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


def wait_for(what, predicate, timeout=15.0, interval=0.1):
    """Polls predicate until it returns something true; fails with `what` at the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(interval)


def windows_path(path):
    """Wine shows the Unix root as drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def write_list_file(path, names, paths):
    """A list file: names joined by CR LF, "|", full paths joined by "/", in code page 936."""
    data = "\r\n".join(names) + "|" + "/".join(paths)
    with open(path, "wb") as f:
        f.write(data.encode("gbk"))


class Desktop:
    """An Xvfb display and a Wine prefix of the e2e tests (build/PREFIX/wineprefix);
    ends every Wine process of the prefix when stopped."""

    def __init__(self, build, prefix="e2e"):
        self.build = build
        self.wine_run = os.path.join(build, "wine-run")
        self.probe_exe = os.path.join(build, "tests", "e2e_probe.exe")
        self.env = dict(os.environ)
        self.env["SONAVEL_WINEPREFIX"] = os.path.join(build, prefix, "wineprefix")
        self.xvfb = None

    def start(self):
        # The prefix belongs to these tests, which never run side by side: a
        # Wine session left over by an interrupted run (on another display) ends here.
        self._end_wine()
        for n in range(200, 300):
            if os.path.exists("/tmp/.X%d-lock" % n):
                continue
            xvfb = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            socket = "/tmp/.X11-unix/X%d" % n
            deadline = time.monotonic() + 5
            while not os.path.exists(socket) and xvfb.poll() is None and time.monotonic() < deadline:
                time.sleep(0.05)
            self.xvfb = xvfb
            if xvfb.poll() is None and os.path.exists(socket):
                self.env["DISPLAY"] = ":%d" % n
                break
            self.xvfb = None
            xvfb.kill()
            xvfb.wait()
        if self.xvfb is None:
            raise RuntimeError("no free X display")
        # Makes the prefix the first time (about 20 s), else returns at once.
        subprocess.run([self.wine_run], env=self.env, check=True, timeout=240,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def _end_wine(self):
        if not os.path.isdir(self._wine_env()["WINEPREFIX"]):
            return
        for flag in ("-k", "-w"):
            subprocess.run(["wineserver", flag], env=self._wine_env(), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30)

    def stop(self):
        self._end_wine()
        if self.xvfb is not None:
            self.xvfb.send_signal(signal.SIGTERM)
            try:
                self.xvfb.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
            self.xvfb = None

    def _wine_env(self):
        env = dict(self.env)
        env["WINEPREFIX"] = env["SONAVEL_WINEPREFIX"]
        return env

    # The probe, run inside Wine.
    def windows(self):
        out = subprocess.run([self.wine_run, self.probe_exe, "dump"], env=self.env, check=True,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=60).stdout
        return json.loads(out.decode("utf-8"))

    def settings(self, path):
        """The plain lines of an enciphered settings file (None when it does not open)."""
        run = subprocess.run([self.wine_run, os.path.join(self.build, "tests", "e2e_settings_dump.exe"),
                              windows_path(path)], env=self.env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, timeout=60)
        if run.returncode != 0:
            return None
        return run.stdout.decode("gbk").replace("\r", "").split("\n")[:-1]

    def setting(self, path, key):
        for line in self.settings(path) or []:
            if line.startswith(key + "="):
                return line[len(key) + 1:]
        return None

    def post(self, hwnd, msg, wparam=0, lparam=0):
        subprocess.run([self.wine_run, self.probe_exe, "post", str(hwnd), str(msg), str(wparam), str(lparam)],
                       env=self.env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

    def posts(self, hwnd, msg, count, *wparams):
        """Posts `count` messages at once, their WPARAMs taken from `wparams` in turn."""
        subprocess.run([self.wine_run, self.probe_exe, "posts", str(hwnd), str(msg), str(count)] +
                       [str(w) for w in wparams], env=self.env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)

    def select_row(self, list_view, row):
        """Selects one row of a list view (given as its control), as a click on it would."""
        subprocess.run([self.wine_run, self.probe_exe, "select", str(list_view["hwnd"]), str(row)],
                       env=self.env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

    def command(self, window, command_id):
        """Chooses a menu item (or clicks a button when given its control) by posting WM_COMMAND."""
        if isinstance(command_id, dict):
            self.post(window["hwnd"], WM_COMMAND, int(command_id["id"]) | (BN_CLICKED << 16), int(command_id["hwnd"], 16))
        else:
            self.post(window["hwnd"], WM_COMMAND, command_id, 0)

    def find(self, predicate):
        return [w for w in self.windows() if predicate(w)]

    def main_window(self, pid=None, visible=True):
        for w in self.windows():
            if w["class"] == MAIN_CLASS and w["text"] == MAIN_TITLE and (not visible or w["visible"]):
                if pid is None or w["pid"] == pid:
                    return w
        return None

    def boxes(self):
        return [w for w in self.windows() if w["class"] == BOX_CLASS and w["visible"]]

    def wait_box(self, title=None, text=None, timeout=15.0):
        def found():
            for box in self.boxes():
                if (title is None or box["text"] == title) and (text is None or text in box_text(box)):
                    return box
            return None
        return wait_for("a message box %r %r" % (title, text), found, timeout)

    def tray_icons(self):
        icons = []
        for w in self.windows():
            if w["text"] == TRAY_WINDOW_TITLE and w["visible"]:
                icons += [c for c in w["children"] if c["class"] == TRAY_ICON_CLASS and c["visible"]]
        return icons

    # X side.
    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30).stdout.decode()

    def key(self, x_window, *keys):
        """Sends key presses to an X window. xdotool may report an X error from one of
        Wine's helper windows after the keys went out, so callers check the effect."""
        subprocess.run(["xdotool", "key", "--window", str(x_window)] + list(keys), env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)

    def x_window(self, title):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"], env=self.env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30).stdout.decode().split()
        return int(out[0]) if out else None

    def x_windows(self):
        """The visible X windows."""
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], env=self.env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30).stdout.decode()
        return [int(w) for w in out.split()]

    def x_geometry(self, x_window):
        out = self.xdotool("getwindowgeometry", "--shell", x_window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def click(self, x, y, button=1, repeat=1):
        self.xdotool("mousemove", x, y, "click", "--repeat", repeat, "--delay", 80, button)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True, timeout=30)


def box_text(box):
    return "".join(c["text"] for c in box["children"] if c["class"] == "Static")


def box_button(box, button_id):
    for c in box["children"]:
        if c["class"] == "Button" and c["id"] == button_id:
            return c
    return None


def child(window, control_id):
    for c in window["children"]:
        if c["id"] == control_id:
            return c
    raise AssertionError("no control %d in %s" % (control_id, window["text"]))


def center(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


class Player:
    """One copy of Sonavel.exe in its own program folder."""

    def __init__(self, desktop, folder, exe_name="Sonavel.exe"):
        self.desktop = desktop
        self.folder = folder
        self.exe = os.path.join(folder, exe_name)
        self.process = None
        self.log = None

    def start(self):
        self.log = open(os.path.join(self.folder, "..", os.path.basename(self.folder) + ".log"), "ab")
        self.process = subprocess.Popen([self.desktop.wine_run, self.exe], cwd=self.folder, env=self.desktop.env,
                                        stdout=self.log, stderr=self.log)
        return self

    def wait_exit(self, timeout=20.0):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("Sonavel.exe did not end within %.0f s" % timeout)

    def running(self):
        return self.process is not None and self.process.poll() is None

    def program_pids(self):
        """Unix ids of the program itself: Wine runs each Windows process as one
        Unix process, found below the wrapper this object started."""
        children = {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as f:
                    stat = f.read()
            except OSError:
                continue
            parent = int(stat[stat.rindex(")") + 2:].split()[1])
            children.setdefault(parent, []).append(int(entry))
        found, todo = [], [self.process.pid]
        while todo:
            for pid in children.get(todo.pop(), []):
                todo.append(pid)
                try:
                    with open("/proc/%d/cmdline" % pid, "rb") as f:
                        if os.path.basename(self.exe).encode() in f.read():
                            found.append(pid)
                except OSError:
                    pass
        return found

    def kill(self, pids):
        """Ends the program at once, as a kill from outside does: no exit routine runs."""
        if not pids:
            raise AssertionError("no process of the program to kill")
        for pid in pids:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.process.wait(timeout=20)

    def close_log(self):
        if self.log is not None:
            self.log.close()
            self.log = None


class PlayerTest(unittest.TestCase):
    """A test with its own desktop and a fresh program folder (removed afterwards).
    Tests that name a prefix of their own can run beside the others."""

    wine_prefix = "e2e"
    # Where the copy of the program lies, and under what name.
    folder_name = "prog"
    exe_name = "Sonavel.exe"

    def setUp(self):
        self.desktop = Desktop(build_dir(), self.wine_prefix)
        self.addCleanup(self.desktop.stop)
        self.desktop.start()
        self.root = tempfile.mkdtemp(prefix="sonavel-e2e-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.folder = os.path.join(self.root, self.folder_name)
        os.mkdir(self.folder)
        shutil.copy2(os.path.join(build_dir(), "Sonavel.exe"), os.path.join(self.folder, self.exe_name))
        self.players = []
        # Runs before the desktop stops: a failed test leaves no player behind.
        self.addCleanup(self._end_players)

    def _end_players(self):
        for p in self.players:
            if p.running():
                p.process.kill()
                p.process.wait()
            p.close_log()

    def path(self, name):
        return os.path.join(self.folder, name)

    def seeded_random(self):
        """Random moments that a failed run can repeat: the seed is printed."""
        seed = int(time.time())
        print("random moments from seed", seed, file=sys.stderr)
        return random.Random(seed)

    def fixture(self, name):
        return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", name)

    def start_player(self):
        p = Player(self.desktop, self.folder, self.exe_name).start()
        self.players.append(p)
        return p

    def answer_help_question(self, button_id=IDYES):
        """The default settings ask the start-up help question; answers it by pressing the button."""
        box = self.desktop.wait_box(title="启动提示")
        self.assertIn("是否下次启动时依旧显示提示框", box_text(box))
        x, y = center(box_button(box, button_id)["rect"])
        self.desktop.click(x, y)
        wait_for("the help question to close", lambda: not any(b["text"] == "启动提示" for b in self.desktop.boxes()))

    def wait_main_window(self, pid=None):
        return wait_for("the main window", lambda: self.desktop.main_window(pid), timeout=20)

    def wait_playlist(self, count):
        """The playlist view once it shows `count` rows: the view hears of rows
        loaded or added in one batch when they stand still, a moment later."""
        def shown():
            main = self.desktop.main_window()
            rows = child(main, ID_PLAYLIST) if main is not None else None
            return rows if rows is not None and rows["count"] == count else None
        return wait_for("the playlist to show %d rows" % count, shown)

    def volume_page_down(self, main, shown):
        """A click on the slider's track left of its thumb: one page step down,
        until the label beside it shows `shown`."""
        left, top, _, bottom = child(main, ID_VOLUME_SLIDER)["rect"]
        self.desktop.click(left + 20, (top + bottom) // 2)
        wait_for("volume " + shown,
                 lambda: child(self.desktop.main_window(), ID_VOLUME_LABEL)["text"] == shown)

    def start_until_main_window(self, help_answer=IDYES):
        p = self.start_player()
        if help_answer is not None:
            self.answer_help_question(help_answer)
        return p, self.wait_main_window()

    def exit_through_tray_menu(self, player, attempts=4):
        """Chooses 退出: right-click on the tray icon and a click on the item.

        Under Wine on a bare Xvfb the popped-up menu often ends its tracking at
        once (it is gone before it can be clicked); after `attempts` tries the
        item is chosen by posting its command instead, which runs the same handler."""
        if not self.choose_tray_menu_item(4, attempts):
            print("tray menu did not stay open; 退出 chosen by its menu command", file=sys.stderr)
            self.desktop.command(self.desktop.main_window(visible=False), CMD_TRAY_EXIT)
        return player

    def choose_tray_menu_item(self, index, attempts):
        """Opens the tray menu with a right-click on the icon and clicks item `index` (0-based).

        While the menu is open only X is asked: a Wine process started meanwhile
        (the probe) would take the menu down."""
        icons = wait_for("the tray icon", self.desktop.tray_icons)
        self.assertEqual(1, len(icons))
        x, y = center(icons[0]["rect"])
        menu = None
        for attempt in range(attempts):
            # Under Wine the menu often ends its tracking as soon as it is shown;
            # resting on the icon for a moment before the click helps it stay.
            before = set(self.desktop.x_windows())
            self.desktop.xdotool("mousemove", 600, 700)
            time.sleep(0.3)
            self.desktop.xdotool("mousemove", x, y)
            time.sleep(1.2)
            self.desktop.xdotool("click", 3)
            deadline = time.monotonic() + 1.5
            while menu is None and time.monotonic() < deadline:
                time.sleep(0.1)
                # The icon's tip may pop up too; the menu is the tall one.
                fresh = [w for w in self.desktop.x_windows() if w not in before]
                tall = [w for w in fresh if self.desktop.x_geometry(w)[3] >= 6 * 14]
                menu = tall[0] if tall else None
            print("tray menu attempt", attempt + 1, "opened" if menu else "no menu", file=sys.stderr)
            if menu is not None:
                break
        if menu is None:
            return False
        left, top, width, height = self.desktop.x_geometry(menu)
        # Six items of equal height inside a 3-pixel frame.
        item = (height - 6) / 6.0
        self.desktop.click(left + width // 2, int(top + 3 + item * (index + 0.5)))
        return True
