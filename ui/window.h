#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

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
    QGridLayout* grid;
    QLabel* welcome_label;
    QLineEdit* text_input;
    QPushButton* generate_gdrive_link;
    QPlainTextEdit* textwidget = nullptr;
};
