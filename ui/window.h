// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// The program's only window: a heading, the entry for the sharing link, the button, and under it
// one result area for every press, the newest on top.
class Window : public QWidget {
    Q_OBJECT

public:
    explicit Window(QWidget* parent = nullptr);

    QLineEdit* entry() const { return text_input; }
    QPushButton* button() const { return generate_gdrive_link; }
    // The newest result area, or null before the first press.
    QPlainTextEdit* newest_result() const { return textwidget; }

public slots:
    void gdrive();

private:
    QPlainTextEdit* add_result_area();
    void show_result(const QString& text);
    void cover(QPlainTextEdit* area);

    QGridLayout* grid;
    QLabel* welcome_label;
    QLineEdit* text_input;
    QPushButton* generate_gdrive_link;
    QVBoxLayout* result_cell;
    QWidget* covered_results;  // hidden; holds every result but the newest
    QPlainTextEdit* textwidget = nullptr;
};
