// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

// A result's box: a plain text area whose copies, to the clipboard and to X11's PRIMARY selection,
// are its plain text alone. Qt's own copy offers HTML, Markdown and an OpenDocument fragment beside
// it, which a mail, a word processor or a Markdown editor would paste as a formatted paragraph.
class ResultArea : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    QMimeData* createMimeDataFromSelection() const override;
};
