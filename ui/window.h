// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

QT_BEGIN_NAMESPACE
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
QT_END_NAMESPACE

class ResultArea;

// The program's only window: a heading, the entry for the sharing link, the button, and under it
// one result area for every press, the newest on top.
class Window : public QWidget {
    Q_OBJECT

public:
    explicit Window(QWidget* parent = nullptr);

    QLineEdit* text_input() const { return text_input_; }
    QPushButton* generate_gdrive_link() const { return generate_gdrive_link_; }
    // The newest result area, or null before the first press.
    QPlainTextEdit* textwidget() const;
    // Under the newest answer while its identifier holds what Drive's never do.
    QLabel* hidden_warning() const { return hidden_warning_; }

private slots:
    void gdrive();

private:
    ResultArea* add_result_area();
    void show_result(const QString& held, const QString& shown, bool is_link, bool warns);
    void cover(QPlainTextEdit* area);

    QGridLayout* grid_;
    QLabel* welcome_label_;
    QLineEdit* text_input_;
    QPushButton* generate_gdrive_link_;
    QVBoxLayout* result_cell_;
    QLabel* hidden_warning_;
    QWidget* covered_results_;  // never shown; holds every result but the newest
    ResultArea* textwidget_ = nullptr;
};
