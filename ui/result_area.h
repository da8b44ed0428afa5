// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <vector>

// A result's box. It shows an answer as it looks, with every hidden character written out where
// it stands, and copies it, to the clipboard and to X11's PRIMARY selection, as the conversion
// gave it: the characters of the selection, as plain text alone. (Qt's own copy turns a
// no-break space into a space and a line or paragraph separator into a line feed, and offers
// HTML, Markdown and an OpenDocument fragment beside the text, which a mail, a word processor or
// a Markdown editor would paste as a formatted paragraph.)
class ResultArea : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    // `shown` is `held` as it is shown: the same text, or, where it holds hidden characters,
    // each of them written out as a mark.
    void show_answer(const QString& held, const QString& shown);

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    // Where a position of the area's text stands in `shown_`.
    qsizetype shown_index(int position) const;

    // The answer as given, until the user edits it; from then on the area's text is its own.
    QString held_;
    QString shown_;
    // Where each block of a long answer starts in `shown_`; empty for an answer in one block.
    std::vector<qsizetype> block_starts_;
};

// The part of `held` that [begin, end) of `shown` shows, when `shown` is `held` with each hidden
// character written as a mark "<U+…>": a character whose mark is partly selected is taken whole.
QString held_part(const QString& held, const QString& shown, qsizetype begin, qsizetype end);
