// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// Tells assistive tools, a screen reader first, a text that has just appeared in `source`: read
// at once and whole, without moving the keyboard focus and without changing what is on screen.
void announce(QWidget* source, const QString& text);

// What announce() tells of a text: the text, or the beginning of a very long one, with an
// ellipsis.
QString announcement_of(const QString& text);
