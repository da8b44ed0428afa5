# SPDX-License-Identifier: MIT
"""The window's colours against the desktop's own pieces:
    follows_colour_scheme.py gnome|kde QT_VERSION PROGRAM...

The desktop's scheme is set as its settings panel sets it: on GNOME with gsettings (dconf), on
KDE in kdeglobals, with the change announced as Plasma announces it (kde_colour_scheme.py). Debian's xdg-desktop-portal,
with that desktop's back-end, tells it to the program. The test starts the real program, shows an
answer with its warning, and reads the window off the screen: wholly dark while the desktop
prefers dark and wholly light while it does not, through ten switches each way; and every text
in it (the heading, the entry, the button, the selected answer, the warning) at 4.5:1 at least
against what is behind it, in both. Qt's platform theme is the environment's QT_QPA_PLATFORMTHEME
if it names one, as Qt takes it; QT_QPA_PLATFORMTHEME_PLUGIN names the theme's plugin file, which
must be there. WITHOUT_QT_PLUGIN names a plugin file that the program must run without, as if it
were not installed (Qt takes a theme plugin before its own themes, whatever the environment
says): the program then runs from a copy beside a qt.conf that gives it Qt's plugins but that
one. The desktop's settings are kept in a folder of the test's own, never the user's. Run on a
private session bus and X server: dbus-run-session -- tests/run-in-xvfb ...
"""
import collections
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import kde_colour_scheme  # noqa: E402
from document_portal import unmount_documents  # noqa: E402
from interface_texts import TEXTS  # noqa: E402
from window_picture import BODY, lightness, pixels  # noqa: E402

TITLE = TEXTS["title"]
SWITCHES = 10
STEP_SECONDS = 120
READABLE = 4.5

# A link whose answer shows with the warning under it.
LINK = "https://drive.google.com/file/d/1aBcD eFgH/view?usp=sharing"

# Parts of the 900x600 window, as WIDTHxHEIGHT+X+Y: surfaces with no text on them, and texts on
# their backgrounds.
SURFACES = {
    "body": BODY,
    "entry": "450x10+420+60",
    "button": "300x10+20+102",
    "answer area": "800x100+40+200",
}
TEXT_PARTS = {
    "heading": "220x20+340+16",
    "entry's text": "360x16+12+57",
    "button's text": "220x16+340+99",
    "selected answer": "400x16+25+142",
    "warning": "860x30+20+339",
}

PORTAL = "org.freedesktop.portal.Desktop"
PORTAL_PATH = "/org/freedesktop/portal/desktop"
SETTINGS = "org.freedesktop.portal.Settings"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


class Gnome:
    def __init__(self, _qt_version):
        self.environment = {"XDG_CURRENT_DESKTOP": "GNOME"}

    @staticmethod
    def prefer(dark):
        subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "color-scheme",
                        "prefer-dark" if dark else "default"], check=True)


class Kde:
    def __init__(self, qt_version):
        # Plasma 6 came with Qt 6.6 and later; Debian 12's Plasma is 5.27, with Qt 6.4.
        plasma = "6" if qt_version >= (6, 6) else "5"
        self.environment = {"XDG_CURRENT_DESKTOP": "KDE", "KDE_FULL_SESSION": "true",
                            "KDE_SESSION_VERSION": plasma}

    @staticmethod
    def prefer(dark):
        kde_colour_scheme.prefer(dark)


def bus_call(bus, name, path, interface, method, arguments, reply_type):
    return bus.call_sync(name, path, interface, method, arguments, GLib.VariantType(reply_type),
                         Gio.DBusCallFlags.NONE, 10000, None).unpack()


def portal_scheme(bus):
    """The portal's color-scheme, unwrapped from Read's variants (ReadOne is newer than Debian
    12's portal)."""
    value = bus_call(bus, PORTAL, PORTAL_PATH, SETTINGS, "Read",
                     GLib.Variant("(ss)", ("org.freedesktop.appearance", "color-scheme")),
                     "(v)")[0]
    while isinstance(value, GLib.Variant):
        value = value.unpack()
    return value


def check_real_portal(bus, dark):
    """Waits until xdg-desktop-portal itself answers, and tells the scheme just set."""
    end = time.monotonic() + STEP_SECONDS
    seen = None
    while time.monotonic() < end:
        try:
            seen = portal_scheme(bus)
            if (seen == 1) == dark:
                break
        except GLib.Error as error:
            seen = error.message
        time.sleep(0.2)
    else:
        fail(f"the desktop portal did not tell the scheme set; it said {seen!r}")
    pid = bus_call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                   "GetConnectionUnixProcessID", GLib.Variant("(s)", (PORTAL,)), "(u)")[0]
    executable = os.path.basename(os.readlink(f"/proc/{pid}/exe"))
    if executable != "xdg-desktop-portal":
        fail(f"the desktop portal on the bus is {executable}, not xdg-desktop-portal")


def luminance(pixel):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(channel) for channel in pixel)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(one, other):
    lighter, darker = sorted((luminance(one), luminance(other)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def text_contrast(part):
    """A text's contrast: its background is the part's most common colour, its colour the one
    that stands out most from it (a glyph's stem, where anti-aliasing leaves the full colour)."""
    background = collections.Counter(part).most_common(1)[0][0]
    return max(contrast(pixel, background) for pixel in part), background


def wait_for_scheme(window, dark, step, bus):
    """Waits until every surface of the window is dark, or every one light; their lightness."""
    seen = None
    end = time.monotonic() + STEP_SECONDS
    while time.monotonic() < end:
        parts = {name: pixels(window, geometry) for name, geometry in SURFACES.items()}
        if all(parts.values()):
            seen = {name: round(lightness(part)) for name, part in parts.items()}
            if all((value < 128) == dark for value in seen.values()):
                print(f"{step}: {seen}")
                return
        time.sleep(0.1)
    fail(f"{step}: waited {STEP_SECONDS} s for a wholly {'dark' if dark else 'light'} window; "
         f"its lightness was {seen}, and the portal's color-scheme {portal_scheme(bus)}")


def check_readable(window, scheme):
    for name, geometry in TEXT_PARTS.items():
        ratio, background = text_contrast(pixels(window, geometry))
        print(f"{scheme}: {name} {ratio:.1f}:1 on {background}")
        if ratio < READABLE:
            fail(f"{scheme}: the {name} is at {ratio:.1f}:1 against its background, below "
                 f"{READABLE}:1")


def find_window():
    end = time.monotonic() + STEP_SECONDS
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    fail("the window did not appear")


def show_answer(window):
    """Types the link and presses the button with real keys: the answer shows selected."""
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    subprocess.run(["xdotool", "type", "--delay", "5", LINK], check=True)
    subprocess.run(["xdotool", "key", "Tab", "space"], check=True)


def main():
    qt_version = tuple(int(part) for part in sys.argv[2].split(".")[:2])
    desktop = {"gnome": Gnome, "kde": Kde}[sys.argv[1]](qt_version)
    command = sys.argv[3:]
    plugin = os.environ.get("QT_QPA_PLATFORMTHEME_PLUGIN")
    if plugin and not os.path.exists(plugin):
        fail(f"Qt's platform theme {os.environ['QT_QPA_PLATFORMTHEME']} is not installed "
             f"({plugin})")
    # Settings, the portal's store and caches in a home of the test's own.
    home = tempfile.mkdtemp(prefix="colour-scheme-")
    try:
        if os.environ.get("WITHOUT_QT_PLUGIN"):
            command = without_plugin(command, os.environ["WITHOUT_QT_PLUGIN"], home)
        run(desktop, command, home)
    finally:
        unmount_documents(os.path.join(home, "xdg_runtime_dir"))
        shutil.rmtree(home, ignore_errors=True)


def without_plugin(command, plugin, home):
    """The command, its program (the last word) a copy in HOME whose Qt finds every plugin of
    Qt's but PLUGIN, through a qt.conf beside it."""
    if not os.path.isfile(plugin):
        fail(f"there is no {plugin} to run without")
    plugins = os.path.dirname(os.path.dirname(plugin))
    tree = os.path.join(home, "qt-plugins")
    for kind in os.listdir(plugins):
        os.makedirs(os.path.join(tree, kind))
        for name in os.listdir(os.path.join(plugins, kind)):
            path = os.path.join(plugins, kind, name)
            if path != plugin:
                os.symlink(path, os.path.join(tree, kind, name))
    program = os.path.join(home, "program", os.path.basename(command[-1]))
    os.makedirs(os.path.dirname(program))
    shutil.copy2(command[-1], program)
    with open(os.path.join(os.path.dirname(program), "qt.conf"), "w", encoding="utf-8") as conf:
        conf.write(f"[Paths]\nPlugins = {tree}\n")
    return [*command[:-1], program]


def run(desktop, command, home):
    folders = ("XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
               "XDG_STATE_HOME")
    environment = dict(os.environ, **desktop.environment)
    for folder in folders:
        environment[folder] = os.path.join(home, folder.lower())
        os.makedirs(environment[folder], mode=0o700)
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    # The portal, its back-end and the settings store start on the bus's demand, with what the
    # bus hands them.
    activation = {key: environment[key] for key in ("DISPLAY", *folders, *desktop.environment)}
    bus_call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
             "UpdateActivationEnvironment", GLib.Variant("(a{ss})", (activation,)), "()")
    os.environ.update(environment)  # for gsettings and kwriteconfig5 too
    desktop.prefer(True)
    check_real_portal(bus, True)

    program = subprocess.Popen(command, env=environment)
    try:
        window = find_window()
        show_answer(window)
        wait_for_scheme(window, True, "dark at start", bus)
        check_readable(window, "dark")
        for switch in range(1, SWITCHES + 1):
            desktop.prefer(False)
            wait_for_scheme(window, False, f"light {switch}", bus)
            if switch == 1:
                check_readable(window, "light")
            desktop.prefer(True)
            wait_for_scheme(window, True, f"dark {switch}", bus)
        print("PASS")
    finally:
        program.terminate()
        program.wait()


main()
