// SPDX-License-Identifier: MIT
// Saves a picture of the window after one press, as it stands on screen:
//   window_screenshot OUT.png                 the window, after a press on a sharing link
//   window_screenshot OUT.png --menu          with the right-click menu of the result open
//   window_screenshot OUT.png --link=TEXT     after a press on TEXT
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <string_view>

#include "italian.h"
#include "show_active.h"
#include "window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    bool with_menu = false;
    QString link = QStringLiteral(
        "https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/view?usp=sharing");
    bool understood = argc >= 2;
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--menu") {
            with_menu = true;
        } else if (option.starts_with("--link=")) {
            link = QString::fromUtf8(option.substr(7));
        } else {
            understood = false;
        }
    }
    if (!understood) {
        std::fprintf(stderr, "usage: %s OUT.png [--menu] [--link=TEXT]\n", argv[0]);
        return 2;
    }
    install_qt_italian_texts(app);
    Window window;
    if (!show_active(window)) {
        std::fprintf(stderr, "the window did not become active\n");
        return 1;
    }
    window.text_input()->setFocus();
    window.text_input()->insert(link);
    QTest::mouseClick(window.generate_gdrive_link(), Qt::LeftButton);
    if (with_menu) {
        QWidget* area = window.textwidget()->viewport();
        const QPoint at(120, 12);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
        QApplication::sendEvent(area, &event);
    }
    QTest::qWait(300);
    // The screen rather than the window alone, so that an open menu is in the picture too.
    const QRect frame = window.frameGeometry();
    const QPixmap shot =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
