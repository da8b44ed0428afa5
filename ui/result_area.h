// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <optional>
#include <vector>

// A result's box. It draws an answer as link/shown_answer.h says (a direct link in printable ASCII
// alone, every other character of it as its mark "<U+…>"), and copies it, to the clipboard, to
// X11's PRIMARY selection and in a drag, as the conversion gave it: the characters that the
// selection covers, as plain text alone. (Qt's own copy would give the marks, and offers HTML,
// Markdown and an OpenDocument fragment beside the text, which a mail, a word processor or a
// Markdown editor would paste as a formatted paragraph.) Once the user has made its text another,
// the text is theirs, and is copied as it stands.
class ResultArea : public QPlainTextEdit {
public:
    explicit ResultArea(QWidget* parent = nullptr);

    // `shown` is what is drawn of the answer.
    void show_answer(const QString& shown);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Where a position of the area's text stands in `shown_`.
    qsizetype shown_index(int position) const;
    // The area's position for an index of `shown_`.
    int position_of(qsizetype index) const;
    // Whether the area's text is the answer as drawn, whatever was typed and taken back since.
    bool shows_as_drawn() const;
    // Puts `shown_` into the area, a block from each of `block_starts_`.
    void set_blocks();
    // The width that a line of marks may take, and where each line starts at that width: as many
    // pieces as fit, a mark being one piece, so that no line break ever parts one.
    int width_for_lines() const;
    std::vector<qsizetype> line_starts(int width) const;
    // The lines broken again for the area's width, the selection and the view kept.
    void wrap_between_marks();

    QString shown_;
    bool has_marks_ = false;
    // Where each block of the area starts in `shown_`: one block for a short answer, blocks of a
    // fixed length for a long one, a block for each line where marks are drawn.
    std::vector<qsizetype> block_starts_ = {0};
    int wrapped_width_ = -1;                // the width that the lines of marks were broken for
    mutable std::optional<bool> as_drawn_;  // known until the text changes
};
