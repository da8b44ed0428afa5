// SPDX-License-Identifier: MIT
#include "window.h"

#include <QAccessible>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyleHints>
#include <QValidator>

#include <limits>

#include "announcement.h"
#include "direct_link.h"
#include "field_text.h"
#include "interface_texts.h"
#include "result_area.h"
#include "shown_answer.h"

namespace {

// One of the interface's texts, as texts/catalogue.json has it.
QString from_catalogue(const char* text) {
    return QString::fromUtf8(text);
}

// Every repaint of the entry lays out its whole line, a blink of its cursor included: past this
// length the blinking alone would keep the window busy.
constexpr qsizetype long_text = 10'000;

// The cursor stays in view, steady, while the entry holds a long text, and blinks again, at the
// desktop's pace, once the text is short. (Qt sets the blinking for the whole program, which has
// this one window.)
void steady_cursor_for_long_text(const QString& text) {
    QGuiApplication::styleHints()->setCursorFlashTime(text.size() > long_text ? 0 : -1);
}

std::u16string_view utf16(QStringView text) {
    return {text.utf16(), std::size_t(text.size())};
}

// What the entry keeps of a text pasted or dropped into it: the rule that the page follows too.
// (A validator changes the text before it is shown, and Qt calls it on every change.)
class KeepsFieldText : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        if (!direct_link::field_keeps_whole(utf16(input))) {
            position =
                int(direct_link::field_text(utf16(QStringView(input).first(position))).size());
            const std::u16string kept = direct_link::field_text(utf16(input));
            input = QString::fromUtf16(kept.data(), qsizetype(kept.size()));
        }
        return Acceptable;
    }
};

// A layout that holds one widget with the given space around it, like a cell's padding.
QLayout* padded(QWidget* widget, int left, int top, int right, int bottom,
                Qt::Alignment alignment = {}) {
    auto* cell = new QVBoxLayout;
    cell->setContentsMargins(left, top, right, bottom);
    cell->setSpacing(0);
    cell->addWidget(widget, 0, alignment);
    return cell;
}

// Assistive tools learn of each new widget from an event and keep it in their own copy of the
// window's tree; nothing that Qt sends when a widget moves into a hidden holder takes it out of
// there. So tell them that the widget is gone, as Qt does when one is deleted, and drop Qt's
// accessible object for it, so that nothing sent later names the object they knew.
void withdraw_from_assistive_tools(QWidget* widget) {
#if QT_CONFIG(accessibility)
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent gone(widget, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
    QAccessible::deleteAccessibleInterface(
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
#else
    Q_UNUSED(widget);
#endif
}

QIcon program_icon() {
    QIcon icon;
    for (const int size : {48, 96}) {
        icon.addFile(QStringLiteral(":/icons/" LINKDIRETTO_APP_ID "-%1.png").arg(size));
    }
    return icon;
}

}  // namespace

Window::Window(QWidget* parent)
    : QWidget(parent),
      grid_(new QGridLayout(this)),
      welcome_label_(new QLabel(from_catalogue(interface_text::heading), this)),
      text_input_(new QLineEdit(this)),
      generate_gdrive_link_(new QPushButton(from_catalogue(interface_text::title), this)),
      result_cell_(new QVBoxLayout),
      hidden_warning_(new QLabel(from_catalogue(interface_text::hidden_warning), this)),
      covered_results_(new QWidget(this, Qt::Window)) {
    setWindowTitle(from_catalogue(interface_text::title));
    setWindowIcon(program_icon());
    resize(900, 600);

    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(0);
    grid_->setColumnStretch(0, 1);
    // Rows keep their natural height; what the window has to spare stays empty under the last.
    grid_->setRowStretch(4, 1);

    welcome_label_->setBuddy(text_input_);
    text_input_->setAccessibleName(welcome_label_->text());

    // A pasted text of any length reaches the conversion whole.
    text_input_->setMaxLength(std::numeric_limits<int>::max());
    text_input_->setValidator(new KeepsFieldText(text_input_));

    // A click leaves the keyboard focus where the user was typing; Tab still reaches the button.
    generate_gdrive_link_->setFocusPolicy(Qt::TabFocus);

    grid_->addLayout(padded(welcome_label_, 0, 20, 0, 20, Qt::AlignHCenter | Qt::AlignTop), 0, 0);
    grid_->addLayout(padded(text_input_, 10, 0, 10, 0), 1, 0);
    grid_->addLayout(padded(generate_gdrive_link_, 10, 20, 10, 20), 2, 0);
    result_cell_->setContentsMargins(20, 0, 20, 0);
    result_cell_->setSpacing(10);
    hidden_warning_->setWordWrap(true);
    hidden_warning_->hide();
    result_cell_->addWidget(hidden_warning_);
    grid_->addLayout(result_cell_, 3, 0);
    covered_results_->hide();

    connect(generate_gdrive_link_, &QPushButton::clicked, this, &Window::gdrive);
    connect(text_input_, &QLineEdit::textChanged, this, &steady_cursor_for_long_text);
    connect(new QShortcut(QKeySequence::Quit, this), &QShortcut::activated, this, &QWidget::close);
}

void Window::gdrive() {
    const QByteArray input = text_input_->text().toUtf8();
    const std::string direct_url =
        direct_link::make_direct_url(std::string_view(input.constData(), input.size()));

    ResultArea* const covered = textwidget_;
    textwidget_ = add_result_area();
    if (covered != nullptr) {
        cover(covered);
    }
    const auto as_qstring = [](const std::string& text) {
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    };
    show_result(as_qstring(direct_url), as_qstring(direct_link::shown_answer(direct_url)),
                direct_link::is_direct_link(direct_url), direct_link::warns_of(direct_url));
}

ResultArea* Window::add_result_area() {
    auto* area = new ResultArea(this);
    // A URL has no spaces to break at: wrapping anywhere keeps long results fast to lay out.
    area->setWordWrapMode(QTextOption::WrapAnywhere);
    area->setTabChangesFocus(true);
    area->setAccessibleName(from_catalogue(interface_text::result));
    result_cell_->insertWidget(0, area);  // over the warning
    area->show();
    return area;
}

// A long result is laid out once, at its final width: the area is placed first, and its scroll
// bar is there from the start, since one that turns up halfway narrows the text and has all of it
// laid out again. A short text that needs no scroll bar loses it at once.
// A direct link is shown selected, ready to copy, and it is the PRIMARY selection too (X11's, or
// Wayland's where the compositor has one), for a middle click elsewhere. A message is only read:
// what the user selected elsewhere stays theirs. Either is told to assistive tools as it appears,
// once, since the focus stays where it was. A link whose identifier holds what Drive's never do has
// the warning under it.
void Window::show_result(const QString& held, const QString& shown, bool is_link, bool warns) {
    hidden_warning_->setVisible(warns);
    grid_->activate();
    {
        // Told once, below: a screen reader would read the selection too.
        const QuietForAssistiveTools quiet;
        textwidget_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        textwidget_->show_answer(shown);
        textwidget_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        if (is_link) {
            textwidget_->selectAll();
        }
    }
    if (is_link) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection()) {
            clipboard->setText(held, QClipboard::Selection);
        }
    }
    announce(textwidget_, shown, warns ? hidden_warning_->text() : QString());
}

// Nobody can see a covered area again. It keeps its text, owned by the window, but moves out of
// the window's own children, so that painting, layout and keyboard focus never walk the pile of
// old results: a press costs the same after thousands of them. Assistive tools lose it too.
// Keyboard focus in it goes to the new area in its place.
void Window::cover(QPlainTextEdit* area) {
    if (area->hasFocus()) {
        textwidget_->setFocus();
    }
    area->setFocusPolicy(Qt::NoFocus);
    withdraw_from_assistive_tools(area);
    area->setParent(covered_results_);
}

QPlainTextEdit* Window::textwidget() const {
    return textwidget_;
}
