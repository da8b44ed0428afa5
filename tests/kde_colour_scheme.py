# SPDX-License-Identifier: MIT
"""KDE Plasma's colour scheme, set as Plasma's own tool sets it, for the tests and checks that
switch it: kde_colour_scheme.py dark|light (or prefer(dark) from Python).

Breeze Dark's or Breeze Light's name and colours go into kdeglobals (the window, view, button
and header colours, and the window manager's title bars), written by kwriteconfig5; then Plasma's
notices go on the session bus: the keys changed (kwriteconfig5 --notify sends it, but not Debian
12's), that the palette changed, and that KWin should read its settings again. Plasma's Qt theme
reads the colours again on them, in the program and in the KDE portal's back-end, which gives the
scheme from them; KWin redraws its title bars.
"""
import shutil
import subprocess
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

# Breeze's own colours of a window and its text, light and dark.
COLOURS = {False: ("239,240,241", "35,38,41"), True: ("32,35,38", "252,252,252")}
COLOUR_GROUPS = ("Colors:Window", "Colors:View", "Colors:Button", "Colors:Header")


def prefer(dark):
    writer = shutil.which("kwriteconfig5")
    if not writer:
        raise SystemExit("kwriteconfig5, which writes KDE's settings, is not installed "
                         "(libkf5config-bin)")
    background, foreground = COLOURS[dark]
    settings = {"General": {"ColorScheme": "BreezeDark" if dark else "BreezeLight"},
                "WM": {"activeBackground": background, "inactiveBackground": background,
                       "activeForeground": foreground, "inactiveForeground": foreground}}
    for group in COLOUR_GROUPS:
        settings[group] = {"BackgroundNormal": background, "ForegroundNormal": foreground}
    for group, keys in settings.items():
        for key, value in keys.items():
            subprocess.run([writer, "--file", "kdeglobals", "--group", group, "--key", key,
                            value], check=True)
    changed = {group: [key.encode() for key in keys] for group, keys in settings.items()}
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.emit_signal(None, "/kdeglobals", "org.kde.kconfig.notify", "ConfigChanged",
                    GLib.Variant("(a{saay})", (changed,)))
    palette_changed = 0
    bus.emit_signal(None, "/KGlobalSettings", "org.kde.KGlobalSettings", "notifyChange",
                    GLib.Variant("(ii)", (palette_changed, 0)))
    bus.emit_signal(None, "/KWin", "org.kde.KWin", "reloadConfig", None)
    bus.flush_sync(None)


if __name__ == "__main__":
    if sys.argv[1:] not in (["dark"], ["light"]):
        raise SystemExit(__doc__)
    prefer(sys.argv[1] == "dark")
