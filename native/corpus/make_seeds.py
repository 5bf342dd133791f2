#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets: the real files the player and
its tests make, and the inputs that broke readers before. Run from anywhere;
a seed already there is rewritten, inputs kept from fuzzing runs stay.
"""
import os
import pathlib

here = pathlib.Path(__file__).resolve().parent
root = here.parent.parent


def cp936(text):
    return text.encode("cp936")


def write(target, name, data):
    folder = here / target
    folder.mkdir(exist_ok=True)
    (folder / name).write_bytes(data)


# List files: the written form and the lenient form, Chinese names whose
# second bytes are "|" and "\", half characters before CR LF, "/" and "|",
# and a 70,000-byte name.
two = b"a\r\nb|D:\\m\\a.mp3/D:\\m\\b.mp3"
write("list_file", "two_tracks", two)
write("list_file", "two_tracks_lenient", b"a\r\nb\r|D:\\m\\a.mp3/D:\\m\\b.mp3/")
write("list_file", "empty_playlist", b"|")
write("list_file", "empty_name_in_the_middle", b"a\r\n\r\nb|1/2/3")
write("list_file", "zero_byte", b"a\r\nb|1/2\x00\r\nc|3")
write("list_file", "trail_bytes_5c_7c", cp936("亅\r\n乗|D:\\乗\\亅.mp3/D:\\亅\\乗.mp3"))
write("list_file", "half_character_before_cr_lf", b"a\x81\r\nb\r\nc|D:\\a/D:\\b/D:\\c")
write("list_file", "half_character_before_slash", b"a\r\nb|D:\\a\x81/D:\\b")
write("list_file", "half_character_before_bar", b"a\r\nb\xd6|D:\\a/D:\\b")
write("list_file", "half_character_before_lone_cr", b"a\r\nb\xd6\r|D:\\a/D:\\b")
write("list_file", "name_of_70000_bytes", b"x" * 70000 + b".mp3\r\nb|D:\\" + b"x" * 70000 + b".mp3/D:\\b")

# Skins: every built-in skin file.
for skin in sorted((root / "resources" / "skins").glob("*.skn")):
    write("skin_file", skin.stem, skin.read_bytes())

# ICO directories: the tray icon, and entries pointing past the end. The
# first two bytes are the entry number.
icon = (root / "resources" / "tray.ico").read_bytes()
write("ico_directory", "tray_icon_entry_0", b"\x00\x00" + icon)
write("ico_directory", "tray_icon_entry_1", b"\x01\x00" + icon)
past = bytearray(icon[:22])
past[14:18] = (0xFFFFFFF0).to_bytes(4, "little")
past[18:22] = (0x20).to_bytes(4, "little")
write("ico_directory", "size_past_the_end", b"\x00\x00" + bytes(past))

# Settings content: section, key, value, a second section and key, each ended
# by a zero byte, then the plain content.
default = (b"[main]\r\nstart=y\r\nms=4\r\nvoice=80\r\nyc_xdx=n\r\nyc_qb=y\r\npf=1\r\n")
def setting(section, key, value, other_section, other_key, content):
    return b"\x00".join([section, key, value, other_section, other_key, content])
write("settings_content", "default_rewrite_ms", setting(b"main", b"ms", b"3", b"main", b"voice", default))
write("settings_content", "default_add_key", setting(b"main", b"new", b"1", b"main", b"pf", default))
write("settings_content", "missing_section", setting(b"main", b"ms", b"3", b"other", b"a", b"[other]\r\na=1\r\n"))
write("settings_content", "no_last_line_end", setting(b"main", b"ms", b"3", b"main", b"x", b"[main]\r\nx=1"))
write("settings_content", "mixed_line_ends", setting(b"MAIN", b"ms", b"2", b"main", b"voice", b"[main]\nms=1\rvoice=5\r\n"))
write("settings_content", "three_parts", setting(b"main", b"ms", b"5", b"main", b"ms", b"[main]\r\nms=1=2\r\nms=4\r\n"))
write("settings_content", "double_byte_value",
      setting(b"main", b"name", cp936("中文"), b"main", b"ms", b"[main]\r\n" + cp936("name=乗\r\n")))

# File-dialog answers: the first byte's lowest bit is the select mode.
write("file_dialog_answer", "single", b"\x00D:\\Music\\a.mp3\x00\x00")
write("file_dialog_answer", "folder_and_two_names", b"\x01D:\\Music\x00a.mp3\x00b.mp3\x00\x00\x00")
write("file_dialog_answer", "root_folder", b"\x01D:\\\x00a.mp3\x00\x00")
write("file_dialog_answer", "folder_ending_in_trail_5c", b"\x01D:\\\x81\x5c\x00a.mp3\x00\x00")
write("file_dialog_answer", "full_buffer_no_closing_pair", b"\x01D:\\M\x00a.mp3\x00bb")
write("file_dialog_answer", "filter", b"\x00" + cp936("Mp3音乐文件（*.mp3）|*.mp3|亅|"))

# Text rules: the first byte picks the separator (low two bits: \ | / ;)
# and the field size (the rest).
write("text_rules", "module_path_trail_5c", bytes([0 | (60 << 2)]) + cp936("C:\\音乐乗\\Sonavel乗.exe"))
write("text_rules", "bar_trail_7c", bytes([1 | (8 << 2)]) + cp936("亅|a|乗"))
write("text_rules", "half_characters", bytes([2 | (5 << 2)]) + b"a\x81/b\x81\r\n\xd6")
write("text_rules", "tip_text", bytes([0 | (63 << 2)]) + cp936("Sonavel\r\n未播放") * 8)
write("text_rules", "name_of_70000_bytes", bytes([0 | (63 << 2)]) + b"D:\\m\\" + b"x" * 70000 + b".mp3")
