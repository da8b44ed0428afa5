// SPDX-License-Identifier: MIT
// The window driven as a person drives it: real key and mouse events, checked against what is
// on screen.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <memory>

#include "announcement.h"
#include "direct_link.h"
#include "interface_texts.h"
#include "result_area.h"
#include "show_active.h"
#include "shown_answer.h"
#include "shown_text_cases.h"
#include "window.h"

namespace {

// The interface's texts, as the window shows them: from the catalogue.
QString catalogued(const char* text) {
    return QString::fromUtf8(text);
}

// Tests the window from outside: text goes into the entry by keys, paste or setText, a press of
// the button adds a result, and the checks read the newest result, the focus, the clipboard, the
// screen and the accessible tree. Every test starts with a fresh, active window whose entry has
// the focus. The clipboard and the style hints belong to the application and outlive a window, so
// tests that check the clipboard first put it in a known state. A result exists as soon as the
// press returns, which is why most checks on it need no waiting.
const QString sharing_link = QStringLiteral(
    "https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/view?usp=sharing");
const QString direct_link_text = QString::fromUtf8(direct_link::DLINK.data()) +
                                 QStringLiteral("1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123");

// UTF-8 as it stands, a byte order mark at the start included (QString::fromUtf8 drops one).
QString to_qstring(std::string_view text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArrayView(text.data(), qsizetype(text.size())));
}

// What a copy offers to other programs: the formats of the clipboard, or of X11's PRIMARY.
QStringList offered_formats(QClipboard::Mode mode = QClipboard::Clipboard) {
    const QMimeData* offered = QApplication::clipboard()->mimeData(mode);
    return offered == nullptr ? QStringList() : offered->formats();
}

}  // namespace

class window_test : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void starts_with_heading_entry_and_generate_gdrive_link();
    void lays_out_the_rows_with_their_spacing_data();
    void lays_out_the_rows_with_their_spacing();
    void typed_link_and_click_show_the_direct_link();
    void pasted_link_converts();
    void texts_for_every_outcome_data();
    void texts_for_every_outcome();
    void a_long_text_is_announced_by_its_beginning_data();
    void a_long_text_is_announced_by_its_beginning();
    void space_on_the_button_converts();
    void enter_in_the_entry_starts_nothing();
    void newest_result_covers_the_older_ones();
    void typing_in_a_result_is_not_carried_over();
    void tab_never_lands_in_a_covered_result();
    void focus_in_a_result_follows_it_when_covered();
    void long_pasted_input_reaches_the_conversion_whole();
    void works_from_the_keyboard_alone();
    void result_is_ready_to_copy();
    void typing_replaces_the_selected_result();
    void ctrl_q_closes_the_window();
    void cursor_is_steady_in_a_long_text();
    void every_widget_has_an_italian_accessible_name();
    void only_the_newest_result_is_offered_to_assistive_tools();
    void shows_the_program_icon();
    void each_class_is_drawn_in_ascii_and_copied_as_held_data();
    void each_class_is_drawn_in_ascii_and_copied_as_held();
    void a_selection_copies_what_it_covers_data();
    void a_selection_copies_what_it_covers();
    void a_mouse_selection_is_primary_as_held();
    void a_copy_follows_the_text_as_it_stands();
    void a_drag_carries_the_answer_and_marks_take_no_drop();
    void a_long_answer_of_marks_shows_scrolls_and_copies_whole();
    void a_long_answer_copies_across_its_blocks();
    void the_entry_keeps_what_the_field_rule_keeps_data();
    void the_entry_keeps_what_the_field_rule_keeps();

private:
    // The search covers all descendants, hidden ones too, so this counts the covered results along
    // with the newest.
    QList<QPlainTextEdit*> results() const { return window->findChildren<QPlainTextEdit*>(); }
    // The press is expected to leave the focus where it was; several tests check the entry's focus
    // right after it.
    void click_button() { QTest::mouseClick(window->generate_gdrive_link(), Qt::LeftButton); }
    void paste_into_entry(const QString& text);
    // Where a widget stands in the window's coordinates.
    QRect placed(const QWidget* widget) const {
        // QRect::bottom() is the last row inside the rectangle, so callers add 1 to reach the
        // first row below. A widget at top 60 with height 30 has bottom 89, and the next one, 20
        // px lower, starts at 89 + 1 + 20 = 110.
        return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    }

    // Owns the results through Qt's parent chain, so the raw pointers that tests keep to older
    // results stay valid until cleanup().
    std::unique_ptr<Window> window;
};

// Runs before each test and each data row; if a check here fails, Qt Test does not run the test
// itself. The window must be active first, because a widget has keyboard focus only in an active
// window.
void window_test::init() {
    window = std::make_unique<Window>();
    QVERIFY(show_active(*window));
    window->text_input()->setFocus();
    QTRY_VERIFY(window->text_input()->hasFocus());
}

// Runs after a failed test too, so no window or result reaches the next one.
void window_test::cleanup() {
    window.reset();
}

// Goes through the real clipboard and replaces what it held. Ctrl+V inserts at the cursor and does
// not clear the entry, so callers use it on an entry that is still empty.
void window_test::paste_into_entry(const QString& text) {
    QApplication::clipboard()->setText(text);
    window->text_input()->setFocus();
    QTest::keyClick(window->text_input(), Qt::Key_V, Qt::ControlModifier);
}

void window_test::starts_with_heading_entry_and_generate_gdrive_link() {
    QCOMPARE(window->windowTitle(), catalogued(interface_text::title));
    QCOMPARE(window->size(), QSize(900, 600));
    QList<QLabel*> labels = window->findChildren<QLabel*>();
    labels.removeIf([this](QLabel* label) { return !label->isVisibleTo(window.get()); });
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front()->text(), catalogued(interface_text::heading));
    QCOMPARE(window->generate_gdrive_link()->text(), catalogued(interface_text::title));
    QVERIFY(window->text_input()->text().isEmpty());
    QVERIFY(results().isEmpty());
    QVERIFY(window->textwidget() == nullptr);
    // Nothing under the button takes any room yet.
    QCOMPARE(window->layout()->minimumSize().height(),
             placed(window->generate_gdrive_link()).bottom() + 1 + 20);
}

void window_test::lays_out_the_rows_with_their_spacing_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("at start") << QSize(900, 600) << false;
    QTest::newRow("after a press") << QSize(900, 600) << true;
    QTest::newRow("wider") << QSize(1400, 600) << true;
    QTest::newRow("taller") << QSize(900, 1000) << true;
    QTest::newRow("narrower") << QSize(500, 600) << true;
}

// Row by row: the heading centred at its natural size with 20 px above and below; the entry and
// the button across the width less 10 px a side, the button with 20 px above and below; the
// results across the width less 20 px a side. Rows keep their height when the window grows.
void window_test::lays_out_the_rows_with_their_spacing() {
    QFETCH(QSize, size);
    QFETCH(bool, pressed);
    // Two presses leave a covered result behind the newest one, so the position checked below also
    // shows that results share one place and do not pile up down the window.
    if (pressed) {
        window->text_input()->setText(sharing_link);
        click_button();
        click_button();
    }
    window->resize(size);
    // The window system may apply a new size late, and every measure below depends on it.
    QTRY_COMPARE(window->size(), size);
    const int width = size.width();

    const QLabel* heading = window->findChild<QLabel*>();
    const QRect label = placed(heading);
    QCOMPARE(label.size(), heading->sizeHint());
    QCOMPARE(label.top(), 20);
    // One pixel of tolerance for integer halves: a label 300 px wide centred in 900 spans 300 to
    // 599, its centre comes out as 449, and 900 / 2 is 450.
    QVERIFY(qAbs(label.center().x() - width / 2) <= 1);

    const QRect entry = placed(window->text_input());
    QCOMPARE(entry.left(), 10);
    QCOMPARE(entry.width(), width - 20);
    QCOMPARE(entry.top(), label.bottom() + 1 + 20);
    QCOMPARE(entry.height(), window->text_input()->sizeHint().height());

    const QRect button = placed(window->generate_gdrive_link());
    QCOMPARE(button.left(), 10);
    QCOMPARE(button.width(), width - 20);
    QCOMPARE(button.top(), entry.bottom() + 1 + 20);
    QCOMPARE(button.height(), window->generate_gdrive_link()->sizeHint().height());

    if (pressed) {
        const QPlainTextEdit* result = window->textwidget();
        const QRect area = placed(result);
        QCOMPARE(area.left(), 20);
        QCOMPARE(area.width(), width - 40);
        QCOMPARE(area.top(), button.bottom() + 1 + 20);
        // In the "taller" row the window gains 400 px, and none of them may go to the result.
        QCOMPARE(area.height(), result->sizeHint().height());
    }
}

void window_test::typed_link_and_click_show_the_direct_link() {
    QTest::keyClicks(window->text_input(), sharing_link);
    click_button();
    QCOMPARE(results().size(), 1);
    QPlainTextEdit* result = window->textwidget();
    QVERIFY(result->isVisible());
    QCOMPARE(result->toPlainText(), direct_link_text);
    // A press only reads the entry: the link stays there, and so does the focus, ready for the
    // next one.
    QCOMPARE(window->text_input()->text(), sharing_link);
    QVERIFY(window->text_input()->hasFocus());
}

void window_test::pasted_link_converts() {
    // The spaces lie outside "/d/" and "/view", so none of them may show up in the result.
    paste_into_entry(QStringLiteral("  ") + sharing_link + QStringLiteral("  "));
    click_button();
    QCOMPARE(window->textwidget()->toPlainText(), direct_link_text);
}

void window_test::texts_for_every_outcome_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("held");  // what PRIMARY holds of a direct link
    QTest::addColumn<bool>("is_link");
    const QString not_a_link = to_qstring(direct_link::NOT_A_GDRIVE_LINK);
    const QString no_file_id = to_qstring(direct_link::NO_FILE_ID);
    const QString dlink = to_qstring(direct_link::DLINK);
    QTest::newRow("empty") << QString() << not_a_link << QString() << false;
    QTest::newRow("another host") << QStringLiteral("https://example.com/file/d/ABC/view")
                                  << not_a_link << QString() << false;
    QTest::newRow("no identifier") << QStringLiteral("https://drive.google.com/file/d/ABC/edit")
                                   << no_file_id << QString() << false;
    QTest::newRow("a sharing link") << sharing_link << direct_link_text << direct_link_text << true;
    QTest::newRow("markup, drawn as marks where it opens one")
        << QStringLiteral("drive.google.com/d/<b>x</b>&amp;/view")
        << dlink + QStringLiteral("<U+003C>b>x<U+003C>/b>&amp;")
        << dlink + QStringLiteral("<b>x</b>&amp;") << true;
    QTest::newRow("non-ASCII identifier") << QStringLiteral("drive.google.com/d/città✓/view")
                                          << dlink + QStringLiteral("citt<U+00E0><U+2713>")
                                          << dlink + QStringLiteral("città✓") << true;
}

// A direct link is selected, ready to copy, and becomes the PRIMARY selection; a message is only
// read, and what the user selected in another program stays theirs. The focus stays in the entry.
// (What a screen reader is told of each: tests/assistive_tree.py, and Orca in heard_window.py.)
void window_test::texts_for_every_outcome() {
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(QString, held);
    QFETCH(bool, is_link);
    QClipboard* clipboard = QApplication::clipboard();
    const QString elsewhere = QStringLiteral("scelto in un altro programma");
    clipboard->setText(elsewhere, QClipboard::Selection);
    paste_into_entry(input);
    click_button();
    QCOMPARE(window->textwidget()->toPlainText(), shown);
    QCOMPARE(window->textwidget()->textCursor().selectedText(), is_link ? shown : QString());
    QVERIFY(window->text_input()->hasFocus());
    if (clipboard->supportsSelection()) {
        QCoreApplication::processEvents();
        QCOMPARE(clipboard->text(QClipboard::Selection), is_link ? held : elsewhere);
    }
}

void window_test::a_long_text_is_announced_by_its_beginning_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("announced");
    // The longest text announced without a cut, counted in UTF-16 units.
    const QString a300(300, QLatin1Char('a'));
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("short") << direct_link_text << direct_link_text;
    QTest::newRow("300 characters") << a300 << a300;
    QTest::newRow("301 characters") << a300 + QLatin1Char('b') << a300 + ellipsis;
    // An emoji is two UTF-16 units: one that the cut would halve is left out whole.
    QTest::newRow("an emoji across the cut")
        << a300.chopped(1) + QStringLiteral("😀b") << a300.chopped(1) + ellipsis;
    // 298 letters and the two units of the emoji make exactly 300, so it stays and only the "b" is
    // cut. In the row above, 299 + 2 = 301: the limit falls inside the pair, and 299 letters
    // remain.
    QTest::newRow("an emoji before the cut") << a300.chopped(2) + QStringLiteral("😀b")
                                             << a300.chopped(2) + QStringLiteral("😀") + ellipsis;
}

void window_test::a_long_text_is_announced_by_its_beginning() {
    QFETCH(QString, text);
    QFETCH(QString, announced);
    // Calls the function directly; the window made by init() plays no part.
    QCOMPARE(announcement_of(text), announced);
}

void window_test::space_on_the_button_converts() {
    window->text_input()->setText(sharing_link);
    QTest::keyClick(window->text_input(), Qt::Key_Tab);
    QTRY_VERIFY(window->generate_gdrive_link()->hasFocus());
    // A button acts when Space is released, and keyClick sends both the press and the release.
    QTest::keyClick(window->generate_gdrive_link(), Qt::Key_Space);
    QCOMPARE(results().size(), 1);
    QCOMPARE(window->textwidget()->toPlainText(), direct_link_text);
    QVERIFY(window->generate_gdrive_link()->hasFocus());
}

void window_test::enter_in_the_entry_starts_nothing() {
    QTest::keyClicks(window->text_input(), sharing_link);
    // Return is the main key and Enter the one on the keypad; Qt reports them as different keys,
    // so both are tried.
    QTest::keyClick(window->text_input(), Qt::Key_Return);
    QTest::keyClick(window->text_input(), Qt::Key_Enter);
    QVERIFY(results().isEmpty());
}

// What a person sees at the results' place is the newest one; the older stay alive under it
// with their text, and the entry and the focus are as they were.
void window_test::newest_result_covers_the_older_ones() {
    // The two inputs differ so that each area can be told by its text.
    window->text_input()->setText(QStringLiteral("drive.google.com/d/first/view"));
    click_button();
    QPlainTextEdit* first = window->textwidget();
    window->text_input()->setText(QStringLiteral("drive.google.com/d/second/view"));
    click_button();
    QPlainTextEdit* second = window->textwidget();

    QCOMPARE(results().size(), 2);
    QVERIFY(first != second);
    QVERIFY(results().contains(first));  // still owned by the window
    QVERIFY(second->isVisible());
    QVERIFY(!first->isVisible());
    const QPoint centre = placed(second).center();
    // childAt gives the deepest widget at the point, which may be the viewport inside the text
    // area, so a descendant of the newest result counts as well.
    QWidget* on_top = window->childAt(centre);
    QVERIFY(on_top == second || second->isAncestorOf(on_top));

    // The pixels on screen there are the newest area's own: its text, where an older area's would
    // show. The frame around it is left out, the same for every area and drawn by the platform's
    // theme, which Wine 10 draws otherwise into a picture than onto the screen.
    QWidget* const text = second->viewport();
    // A lambda, so that each retry of the comparison takes a new grab: the screen can lag behind
    // the widget. Both pictures are converted to one format because QImage treats different
    // formats as unequal.
    const auto on_screen = [&] {
        const QRect area = placed(text);
        return window->screen()
            ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QTRY_COMPARE(on_screen(), text->grab().toImage().convertToFormat(QImage::Format_RGB32));

    QCOMPARE(first->toPlainText(), to_qstring(direct_link::DLINK) + QStringLiteral("first"));
    QCOMPARE(second->toPlainText(), to_qstring(direct_link::DLINK) + QStringLiteral("second"));
    QCOMPARE(window->text_input()->text(), QStringLiteral("drive.google.com/d/second/view"));
    QVERIFY(window->text_input()->hasFocus());
}

void window_test::typing_in_a_result_is_not_carried_over() {
    window->text_input()->setText(sharing_link);
    click_button();
    QPlainTextEdit* first = window->textwidget();
    QTest::mouseClick(first->viewport(), Qt::LeftButton);
    QTRY_VERIFY(first->hasFocus());
    // The click leaves the cursor wherever it landed; Ctrl+End takes it past the last character,
    // so that the note is appended and does not split the link.
    QTest::keyClick(first, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(first, QStringLiteral(" appunto"));
    QCOMPARE(first->toPlainText(), direct_link_text + QStringLiteral(" appunto"));

    // The new result comes from the entry, not from the edited area, and the older area keeps its
    // note.
    click_button();
    QCOMPARE(window->textwidget()->toPlainText(), direct_link_text);
    QCOMPARE(first->toPlainText(), direct_link_text + QStringLiteral(" appunto"));
}

void window_test::tab_never_lands_in_a_covered_result() {
    window->text_input()->setText(sharing_link);
    for (int press = 0; press < 3; ++press) {
        click_button();
    }
    QList<QWidget*> visited;
    // Seven steps go twice round the three stops and once more to the first, so a covered result
    // that took part in the tab order would shift the sequence. The clicks left the focus in the
    // entry, hence the button comes first.
    for (int step = 0; step < 7; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget());
    }
    const QList<QWidget*> cycle = {window->generate_gdrive_link(), window->textwidget(),
                                   window->text_input()};
    for (int step = 0; step < visited.size(); ++step) {
        QCOMPARE(visited[step], cycle[step % cycle.size()]);
    }
}

void window_test::focus_in_a_result_follows_it_when_covered() {
    window->text_input()->setText(sharing_link);
    click_button();
    QPlainTextEdit* first = window->textwidget();
    QTest::mouseClick(first->viewport(), Qt::LeftButton);
    QTRY_VERIFY(first->hasFocus());

    // The area holding the focus is the one being covered. Unless the focus moves on to the new
    // result, later keys would change text that nobody sees.
    click_button();
    QVERIFY(window->textwidget() != first);
    QTRY_VERIFY(window->textwidget()->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    QCOMPARE(first->toPlainText(), direct_link_text);
}

void window_test::long_pasted_input_reaches_the_conversion_whole() {
    const QString file_gdrive(100'000, QLatin1Char('x'));
    paste_into_entry(QStringLiteral("https://drive.google.com/file/d/") + file_gdrive +
                     QStringLiteral("/view"));
    QCOMPARE(window->text_input()->text().size(), 32 + file_gdrive.size() + 5);
    click_button();
    QPlainTextEdit* result = window->textwidget();
    // All of it selected, as PRIMARY holds it. (Past 65,536 characters the area shows it in
    // blocks: its own text has a line break between them.)
    if (QApplication::clipboard()->supportsSelection()) {
        QTRY_COMPARE(QApplication::clipboard()->text(QClipboard::Selection),
                     to_qstring(direct_link::DLINK) + file_gdrive);
    }
    QCOMPARE(result->toPlainText().remove(u'\n'), to_qstring(direct_link::DLINK) + file_gdrive);
    // Wrapped to the area's width, scrolled up and down, and shown from its start.
    QTRY_VERIFY(result->verticalScrollBar()->isVisible());
    QCOMPARE(result->verticalScrollBar()->value(), 0);
    QVERIFY(!result->horizontalScrollBar()->isVisible());
}

// Type, Tab to the button, Space, Tab to the result and copy.
void window_test::works_from_the_keyboard_alone() {
    QTest::keyClicks(window->text_input(), sharing_link);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->generate_gdrive_link());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->textwidget());
    QApplication::clipboard()->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::clipboard()->text(), direct_link_text);
    // Plain text alone, which pastes as the link itself, into a mail or a document too.
    QCOMPARE(offered_formats(), QStringList{QStringLiteral("text/plain")});
    if (QApplication::clipboard()->supportsSelection()) {
        // Selected again from the keyboard, it is the PRIMARY selection, as plain text alone.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::clipboard()->text(QClipboard::Selection), direct_link_text);
        QCOMPARE(offered_formats(QClipboard::Selection), QStringList{QStringLiteral("text/plain")});
    }
}

// The moment it appears, the whole result is selected, the focus is where it was, the
// result's own menu can copy it, and on X11 a middle click elsewhere pastes it.
void window_test::result_is_ready_to_copy() {
    QApplication::clipboard()->clear(QClipboard::Selection);
    window->text_input()->setText(sharing_link);
    click_button();
    QPlainTextEdit* result = window->textwidget();
    QCOMPARE(result->textCursor().selectedText(), direct_link_text);
    QVERIFY(window->text_input()->hasFocus());
    if (QApplication::clipboard()->supportsSelection()) {
        QTRY_COMPARE(QApplication::clipboard()->text(QClipboard::Selection), direct_link_text);
    }

    std::unique_ptr<QMenu> menu(result->createStandardContextMenu());
    QAction* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
    QVERIFY(copy != nullptr);
    QVERIFY(copy->isEnabled());
    QApplication::clipboard()->clear();
    copy->trigger();
    QTRY_COMPARE(QApplication::clipboard()->text(), direct_link_text);
    QCOMPARE(offered_formats(), QStringList{QStringLiteral("text/plain")});
}

void window_test::typing_replaces_the_selected_result() {
    window->text_input()->setText(sharing_link);
    click_button();
    // Two Tabs, past the button and into the result; arriving there must keep the selection, or
    // the typed text would be added to the link.
    QTest::keyClick(window->text_input(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->textwidget());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("appunto"));
    QCOMPARE(window->textwidget()->toPlainText(), QStringLiteral("appunto"));
}

// A blink repaints the entry, and a repaint lays out its whole text: in a long pasted text the
// cursor stays steady, and it blinks again once the text is short.
void window_test::cursor_is_steady_in_a_long_text() {
    // Read before the paste, as the value to come back to. It must be positive, or the zero
    // expected below would prove nothing.
    const int desktop_pace = QGuiApplication::styleHints()->cursorFlashTime();
    QVERIFY(desktop_pace > 0);
    paste_into_entry(QString(100'000, QLatin1Char('A')));
    QVERIFY(window->text_input()->hasFocus());
    // Zero is how Qt says that cursors do not blink. The hint holds for the whole application, not
    // just for this entry.
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    // Selects everything, so the first key typed replaces the 100,000 characters and the text is
    // short again.
    QTest::keyClick(window->text_input(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window->text_input(), sharing_link);
    QCOMPARE(window->text_input()->text(), sharing_link);
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), desktop_pace);
}

void window_test::ctrl_q_closes_the_window() {
    // With no key bound to Quit there is nothing to send, so the test is skipped, not failed.
    if (QKeySequence::keyBindings(QKeySequence::Quit).isEmpty()) {
        QSKIP("this platform has no Quit key (offscreen has none; X11 has Ctrl+Q)");
    }
    QTest::keySequence(window->text_input(), QKeySequence::Quit);
    QTRY_VERIFY(!window->isVisible());
}

void window_test::every_widget_has_an_italian_accessible_name() {
    window->text_input()->setText(sharing_link);
    click_button();
    click_button();
    struct expected_widget {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
    };
    const expected_widget widgets[] = {
        {window->findChild<QLabel*>(), QAccessible::StaticText,
         catalogued(interface_text::heading)},
        {window->text_input(), QAccessible::EditableText, catalogued(interface_text::heading)},
        {window->generate_gdrive_link(), QAccessible::Button, catalogued(interface_text::title)},
        {window->textwidget(), QAccessible::EditableText, catalogued(interface_text::result)},
    };
    for (const expected_widget& expected : widgets) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(expected.widget);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), expected.role);
        QCOMPARE(accessible->text(QAccessible::Name), expected.name);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(window.get())->text(QAccessible::Name),
             catalogued(interface_text::title));
}

// Walking the window's accessible tree, as a screen reader does, the only text fields in it are
// the entry and the newest result. (tests/assistive_tree.py meets it through AT-SPI.)
void window_test::only_the_newest_result_is_offered_to_assistive_tools() {
    window->text_input()->setText(sharing_link);
    for (int press = 0; press < 3; ++press) {
        click_button();
    }
    QList<QObject*> fields;
    // The queue holds the nodes still to visit: each is taken from the front and its children join
    // the back, until the whole tree is done.
    QList<QAccessibleInterface*> pending = {QAccessible::queryAccessibleInterface(window.get())};
    while (!pending.isEmpty()) {
        QAccessibleInterface* node = pending.takeFirst();
        if (node->role() == QAccessible::EditableText) {
            QVERIFY(!node->state().invisible);
            QVERIFY(node->state().focusable);
            fields.append(node->object());
        }
        for (int i = 0; i < node->childCount(); ++i) {
            pending.append(node->child(i));
        }
    }
    // Three presses leave four text widgets in the window, the entry and three results, but only
    // two may appear in the tree.
    QCOMPARE(fields.size(), 2);
    QVERIFY(fields.contains(window->text_input()));
    QVERIFY(fields.contains(window->textwidget()));
}

void window_test::shows_the_program_icon() {
    const QIcon icon = window->windowIcon();
    QVERIFY(!icon.isNull());
    // The icon must bring a 48 px picture of its own, not one scaled from another size.
    QVERIFY(icon.availableSizes().contains(QSize(48, 48)));
}

// Each class of identifier is drawn in printable ASCII, every other character as its mark, with
// the warning under it where Drive's identifiers never hold what it holds (heard_window.py hears
// the warning with it); every copy, by keyboard, menu or PRIMARY, is the answer as it is.
void window_test::each_class_is_drawn_in_ascii_and_copied_as_held_data() {
    QTest::addColumn<QString>("file_gdrive");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("warns");
    for (const auto& c : shown_text_table::shown_cases) {
        QTest::newRow(c.name) << to_qstring(c.file_gdrive) << to_qstring(c.shown) << c.warns;
    }
}

void window_test::each_class_is_drawn_in_ascii_and_copied_as_held() {
    QFETCH(QString, file_gdrive);
    QFETCH(QString, shown);
    QFETCH(bool, warns);
    const QString dlink = to_qstring(direct_link::DLINK);
    paste_into_entry(
        QStringLiteral("https://drive.google.com/file/d/%1/view?usp=sharing").arg(file_gdrive));
    click_button();

    QPlainTextEdit* result = window->textwidget();
    QCOMPARE(result->document()->toRawText(), dlink + shown);
    QCOMPARE(window->hidden_warning()->isVisible(), warns);
    if (warns) {
        QCOMPARE(window->hidden_warning()->text(), catalogued(interface_text::hidden_warning));
        QVERIFY(placed(window->hidden_warning()).top() > placed(result).bottom());
    }
    if (QApplication::clipboard()->supportsSelection()) {
        QTRY_COMPARE(QApplication::clipboard()->text(QClipboard::Selection), dlink + file_gdrive);
    }

    // By keyboard: past the button into the answer, all of it, Ctrl+C.
    QTest::keyClick(window->text_input(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), result);
    QApplication::clipboard()->clear();
    QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::clipboard()->text(), dlink + file_gdrive);
    QCOMPARE(offered_formats(), QStringList{QStringLiteral("text/plain")});

    // By the area's own menu.
    std::unique_ptr<QMenu> menu(result->createStandardContextMenu());
    QApplication::clipboard()->clear();
    menu->findChild<QAction*>(QStringLiteral("edit-copy"))->trigger();
    QTRY_COMPARE(QApplication::clipboard()->text(), dlink + file_gdrive);

    // Covered by an ordinary answer, the warning goes with it.
    window->text_input()->setText(sharing_link);
    click_button();
    QVERIFY(window->hidden_warning()->isHidden());
}

// A part of an answer, selected by keyboard: a character is copied whole when any of its mark is
// selected.
void window_test::a_selection_copies_what_it_covers_data() {
    QTest::addColumn<QString>("file_gdrive");
    QTest::addColumn<int>("begin");  // in what is drawn of the identifier
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("copied");
    for (const auto& c : shown_text_table::selection_cases) {
        QTest::newRow(c.name) << to_qstring(c.file_gdrive) << int(c.begin) << int(c.end)
                              << to_qstring(c.copied);
    }
}

void window_test::a_selection_copies_what_it_covers() {
    QFETCH(QString, file_gdrive);
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(QString, copied);
    const QString dlink = to_qstring(direct_link::DLINK);
    window->text_input()->setText(QStringLiteral("drive.google.com/d/%1/view").arg(file_gdrive));
    click_button();
    QPlainTextEdit* result = window->textwidget();
    result->setFocus();
    QTRY_VERIFY(result->hasFocus());
    QTest::keyClick(result, Qt::Key_Home, Qt::ControlModifier);
    for (qsizetype i = 0; i < dlink.size() + begin; ++i) {
        QTest::keyClick(result, Qt::Key_Right);
    }
    for (int i = begin; i < end; ++i) {
        QTest::keyClick(result, Qt::Key_Right, Qt::ShiftModifier);
    }
    QApplication::clipboard()->clear();
    QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::clipboard()->text(), copied);
    if (QApplication::clipboard()->supportsSelection()) {
        QTRY_COMPARE(QApplication::clipboard()->text(QClipboard::Selection), copied);
    }
}

// A part selected with the mouse, dragged from inside one mark into another, is PRIMARY as the
// characters it covers, each mark whole.
void window_test::a_mouse_selection_is_primary_as_held() {
    if (!QApplication::clipboard()->supportsSelection()) {
        QSKIP("this platform has no PRIMARY selection (X11 has)");
    }
    const QString dlink = to_qstring(direct_link::DLINK);
    window->text_input()->setText(QStringLiteral("drive.google.com/d/A\u202EBC\u0430D/view"));
    click_button();
    QPlainTextEdit* result = window->textwidget();
    // "A<U+202E>BC<U+0430>D": from the "2" of the first mark to the "4" of the second.
    const auto point_at = [&](int index) {
        QTextCursor at(result->document());
        at.setPosition(int(dlink.size()) + index);
        return result->cursorRect(at).center() + QPoint(1, 0);
    };
    // A click first, on the answer that comes up selected: a press in a selection starts a drag.
    QTest::mouseClick(result->viewport(), Qt::LeftButton, {}, point_at(20));
    QTRY_VERIFY(!result->textCursor().hasSelection());
    QApplication::clipboard()->clear(QClipboard::Selection);
    QTest::mousePress(result->viewport(), Qt::LeftButton, {}, point_at(4));
    QTest::mouseMove(result->viewport(), point_at(10));
    QTest::mouseMove(result->viewport(), point_at(16));
    QTest::mouseRelease(result->viewport(), Qt::LeftButton, {}, point_at(16));
    QTRY_COMPARE(QApplication::clipboard()->text(QClipboard::Selection),
                 QStringLiteral("\u202EBC\u0430"));
}

// The copy follows the area's text, not what was done to it: a letter typed and taken back leaves
// every copy exact; while the text is another, it is the user's, marks and all. Cut copies too.
void window_test::a_copy_follows_the_text_as_it_stands() {
    const QString dlink = to_qstring(direct_link::DLINK);
    window->text_input()->setText(QStringLiteral("drive.google.com/d/A\u202EB/view"));
    click_button();
    QPlainTextEdit* result = window->textwidget();
    const QString shown = result->toPlainText();
    result->setFocus();
    QTRY_VERIFY(result->hasFocus());
    const auto copy_all = [&] {
        QApplication::clipboard()->clear();
        QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
    };

    QTest::keyClick(result, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(result, QStringLiteral("x"));
    copy_all();
    QTRY_COMPARE(QApplication::clipboard()->text(), shown + u'x');

    QTest::keyClick(result, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(result, Qt::Key_Backspace);
    QCOMPARE(result->toPlainText(), shown);
    copy_all();
    QTRY_COMPARE(QApplication::clipboard()->text(), dlink + QStringLiteral("A\u202EB"));

    QTest::keyClick(result, Qt::Key_Z, Qt::ControlModifier);  // the x again, undone
    QTest::keyClick(result, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(result->toPlainText(), shown);
    QApplication::clipboard()->clear();
    QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(result, Qt::Key_X, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::clipboard()->text(), dlink + QStringLiteral("A\u202EB"));
    QVERIFY(result->toPlainText().isEmpty());
}

namespace {

// What a drop of `text` at the middle of an area's text does: whether the area takes it.
bool drop_into(QPlainTextEdit* area, const QString& text) {
    QMimeData dropped;
    dropped.setText(text);
    const QPoint at = area->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area->viewport(), &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area->viewport(), &drop);
    return drop.isAccepted();
}

// The area's own drag carries what it makes of the selection, as a copy does (Qt's text control
// asks the area for it).
class DraggedArea : public ResultArea {
public:
    using ResultArea::createMimeDataFromSelection;
};

}  // namespace

// A drag out of an answer carries it as it is; nothing is dropped or pasted among its marks, where
// it would be drawn as itself. An answer with no marks takes a drop as any text area does.
void window_test::a_drag_carries_the_answer_and_marks_take_no_drop() {
    const QString dlink = to_qstring(direct_link::DLINK);
    const QString held = dlink + QStringLiteral("A\u202EB");
    DraggedArea area;
    area.show_answer(to_qstring(direct_link::shown_answer(held.toStdString())));
    area.selectAll();
    const std::unique_ptr<QMimeData> dragged(area.createMimeDataFromSelection());
    QCOMPARE(dragged->text(), held);
    QCOMPARE(dragged->formats(), QStringList{QStringLiteral("text/plain")});

    window->text_input()->setText(QStringLiteral("drive.google.com/d/A\u202EB/view"));
    click_button();
    QPlainTextEdit* result = window->textwidget();
    const QString shown = result->toPlainText();
    QVERIFY(!drop_into(result, QStringLiteral("\u202E")));
    QApplication::clipboard()->setText(QStringLiteral("\u202E"));
    result->setFocus();
    QTRY_VERIFY(result->hasFocus());
    QTest::keyClick(result, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(result, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(result->toPlainText(), shown);

    window->text_input()->setText(sharing_link);
    click_button();
    QVERIFY(drop_into(window->textwidget(), QStringLiteral("x")));
    QVERIFY(window->textwidget()->toPlainText().contains(u'x'));
}

namespace {

// Whether a text holds every mark that it meets whole: no "<U+…>" cut at its start or end.
bool marks_whole(QStringView line) {
    const qsizetype open = line.lastIndexOf(u'<');
    const qsizetype first_close = line.indexOf(u'>');
    return (open < 0 || line.indexOf(u'>', open) > 0) &&
           (first_close < 0 || (line.indexOf(u'<') >= 0 && line.indexOf(u'<') < first_close));
}

}  // namespace

// An answer of hundreds of thousands of characters, marks among them, shows its start, scrolls to
// its end, and copies whole. Its lines are the area's own: each fits the area, and no mark is ever
// parted by the end of one, at the width it first has or after the window is made narrower.
void window_test::a_long_answer_of_marks_shows_scrolls_and_copies_whole() {
    const QString dlink = to_qstring(direct_link::DLINK);
    QString file_gdrive;
    for (int i = 0; i < 40'000; ++i) {
        file_gdrive += QStringLiteral("AB\u202E\U0001F600");  // 2 + 8 + 9 drawn characters
    }
    paste_into_entry(QStringLiteral("drive.google.com/d/%1/view").arg(file_gdrive));
    click_button();
    QPlainTextEdit* result = window->textwidget();
    QVERIFY(window->hidden_warning()->isVisible());
    QCOMPARE(result->cursorForPosition(QPoint(1, 1)).position(), 0);  // its start, in view
    QVERIFY(result->verticalScrollBar()->maximum() > 0);

    const auto lines_fit_and_keep_marks_whole = [&] {
        const QTextDocument* text = result->document();
        QVERIFY(text->blockCount() > 1000);
        for (QTextBlock line = text->begin(); line.isValid(); line = line.next()) {
            QVERIFY2(marks_whole(line.text()), qPrintable(line.text()));
        }
        // The lines in view, laid out as they are drawn: each one line, within the area.
        auto* layout = qobject_cast<QPlainTextDocumentLayout*>(text->documentLayout());
        for (QTextBlock line = result->cursorForPosition(QPoint(1, 1)).block();
             line.isValid() && line.blockNumber() < 20; line = line.next()) {
            layout->ensureBlockLayout(line);
            QCOMPARE(line.layout()->lineCount(), 1);
            QVERIFY(line.layout()->lineAt(0).naturalTextWidth() <= result->viewport()->width());
        }
        QVERIFY(!result->horizontalScrollBar()->isVisible());
    };
    lines_fit_and_keep_marks_whole();

    result->setFocus();
    QTRY_VERIFY(result->hasFocus());
    const auto copied = [&] {
        QApplication::clipboard()->clear();
        QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    };
    QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(copied(), dlink + file_gdrive);

    // From the first character of a line, and from the last two of one across its end: what
    // the rule makes of that part of what is drawn, a mark met in part taken whole.
    const QTextBlock line = result->document()->findBlockByNumber(500);
    const QString drawn = line.text() + line.next().text();
    const auto rule = [&](qsizetype begin, qsizetype end) {
        const std::string copied =
            direct_link::copied_part(drawn.toStdString(), std::size_t(begin), std::size_t(end));
        return QString::fromUtf8(copied.data(), qsizetype(copied.size()));
    };
    QTextCursor part(line);
    part.setPosition(line.position() + 1, QTextCursor::KeepAnchor);
    result->setTextCursor(part);
    QCOMPARE(copied(), rule(0, 1));
    const int end_of_line = line.position() + line.length() - 1;
    part.setPosition(end_of_line - 2);
    part.setPosition(end_of_line + 2, QTextCursor::KeepAnchor);  // past the break
    result->setTextCursor(part);
    QCOMPARE(copied(), rule(line.length() - 3, line.length()));

    // Narrower: broken again, all of it still selected after Ctrl+A.
    QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
    window->resize(500, 600);
    QTRY_COMPARE(window->width(), 500);
    lines_fit_and_keep_marks_whole();
    QCOMPARE(copied(), dlink + file_gdrive);

    QTest::keyClick(result, Qt::Key_End, Qt::ControlModifier);
    QTRY_VERIFY(result->verticalScrollBar()->value() > result->verticalScrollBar()->maximum() / 2);
    QVERIFY(result->viewport()->rect().contains(result->cursorRect()));
    QTest::keyClick(result, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(copied(), QStringLiteral("\U0001F600"));
}

// Past 65,536 characters an answer with no marks is shown in blocks of that length: a selection
// that starts at a block's first character copies from there.
void window_test::a_long_answer_copies_across_its_blocks() {
    const QString dlink = to_qstring(direct_link::DLINK);
    const qsizetype block = 65'536;
    QString file_gdrive;
    for (qsizetype i = 0; i < 3 * block; ++i) {
        file_gdrive += QChar(char16_t(u'a' + i % 26));
    }
    window->text_input()->setText(QStringLiteral("drive.google.com/d/%1/view").arg(file_gdrive));
    click_button();
    QPlainTextEdit* result = window->textwidget();
    QCOMPARE(result->document()->blockCount(), 4);
    const QString held = dlink + file_gdrive;
    // Where a character of the answer stands in the area: past the breaks before its block.
    const auto position = [&](qsizetype i) { return int(i + i / block); };
    QTextCursor part(result->document());
    for (const qsizetype start : {block - 2, block - 1, block, block + 1}) {
        part.setPosition(position(start));
        part.setPosition(position(start + 3), QTextCursor::KeepAnchor);
        result->setTextCursor(part);
        QApplication::clipboard()->clear();
        result->copy();
        QCOMPARE(QApplication::clipboard()->text(), held.sliced(start, 3));
    }
}

// A paste into the entry by Ctrl+V, as from another program, keeps what the page's field keeps.
void window_test::the_entry_keeps_what_the_field_rule_keeps_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    for (const auto& c : shown_text_table::field_cases) {
        QTest::newRow(c.name) << to_qstring(c.pasted) << to_qstring(c.kept);
    }
}

void window_test::the_entry_keeps_what_the_field_rule_keeps() {
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    window->text_input()->setText(QStringLiteral("<>"));
    window->text_input()->setCursorPosition(1);
    paste_into_entry(pasted);
    QCOMPARE(window->text_input()->text(), u'<' + kept + u'>');
    QCOMPARE(window->text_input()->cursorPosition(), 1 + kept.size());
}

// Supplies main(), which creates the application and runs the slots. The class is defined in a
// source file, so its moc output has to be included after it.
QTEST_MAIN(window_test)
#include "window_test.moc"
