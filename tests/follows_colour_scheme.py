# SPDX-License-Identifier: MIT
"""The window against a desktop portal that prefers dark: follows_colour_scheme.py QT_VERSION PROGRAM...

Serves the portal's Settings on the session bus (org.freedesktop.appearance color-scheme, as
GNOME's portal gives it), starts the program on GNOME's terms and reads the colours of its window
off the screen: wholly dark while the portal prefers dark, wholly light once it prefers light,
dark again after. Before Qt 6.8, whose title bars stay light, the window stays wholly light.
Run it on a private session bus and X server: dbus-run-session -- tests/run-in-xvfb ...
"""
import os
import subprocess
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from interface_texts import TEXTS  # noqa: E402
from main_loop import pump  # noqa: E402

TITLE = TEXTS["title"]
PORTAL = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="ReadOne">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{sa{sv}}" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""
DARK, LIGHT = 1, 2
STEP_SECONDS = 240


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


class Portal:
    def __init__(self, preference):
        self.preference = preference
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        info = Gio.DBusNodeInfo.new_for_xml(PORTAL).interfaces[0]
        self.bus.register_object("/org/freedesktop/portal/desktop", info, self.called, None, None)
        Gio.bus_own_name_on_connection(
            self.bus, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE, None, None)

    def value(self):
        return GLib.Variant("u", self.preference)

    def called(self, _bus, _sender, _path, _interface, method, parameters, invocation):
        if method == "ReadAll":
            settings = {"org.freedesktop.appearance": {"color-scheme": self.value()}}
            invocation.return_value(GLib.Variant("(a{sa{sv}})", (settings,)))
            return
        namespace, key = parameters.unpack()
        if (namespace, key) != ("org.freedesktop.appearance", "color-scheme"):
            invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such setting")
        elif method == "Read":  # the older form: a variant in a variant
            invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", self.value()),)))
        else:
            invocation.return_value(GLib.Variant("(v)", (self.value(),)))

    def prefer(self, preference):
        self.preference = preference
        self.bus.emit_signal(
            None, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
            "SettingChanged",
            GLib.Variant("(ssv)", ("org.freedesktop.appearance", "color-scheme", self.value())))




def lightness(window, part):
    """The mean lightness, 0 to 255, of a part of the window: its body, or its entry."""
    geometry = {"body": "860x60+20+400", "entry": "600x10+30+60"}[part]
    shot = subprocess.run(["import", "-window", window, "png:-"], capture_output=True)
    if shot.returncode != 0:
        return None  # not mapped yet
    mean = subprocess.run(
        ["convert", "png:-", "-crop", geometry, "+repage", "-colorspace", "Gray", "-scale", "1x1!",
         "-format", "%[fx:int(255*r)]", "info:-"],
        input=shot.stdout, check=True, capture_output=True).stdout
    return int(mean)


def wait_for_scheme(window, dark, step):
    """Waits until the window's body and entry are both dark, or both light."""
    seen = None
    end = time.monotonic() + STEP_SECONDS
    while time.monotonic() < end:
        seen = {part: lightness(window, part) for part in ("body", "entry")}
        if all(value is not None and (value < 100) == dark for value in seen.values()):
            print(f"{step}: {seen}")
            return
        pump(0.1)
    fail(f"{step}: waited {STEP_SECONDS} s for a wholly {'dark' if dark else 'light'} window; "
         f"its lightness was {seen}")


def main():
    follows = tuple(int(part) for part in sys.argv[1].split(".")[:2]) >= (6, 8)
    command = sys.argv[2:]
    portal = Portal(DARK)
    environment = dict(os.environ, XDG_CURRENT_DESKTOP="GNOME")
    program = subprocess.Popen(command, env=environment)
    try:
        window = None
        end = time.monotonic() + STEP_SECONDS
        while window is None and time.monotonic() < end:
            pump(0.1)  # the portal answers while the program starts
            found = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                capture_output=True, text=True).stdout.split()
            window = found[0] if found else None
        if window is None:
            fail("the window did not appear")
        wait_for_scheme(window, follows, "the portal prefers dark")
        portal.prefer(LIGHT)
        wait_for_scheme(window, False, "then light")
        portal.prefer(DARK)
        wait_for_scheme(window, follows, "then dark again")
        print("PASS")
    finally:
        program.terminate()
        program.wait()


main()
