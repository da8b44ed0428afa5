// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPalette>

class QApplication;

// The window is light or dark as the desktop is, whole, and every text in it is readable.
//
// Where the desktop's scheme comes from is decided once: Qt's own platform theme, when it knows
// one (KDE's, GTK's, Windows'); otherwise the desktop portal's color-scheme setting, which GNOME
// and KDE give on the session bus (Qt's GNOME theme, and every theme of Qt 6.4, knows no scheme).
// The colours are the theme's own when they are of that scheme; where they are not (Qt's GTK
// theme keeps GTK's light colours under a dark scheme, and Qt 6.4 reads KDE's colours once, at
// start), they are Qt's Fusion colours of the scheme. Either way a text that would be drawn
// below 4.5:1 against what is behind it is made to reach that.
//
// Every change of any source (the theme's scheme, the theme itself, the portal) leads to the
// same decision, taken afresh from all of them, once the events of the moment are handled: the
// order in which the sources hear of a change never matters.

enum class ColourScheme { unknown, light, dark };

// The desktop's scheme: the theme's when it knows one, the portal's otherwise.
ColourScheme desktop_colour_scheme(ColourScheme from_theme, ColourScheme from_portal);

// The portal's org.freedesktop.appearance color-scheme value: 1 prefers dark; 0 (no preference)
// and 2 (prefers light) are light, as GNOME and KDE draw them.
ColourScheme portal_colour_scheme(uint value);

// Whether a palette is dark: its window's colour darker than its text's.
bool is_dark(const QPalette& palette);

// Qt's Fusion colours, light or dark.
QPalette fusion_palette(ColourScheme scheme);

// The window's palette, given the theme's own and the desktop's scheme.
QPalette window_palette(const QPalette& theme, ColourScheme desktop);

// WCAG 2's contrast ratio of two opaque colours, from 1 to 21.
double contrast_ratio(const QColor& one, const QColor& other);

// The contrast that every text of the window reaches against what is behind it (WCAG's AA).
inline constexpr double readable_contrast = 4.5;

// The pairs of roles whose texts are read, for each group a window shows (active, inactive).
// Where one falls short, the text's colour is moved away from its background's; a selection's
// background is moved instead, so that a selection keeps its text's colour and its hue.
struct TextOnBackground {
    QPalette::ColorRole text;
    QPalette::ColorRole background;
    bool moves_background;
};
inline constexpr TextOnBackground read_texts[] = {
    {QPalette::WindowText, QPalette::Window, false},  // labels, the warning
    {QPalette::Text, QPalette::Base, false},          // the entry, the answer
    {QPalette::ButtonText, QPalette::Button, false},
    {QPalette::HighlightedText, QPalette::Highlight, true},  // the answer, shown selected
};
inline constexpr QPalette::ColorGroup read_groups[] = {QPalette::Active, QPalette::Inactive};

// The palette with every pair of read_texts at readable_contrast at least.
QPalette readable(QPalette palette);

// Starts following the desktop's colour scheme: sets the window's palette now, and again on
// every change.
void follow_desktop_colour_scheme(QApplication& app);
