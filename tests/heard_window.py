# SPDX-License-Identifier: MIT
"""What a blind user hears of the window, through Orca: heard_window.py light|dark PROGRAM...

Run by tests/with-screen-reader, which gives the display, the buses and Orca's speech (SPOKEN).
Sets the desktop's colour scheme as GNOME does (the desktop portal tells the program), starts
the program (a command: an emulator may come before it), waits until its window is of that
scheme, and drives it as a person does, with real keys: a sharing link pasted, Tab to the
button, Space; then a long link, and the two messages. After each step it waits for what Orca must say, matched as a phrase (Orca adds
punctuation, role names and "selected" around it), and fails with what Orca said instead.
"""
import os
import random
import string
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from interface_texts import TEXTS  # noqa: E402
from window_picture import BODY, lightness, pixels  # noqa: E402

# How long one step waits for what Orca must say before it fails: it polls for the phrase, so a
# quick machine waits no longer than Orca takes; the cap is for a small machine under load.
STEP_SECONDS = 240
TITLE = TEXTS["title"]
HEADING = TEXTS["heading"]
# The warning under such an answer, heard whole after it.
WARNING = TEXTS["hidden_warning"]
DLINK = "https://drive.google.com/uc?export=view&id="
NOT_A_GDRIVE_LINK = TEXTS["not_a_link"]


def fail(message):
    print("FAIL:", message, flush=True)
    sys.exit(1)


def identifier(length):
    """A file identifier of this run's own, in the letters Drive uses (no runs of punctuation,
    which Orca reads by their count)."""
    letters = string.ascii_letters + string.digits
    return "".join(random.choice(letters) for _ in range(length))


def squeezed(text):
    """The words of a text, run together: Orca may cut a long utterance where it likes and put
    its own punctuation and spaces around what it reads; the letters and digits stay in order."""
    return "".join(character for character in text if character.isalnum())


def says(heard, phrase):
    """Whether `heard` holds `phrase`: a text, or the texts that must follow one another where the
    versions of Orca word it differently ("push button" in 43, "button" in 48)."""
    heard, start = squeezed(heard), 0
    for piece in (phrase,) if isinstance(phrase, str) else phrase:
        found = heard.find(squeezed(piece), start)
        if found < 0:
            return False
        start = found + len(squeezed(piece))
    return True


class Speech:
    """What Orca has said, from the file that with-screen-reader writes as Orca speaks."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        with open(self.path, encoding="utf-8", errors="replace") as spoken:
            return spoken.read().splitlines()

    def mark(self):
        return len(self.lines())

    def wait_for(self, phrase, since, step):
        end = time.monotonic() + STEP_SECONDS
        while time.monotonic() < end:
            heard = self.lines()[since:]
            if says(" ".join(heard), phrase):
                print(f"{step}: heard {heard}", flush=True)
                return
            time.sleep(0.05)
        fail(f"{step}: waited {STEP_SECONDS} s for Orca to say {phrase!r}; it said "
             f"{self.lines()[since:]}")


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


class Clipboard:
    """The X clipboard, held by xclip for as long as the text is to be pasted."""

    def __init__(self):
        self.owner = None

    def hold(self, text):
        self.release()
        self.owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"],
                                      stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        self.owner.stdin.write(text.encode())
        self.owner.stdin.close()
        end = time.monotonic() + STEP_SECONDS
        while self.read() != text:
            if time.monotonic() > end:
                fail(f"waited {STEP_SECONDS} s for xclip to take the clipboard")
            time.sleep(0.02)

    @staticmethod
    def read():
        shown = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                               capture_output=True, check=False)
        return shown.stdout.decode(errors="replace")

    def release(self):
        if self.owner is not None:
            self.owner.terminate()
            self.owner.wait()
            self.owner = None


def prefer(scheme):
    """The desktop's scheme, as GNOME's settings set it; the portal, which the session bus starts
    when the program asks it, reads it there."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "UpdateActivationEnvironment",
                  GLib.Variant("(a{ss})", ({"XDG_CURRENT_DESKTOP": "GNOME",
                                            "DISPLAY": os.environ["DISPLAY"]},)),
                  None, Gio.DBusCallFlags.NONE, 10000, None)
    subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "color-scheme",
                    "prefer-dark" if scheme == "dark" else "default"], check=True)


def wait_for_scheme(window, scheme):
    end = time.monotonic() + STEP_SECONDS
    seen = None
    while time.monotonic() < end:
        part = pixels(window, BODY)
        seen = part and lightness(part)
        if seen is not None and (seen < 128) == (scheme == "dark"):
            return
        time.sleep(0.1)
    fail(f"the window did not become {scheme}: its body's lightness was {seen}")


def main():
    scheme, command = sys.argv[1], sys.argv[2:]
    speech = Speech(os.environ["SPOKEN"])
    clipboard = Clipboard()
    log = tempfile.TemporaryFile()
    prefer(scheme)
    program = subprocess.Popen(command, stdout=log, stderr=log,
                               env=dict(os.environ, XDG_CURRENT_DESKTOP="GNOME"))
    try:
        since = speech.mark()
        window = subprocess.run(["xdotool", "search", "--sync", "--name", f"^{TITLE}$"],
                                check=True, capture_output=True, text=True).stdout.split()[0]
        xdotool("windowfocus", "--sync", window)
        wait_for_scheme(window, scheme)
        speech.wait_for(TITLE, since, "the window opens")
        speech.wait_for(f"{HEADING} text", since, "the window opens")

        def press(text, expected, step):
            """The entry's text replaced by a paste, then Tab and Space on the button."""
            clipboard.hold(text)
            xdotool("key", "ctrl+a", "ctrl+v")
            since = speech.mark()
            xdotool("key", "Tab")
            speech.wait_for((TITLE, "button"), since, f"{step}, Tab")
            pressed = speech.mark()
            xdotool("key", "space")
            speech.wait_for(expected, pressed, f"{step}, Space")
            # Back in the entry, as its name says, before the next paste.
            since = speech.mark()
            xdotool("key", "shift+Tab")
            speech.wait_for(f"{HEADING} text", since, f"{step}, Shift+Tab")
            # Orca speaks in the order it learns things: by the time it has named the entry, all
            # it says of the press is said, and the answer was heard once. (The entry's own
            # text is the sharing link, not the answer.)
            answer = expected if isinstance(expected, str) else expected[0]
            heard = squeezed(" ".join(speech.lines()[pressed:]))
            if heard.count(squeezed(answer)) != 1:
                fail(f"{step}: Orca said the answer {heard.count(squeezed(answer))} times: "
                     f"{speech.lines()[pressed:]}")

        typical = identifier(33)
        press(f"https://drive.google.com/file/d/{typical}/view?usp=sharing", DLINK + typical,
              "a sharing link")
        # Long enough to wrap in the result area: heard whole, not by its caret's line.
        long = identifier(240)
        press(f"https://drive.google.com/file/d/{long}/view?usp=drive_link", DLINK + long,
              "a long sharing link")
        # A right-to-left override makes it look like another link: the warning is heard with it.
        before, after = identifier(16), identifier(16)
        press(f"https://drive.google.com/file/d/{before}\u202e{after}/view",
              (DLINK + before, after, WARNING),
              "a link with a hidden character")
        press(f"https://drive.google.com/drive/folders/{identifier(33)}", TEXTS["error"],
              "a folder's link")
        press(f"https://example.com/file/d/{identifier(33)}/view", NOT_A_GDRIVE_LINK,
              "a link elsewhere")
        print("PASS")
    finally:
        clipboard.release()
        program.terminate()
        program.wait()
        if program.returncode not in (0, -15):
            log.seek(0)
            sys.stdout.write(log.read().decode(errors="replace"))


main()
