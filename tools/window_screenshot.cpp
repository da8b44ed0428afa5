// SPDX-License-Identifier: MIT
// Saves a picture of the window after one press, as it stands on screen:
//   window_screenshot OUT.png           the window
//   window_screenshot OUT.png --menu    with the right-click menu of the result open
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <cstring>

#include "italian.h"
#include "show_active.h"
#include "window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool with_menu = argc == 3 && std::strcmp(argv[2], "--menu") == 0;
    if (argc != 2 && !with_menu) {
        std::fprintf(stderr, "usage: %s OUT.png [--menu]\n", argv[0]);
        return 2;
    }
    install_qt_italian_texts(app);
    Window window;
    if (!show_active(window)) {
        std::fprintf(stderr, "the window did not become active\n");
        return 1;
    }
    window.text_input()->setFocus();
    QTest::keyClicks(window.text_input(),
                     "https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/"
                     "view?usp=sharing");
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
