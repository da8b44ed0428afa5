// SPDX-License-Identifier: MIT
// Qt's own texts in the window, the fields' right-click menus, are Italian whatever the system's
// language; run under LANG=C and under another language.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <clocale>
#include <memory>

#include "italian.h"
#include "show_active.h"
#include "window.h"

namespace {

// What a menu item reads, without its accelerator mark and its shortcut.
QString plain_item_text(const QAction* action) {
    QString text = action->text().section(QLatin1Char('\t'), 0, 0);
    text.remove(QLatin1Char('&'));
    return text;
}

// Opens `target`'s context menu as a right click would, reads its items and closes it.
QStringList context_menu_items(QWidget* target) {
    const QPoint inside = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, target->mapToGlobal(inside));
    QApplication::sendEvent(target, &event);
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; })) {
        return {};
    }
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            items.append(plain_item_text(action));
        }
    }
    menu->close();
    const bool closed =
        QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; });
    return closed ? items : QStringList();
}

const QStringList italian_edit_menu = {QStringLiteral("Annulla"),        QStringLiteral("Rifai"),
                                       QStringLiteral("Taglia"),         QStringLiteral("Copia"),
                                       QStringLiteral("Incolla"),        QStringLiteral("Elimina"),
                                       QStringLiteral("Seleziona tutto")};

}  // namespace

class italian_test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void without_the_catalogue_the_program_still_works();
    void context_menus_are_italian_data();
    void context_menus_are_italian();

private:
    std::unique_ptr<Window> window;
};

// The run is in the language that its environment asks for, for glibc and for Qt alike: when that
// locale is missing, glibc falls back to C without a word, and the run would prove nothing.
void italian_test::initTestCase() {
    const QByteArray asked = qgetenv("LC_ALL");
    QVERIFY2(!asked.isEmpty(), "run with LC_ALL set to the language to try");
#if defined(__GLIBC__)
    // LC_MESSAGES: Qt 6.8 turns a plain C's LC_CTYPE into C.UTF-8.
    QCOMPARE(QByteArray(std::setlocale(LC_MESSAGES, nullptr)), asked);
    QCOMPARE(QLocale::system().name(), QString::fromLatin1(asked).section(QLatin1Char('.'), 0, 0));
#else
    // Windows has the user's language alone, which Wine takes from LC_ALL ("C" stays C).
    const QString language =
        QString::fromLatin1(asked).section(QLatin1Char('.'), 0, 0).section(QLatin1Char('_'), 0, 0);
    QCOMPARE(QLocale::languageToCode(QLocale::system().language()), language);
#endif
}

void italian_test::init() {
    window = std::make_unique<Window>();
    QVERIFY(show_active(*window));
    window->text_input()->setText(QStringLiteral("https://drive.google.com/file/d/ABC/view"));
    window->text_input()->selectAll();
    QTest::mouseClick(window->generate_gdrive_link(), Qt::LeftButton);
}

// Each function starts in Qt's English, whichever ran before it.
void italian_test::cleanup() {
    window.reset();
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void italian_test::without_the_catalogue_the_program_still_works() {
    QVERIFY(!install_qt_italian_texts(*qApp, QStringLiteral("/nonexistent/translations")));
    QCOMPARE(context_menu_items(window->text_input()).value(0), QStringLiteral("Undo"));
    QVERIFY(window->textwidget()->toPlainText().endsWith(QStringLiteral("id=ABC")));
}

void italian_test::context_menus_are_italian_data() {
    QTest::addColumn<bool>("in_the_result");
    QTest::newRow("entry") << false;
    QTest::newRow("result") << true;
}

void italian_test::context_menus_are_italian() {
    QFETCH(bool, in_the_result);
    QVERIFY2(install_qt_italian_texts(*qApp),
             "Qt's Italian catalogue (package qt6-translations-l10n) is missing");

    QWidget* target = in_the_result ? window->textwidget()->viewport()
                                    : static_cast<QWidget*>(window->text_input());
    QCOMPARE(context_menu_items(target), italian_edit_menu);
}

QTEST_MAIN(italian_test)
#include "italian_test.moc"
