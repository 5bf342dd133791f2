"""The player killed at random moments while it writes its settings, twenty
times: every time "playerset.ini" is whole, the old settings or the new ones,
and the next start works."""

import os
import time

import sonavel_e2e as e2e
from sonavel_e2e import wait_for

KILLS = 20


class KilledDuringSettingsWriteTest(e2e.PlayerTest):
    wine_prefix = "e2e-kill-settings"

    def test_settings_write_killed_leaves_the_old_or_the_new_settings_whole(self):
        player, main = self.start_until_main_window(help_answer=e2e.IDNO)
        chance = self.seeded_random()
        settings = self.path("playerset.ini")
        base = wait_for("the help answer stored", lambda: self.desktop.setting(settings, "start") == "n"
                        and self.desktop.settings(settings))
        ms = [line for line in base if line.startswith("ms=")]
        self.assertEqual(1, len(ms))
        # Every whole state: the file as it was, with the play mode it had or
        # one of the two the commands below store.
        whole = [[line if not line.startswith("ms=") else "ms=" + mode for line in base]
                 for mode in (ms[0][3:], "3", "5")]
        voice = int([line for line in base if line.startswith("voice=")][0][6:])

        outcomes = {}
        for kill in range(KILLS):
            pids = player.program_pids()
            # Back-to-back writes: 顺序播放 and 随机播放 in turn store "ms" each time.
            self.desktop.posts(main["hwnd"], e2e.WM_COMMAND, 400, e2e.CMD_SEQUENTIAL, e2e.CMD_RANDOM)
            time.sleep(chance.uniform(0, 1.0))
            self.assertTrue(player.running(), "the writes ended before the kill")
            player.kill(pids)
            # A store cut short leaves its staged file beside the whole one.
            staged = "staged" if self.staging() else "none staged"
            lines = self.desktop.settings(settings)
            self.assertIn(lines, whole, "kill %d left damaged settings" % kill)
            mode = [line for line in lines if line.startswith("ms=")][0]
            outcomes[(mode, staged)] = outcomes.get((mode, staged), 0) + 1
            player, main = self.start_until_main_window(help_answer=None)
            # The next start read them: no help question came, and the slider
            # stands where the stored volume puts it; the staged leftover is gone.
            self.assertEqual(voice, e2e.child(main, e2e.ID_VOLUME_SLIDER)["position"])
            self.assertEqual([], self.staging())
        print("after %d kills the settings held %s" % (KILLS, outcomes))
        self.desktop.command(main, e2e.CMD_TRAY_EXIT)
        self.assertEqual(0, player.wait_exit())

    def staging(self):
        return [n for n in os.listdir(self.folder) if n.startswith("playerset.ini.~") and n.endswith(".tmp")]


if __name__ == "__main__":
    e2e.main()
