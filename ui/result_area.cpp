// SPDX-License-Identifier: MIT
#include "result_area.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

void ResultArea::show_answer(const QString& held, const QString& shown) {
    setPlainText(shown);
    document()->setModified(false);  // until the user edits it
    held_ = held;
    shown_ = shown;
}

QMimeData* ResultArea::createMimeDataFromSelection() const {
    auto* plain = new QMimeData;
    if (!document()->isModified()) {
        const QTextCursor selection = textCursor();
        plain->setText(
            held_part(held_, shown_, selection.selectionStart(), selection.selectionEnd()));
        return plain;
    }
    // Edited: the plain text that Qt's own copy carries, line breaks and all, and nothing else.
    const std::unique_ptr<QMimeData> offered(QPlainTextEdit::createMimeDataFromSelection());
    plain->setText(offered->text());
    return plain;
}

QString held_part(const QString& held, const QString& shown, qsizetype begin, qsizetype end) {
    if (held.size() == shown.size()) {
        return held.sliced(begin, end - begin);  // nothing written out
    }
    // Held and shown side by side: a character is shown as itself, or, where the two differ (a
    // hidden character is never "<"), as its mark. The characters whose place in `shown` meets
    // [begin, end) are one run of `held`.
    qsizetype held_begin = -1;
    qsizetype held_end = 0;
    qsizetype at_shown = 0;
    for (qsizetype at_held = 0; at_held < held.size() && at_shown < end;) {
        const bool pair = held.at(at_held).isHighSurrogate() && at_held + 1 < held.size() &&
                          held.at(at_held + 1).isLowSurrogate();
        const qsizetype held_size = pair ? 2 : 1;
        const qsizetype shown_size = held.at(at_held) == shown.at(at_shown)
                                         ? held_size
                                         : shown.indexOf(u'>', at_shown) + 1 - at_shown;
        if (at_shown + shown_size > begin) {
            if (held_begin < 0) {
                held_begin = at_held;
            }
            held_end = at_held + held_size;
        }
        at_held += held_size;
        at_shown += shown_size;
    }
    return held_begin < 0 ? QString() : held.sliced(held_begin, held_end - held_begin);
}
