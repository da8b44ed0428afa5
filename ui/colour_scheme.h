// SPDX-License-Identifier: MIT
#pragma once

class QApplication;

// Gives the window the desktop's colour scheme where Qt's own theme does not tell it: on GNOME,
// Qt 6.8 draws a Wayland window's title bar dark when the desktop prefers dark (it asks the
// desktop portal), while its GNOME theme, which reads only the GTK theme's name, leaves the
// window's colours light. Where the portal prefers dark and Qt's theme does not say dark, the
// program takes Qt's own dark colours, and follows the portal as it changes. Before Qt 6.8 the
// title bar stays light too, and nothing is changed: the window is light, whole.
void follow_desktop_colour_scheme(QApplication& app);
