# SPDX-License-Identifier: MIT
"""GLib's main loop, turned for a while, as the tests that talk to D-Bus and AT-SPI need it."""
import time

from gi.repository import GLib


def pump(seconds):
    """Handles what comes in (D-Bus calls, AT-SPI events) for `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        context.iteration(False)
        time.sleep(0.005)
