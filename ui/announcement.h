// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// Tells assistive tools, a screen reader first, a text that has just appeared in `source`: read
// at once and whole, without moving the keyboard focus and without changing what is on screen;
// then `note`, when there is one, a short text about it.
void announce(QWidget* source, const QString& text, const QString& note = {});

// What announce() tells of a text: the text, or the beginning of a very long one, with an
// ellipsis; then the note, whole.
QString announcement_of(const QString& text, const QString& note = {});

// While one lives, nothing that the program's widgets do is told to assistive tools: for what
// they would tell again of a text that announce() tells, as a new answer's selection.
class QuietForAssistiveTools {
public:
    QuietForAssistiveTools();
    ~QuietForAssistiveTools();
    QuietForAssistiveTools(const QuietForAssistiveTools&) = delete;
    QuietForAssistiveTools& operator=(const QuietForAssistiveTools&) = delete;

private:
    void (*told_before_)(class QAccessibleEvent*) = nullptr;
};
