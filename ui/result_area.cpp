// SPDX-License-Identifier: MIT
#include "result_area.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "announcement.h"
#include "shown_answer.h"

namespace {

// Qt lays a block of text out whole, every glyph of it: a block of some tens of millions of
// characters it cannot lay out at all (it finds no room for the glyphs, and shows nothing), and a
// block of ten million takes seconds. A longer answer is shown in blocks of this length instead,
// each laid out only once it comes into view; each block's last line is as long as it comes out.
constexpr qsizetype block_length = 65'536;

std::vector<qsizetype> blocks_of_fixed_length(qsizetype size) {
    std::vector<qsizetype> starts;
    for (qsizetype start = 0; start < size || starts.empty(); start += block_length) {
        starts.push_back(start);
    }
    return starts;
}

}  // namespace

ResultArea::ResultArea(QWidget* parent) : QPlainTextEdit(parent) {
    connect(document(), &QTextDocument::contentsChanged, this, [this] { as_drawn_.reset(); });
}

void ResultArea::show_answer(const QString& shown) {
    shown_ = shown;
    // Everything drawn is printable ASCII, a "<" only ever opening a mark.
    has_marks_ = shown.contains(u'<');
    if (has_marks_) {
        // Qt would break a line anywhere, in a mark too: the lines are this area's own.
        setLineWrapMode(QPlainTextEdit::NoWrap);
        wrapped_width_ = width_for_lines();
        block_starts_ = line_starts(wrapped_width_);
    } else {
        block_starts_ = blocks_of_fixed_length(shown.size());
    }
    set_blocks();
}

void ResultArea::set_blocks() {
    QString blocks;
    blocks.reserve(shown_.size() + qsizetype(block_starts_.size()));
    for (std::size_t k = 0; k < block_starts_.size(); ++k) {
        const qsizetype end = k + 1 < block_starts_.size() ? block_starts_[k + 1] : shown_.size();
        if (k > 0) {
            blocks += u'\n';
        }
        blocks += QStringView(shown_).sliced(block_starts_[k], end - block_starts_[k]);
    }
    setPlainText(blocks);
    as_drawn_ = true;
}

int ResultArea::width_for_lines() const {
    // A character's width to spare: shaping can draw a line a little wider than its letters' sum.
    const QFontMetricsF metrics(font());
    return viewport()->width() - 2 * int(document()->documentMargin()) - cursorWidth() -
           int(metrics.maxWidth() + 1);
}

std::vector<qsizetype> ResultArea::line_starts(int width) const {
    const QFontMetricsF metrics(font());
    std::array<qreal, 128> advance{};
    for (char16_t c = 0x21; c <= 0x7E; ++c) {
        advance[c] = metrics.horizontalAdvance(QChar(c));
    }
    std::vector<qsizetype> starts = {0};
    qreal used = 0;
    for (qsizetype at = 0; at < shown_.size();) {
        // A mark is one piece; any other character is a piece of its own.
        const qsizetype end = shown_.at(at) == u'<' ? shown_.indexOf(u'>', at) + 1 : at + 1;
        qreal piece = 0;
        for (qsizetype i = at; i < end; ++i) {
            piece += advance[shown_.at(i).unicode() & 0x7F];
        }
        if (used + piece > width && at > starts.back()) {
            starts.push_back(at);
            used = 0;
        }
        used += piece;
        at = end;
    }
    return starts;
}

void ResultArea::wrap_between_marks() {
    const int width = width_for_lines();
    if (width == wrapped_width_ || !shows_as_drawn()) {
        return;  // as it is; the user's own text stays as they left it
    }
    const QTextCursor cursor = textCursor();
    const qsizetype anchor = shown_index(cursor.anchor());
    const qsizetype position = shown_index(cursor.position());
    const qsizetype first_in_view = shown_index(cursorForPosition(QPoint(0, 0)).position());

    wrapped_width_ = width;
    block_starts_ = line_starts(width);
    set_blocks();

    QTextCursor restored(document());
    restored.setPosition(position_of(anchor));
    restored.setPosition(position_of(position), QTextCursor::KeepAnchor);
    {
        const QuietForAssistiveTools quiet;  // the same selection, to whoever reads it
        setTextCursor(restored);
    }
    // One line a block: the scroll bar counts blocks.
    verticalScrollBar()->setValue(
        int(std::upper_bound(block_starts_.begin(), block_starts_.end(), first_in_view) -
            block_starts_.begin() - 1));
}

bool ResultArea::viewportEvent(QEvent* event) {
    const bool handled = QPlainTextEdit::viewportEvent(event);
    if (event->type() == QEvent::Resize && has_marks_) {
        wrap_between_marks();
    }
    return handled;
}

qsizetype ResultArea::shown_index(int position) const {
    // Block k starts at the area's position block_starts_[k] + k, after the k breaks before it.
    qsizetype k = 0;
    for (qsizetype step = qsizetype(block_starts_.size()); step > 0; step /= 2) {
        while (k + step < qsizetype(block_starts_.size()) &&
               block_starts_[std::size_t(k + step)] + k + step <= position) {
            k += step;
        }
    }
    const qsizetype block_end =
        k + 1 < qsizetype(block_starts_.size()) ? block_starts_[std::size_t(k + 1)] : shown_.size();
    return std::clamp(position - k, qsizetype(0), block_end);
}

int ResultArea::position_of(qsizetype index) const {
    const auto block = std::upper_bound(block_starts_.begin(), block_starts_.end(), index) -
                       block_starts_.begin() - 1;
    return int(index + block);
}

bool ResultArea::shows_as_drawn() const {
    if (!as_drawn_) {
        bool same = document()->blockCount() == int(block_starts_.size());
        for (QTextBlock block = document()->begin(); same && block.isValid();
             block = block.next()) {
            const auto k = std::size_t(block.blockNumber());
            const qsizetype end =
                k + 1 < block_starts_.size() ? block_starts_[k + 1] : shown_.size();
            same = block.text() ==
                   QStringView(shown_).sliced(block_starts_[k], end - block_starts_[k]);
        }
        as_drawn_ = same;
    }
    return *as_drawn_;
}

QMimeData* ResultArea::createMimeDataFromSelection() const {
    auto* plain = new QMimeData;
    if (shows_as_drawn()) {
        const QTextCursor selection = textCursor();
        const qsizetype begin = shown_index(selection.selectionStart());
        const qsizetype end = shown_index(selection.selectionEnd());
        // The selection, and enough on each side of it for any mark that it meets in part.
        const qsizetype from = std::max(begin - qsizetype(direct_link::longest_mark), qsizetype(0));
        const qsizetype to = std::min(end + qsizetype(direct_link::longest_mark), shown_.size());
        const QByteArray around = QStringView(shown_).sliced(from, to - from).toLatin1();
        const std::string copied = direct_link::copied_part(
            std::string_view(around.constData(), std::size_t(around.size())),
            std::size_t(begin - from), std::size_t(end - from));
        plain->setText(QString::fromUtf8(copied.data(), qsizetype(copied.size())));
        return plain;
    }
    // The user's own text: the plain text that Qt's own copy carries, and nothing else.
    const std::unique_ptr<QMimeData> offered(QPlainTextEdit::createMimeDataFromSelection());
    plain->setText(offered->text());
    return plain;
}

// A character dropped or pasted among marks would be drawn as itself: as nothing, or as another.
bool ResultArea::canInsertFromMimeData(const QMimeData* source) const {
    return !has_marks_ && QPlainTextEdit::canInsertFromMimeData(source);
}

// Qt asks the question above of a drop, but not of a paste.
void ResultArea::insertFromMimeData(const QMimeData* source) {
    if (canInsertFromMimeData(source)) {
        QPlainTextEdit::insertFromMimeData(source);
    }
}
