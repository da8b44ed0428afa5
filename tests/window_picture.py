# SPDX-License-Identifier: MIT
"""A window's colours as they are on the screen: the pixels of a part of it, read with
ImageMagick off the X server, and their lightness."""
import subprocess


def pixels(window, geometry):
    """The RGB pixels of the part GEOMETRY (WIDTHxHEIGHT+X+Y) of the X window WINDOW, or None
    while the window is not mapped."""
    shot = subprocess.run(["import", "-window", window, "png:-"], capture_output=True)
    if shot.returncode != 0:
        return None
    raw = subprocess.run(["convert", "png:-", "-crop", geometry, "+repage", "-depth", "8",
                          "rgb:-"], input=shot.stdout, check=True, capture_output=True).stdout
    return [tuple(raw[at:at + 3]) for at in range(0, len(raw), 3)]


def lightness(part):
    """The mean lightness of pixels, from 0 to 255."""
    return sum(0.299 * r + 0.587 * g + 0.114 * b for r, g, b in part) / len(part)


# The window's body, below everything in it (a window of 900x600).
BODY = "860x50+20+420"
