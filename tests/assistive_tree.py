# SPDX-License-Identifier: MIT
"""The program as a screen reader meets it, through AT-SPI: assistive_tree.py PRESSES PROGRAM...

Starts the program (a command: an emulator may come before it) with accessibility on, puts a
sharing link in its entry and presses its button PRESSES times through AT-SPI, and checks what a
screen reader then knows of the window: the tree it walks, the copy of it that it keeps from the
events it hears (an object announced is kept until an event says it is gone), and what it was
told to read out at each press, with the focus left where it was: an announcement (Qt 6.8 and
later) or a notification that appears.
Run it on a private session bus and X server: dbus-run-session -- tests/run-in-xvfb ...
"""
import os
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from interface_texts import TEXTS  # noqa: E402
from main_loop import pump  # noqa: E402

TEXT_ROLES = (Atspi.Role.TEXT, Atspi.Role.ENTRY)
HEADING = TEXTS["heading"]
SHARING_LINK = "https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/view?usp=sharing"
DIRECT_LINK = "https://drive.google.com/uc?export=view&id=1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)




def find_application(name):
    for _ in range(200):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(i)
            if application is not None and application.get_name() == name:
                return application
        pump(0.05)
    fail(f"no application called {name} on the accessibility bus")


def walk(node):
    found = [node]
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            found += walk(child)
    return found


class KeptCopy:
    """The children that a caching client keeps for each parent, from children-changed events.

    libatspi hands out one Python object for each object of the application's, so the objects
    themselves serve as keys."""

    def __init__(self):
        self.children = {}
        self.roles = {}
        self.told = []
        self.listener = Atspi.EventListener.new(self.heard)
        # What a screen reader listens to; Qt sends only the kinds that someone listens to.
        for kind in ("object:children-changed", "object:state-changed", "object:announcement",
                     "focus:"):
            self.listener.register(kind)

    def heard(self, event):
        if event.type == "object:announcement":
            self.told.append(str(event.any_data))
            return
        if event.type == "object:state-changed:showing" and event.detail1 == 1:
            try:
                if event.source.get_role() == Atspi.Role.NOTIFICATION:
                    self.told.append(event.source.get_name())
            except GLib.Error:
                pass
            return
        child = event.any_data
        if not isinstance(child, Atspi.Accessible):
            return
        kept = self.children.setdefault(event.source, set())
        if event.type.endswith(":add"):
            kept.add(child)
            try:
                self.roles[child] = child.get_role()
            except GLib.Error:
                pass
        elif event.type.endswith(":remove"):
            kept.discard(child)

    def text_children(self, parent):
        return [c for c in self.children.get(parent, ()) if self.roles.get(c) in TEXT_ROLES]


def main():
    presses, command = int(sys.argv[1]), sys.argv[2:]
    kept = KeptCopy()
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    process = subprocess.Popen(command, env=environment)
    try:
        application = find_application(os.path.basename(command[-1]))
        pump(3.0)  # the program learns that someone listens
        window = application.get_child_at_index(0)
        buttons = [n for n in walk(window) if n.get_role() == Atspi.Role.PUSH_BUTTON]
        if len(buttons) != 1:
            fail(f"{len(buttons)} buttons in the window")
        entries = [n for n in walk(window) if n.get_role() in TEXT_ROLES]
        if len(entries) != 1 or entries[0].get_name() != HEADING:
            fail(f"the window starts with the text objects {[n.get_name() for n in entries]}")
        if not Atspi.EditableText.set_text_contents(entries[0], SHARING_LINK):
            fail("the entry refused its text")
        for _ in range(presses):
            buttons[0].do_action(0)
            pump(0.25)  # a press through AT-SPI is an animated click
        pump(1.0)

        nodes = walk(window)
        texts = [n for n in nodes if n.get_role() in TEXT_ROLES]
        names = sorted(n.get_name() for n in texts)
        print(f"after {presses} presses: {len(nodes)} objects in the window's tree, "
              f"text objects {names}; the kept copy holds "
              f"{len(kept.text_children(window))} text object(s) announced under the window")
        if names != [TEXTS["heading"], TEXTS["result"]]:
            fail(f"the tree holds the text objects {names}")
        for text in texts:
            if not text.get_state_set().contains(Atspi.StateType.FOCUSABLE):
                fail(f"{text.get_name()} is not focusable")
        if len(kept.text_children(window)) > 1:
            fail(f"a screen reader keeps {len(kept.text_children(window))} results in the window")
        print(f"told {len(kept.told)} times: {sorted(set(kept.told))}")
        if kept.told != [DIRECT_LINK] * presses:
            fail(f"{presses} presses told {kept.told}")
        print("PASS")
    finally:
        process.terminate()
        process.wait()


main()
