// SPDX-License-Identifier: MIT
#include "result_area.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

// Qt lays a block of text out whole, every glyph of it: a block of some tens of millions of
// characters it cannot lay out at all (it finds no room for the glyphs, and shows nothing), and a
// block of ten million takes seconds. A longer answer is shown in blocks of this length instead,
// each laid out only once it comes into view; each block's last line is as long as it comes out.
constexpr qsizetype block_length = 65'536;

}  // namespace

void ResultArea::show_answer(const QString& held, const QString& shown) {
    held_ = held;
    shown_ = shown;
    block_starts_.clear();
    if (shown.size() <= block_length) {
        setPlainText(shown);
    } else {
        QString blocks;
        blocks.reserve(shown.size() + shown.size() / block_length + 1);
        for (qsizetype start = 0; start < shown.size();) {
            qsizetype end = std::min(start + block_length, shown.size());
            if (shown.at(end - 1).isHighSurrogate() && end < shown.size()) {
                --end;  // never half a character in a block
            }
            if (start > 0) {
                blocks += u'\n';
            }
            block_starts_.push_back(start);
            blocks += QStringView(shown).sliced(start, end - start);
            start = end;
        }
        setPlainText(blocks);
    }
    document()->setModified(false);  // until the user edits it
}

qsizetype ResultArea::shown_index(int position) const {
    if (block_starts_.empty()) {
        return position;
    }
    // Block k starts at document position block_starts_[k] + k, after the k breaks before it.
    qsizetype k = 0;
    for (qsizetype step = qsizetype(block_starts_.size()); step > 0; step /= 2) {
        while (k + step < qsizetype(block_starts_.size()) &&
               block_starts_[std::size_t(k + step)] + k + step <= position) {
            k += step;
        }
    }
    const qsizetype block_end =
        k + 1 < qsizetype(block_starts_.size()) ? block_starts_[std::size_t(k + 1)] : shown_.size();
    return std::min(position - k, block_end);
}

QMimeData* ResultArea::createMimeDataFromSelection() const {
    auto* plain = new QMimeData;
    if (!document()->isModified()) {
        const QTextCursor selection = textCursor();
        plain->setText(held_part(held_, shown_, shown_index(selection.selectionStart()),
                                 shown_index(selection.selectionEnd())));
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
