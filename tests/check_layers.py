#!/usr/bin/env python3
"""Checks that every include points down the layers (or stays in its own).

From the floor up: runtime, state, services, features, program. A file's layer
is that of its folder unless the table below names the file itself: the
subsystem folders hold both a service and the feature over it.
"""
import pathlib
import re
import sys

LAYERS = ["runtime", "state", "services", "features", "program"]

FOLDERS = {
    "runtime": "runtime",
    "state": "state",
    "resources": "state",
    "skinlib": "services",
    "player": "features",
    "playlist": "features",
    "tray": "features",
    "settings": "features",
    "about": "features",
    "program": "program",
}

# Files of a subsystem folder that are services: self-contained units that
# the features call (the tray icon, the timed box, the settings store, the
# file dialog, the list-file format and the skins on disk).
SERVICES = {
    "tray/notify_icon", "tray/balloon", "tray/field_copy", "tray/ico_directory",
    "tray/timed_message",
    "settings/settings_store", "settings/settings_lines", "settings/settings_file",
    "settings/default_settings", "settings/default_settings_content",
    "settings/make_default_settings", "settings/skins",
    "playlist/file_dialog", "playlist/file_dialog_answer", "playlist/file_dialog_control",
    "playlist/list_file_format",
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(relative: str):
    stem = relative.rsplit(".", 1)[0]
    if stem in SERVICES:
        return "services"
    return FOLDERS.get(relative.split("/", 1)[0])


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent  # the source tree
    faults = []
    for path in sorted(root.glob("*/*.[ch]*")):
        relative = path.relative_to(root).as_posix()
        own = layer_of(relative)
        if own is None or path.suffix not in (".h", ".cpp"):
            continue
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            theirs = layer_of(included)
            if theirs is not None and LAYERS.index(theirs) > LAYERS.index(own):
                faults.append(f"{relative} ({own}) includes {included} ({theirs})")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) point up the layers")
        return 1
    print("every include points down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
