// Saves a picture of the window after one press, as it stands on screen: window_screenshot OUT.png
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>

#include "window.h"

// Types a link into the entry, presses the button and grabs the window from the screen. Failures
// print a message and return 2 for bad usage, 1 otherwise.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // QApplication removes the options it recognises from argc, so the count is tested after it is
    // built.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    Window window;
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "the window did not become active\n");
        return 1;
    }
    window.entry()->setFocus();
    QTest::keyClicks(window.entry(),
                     "https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/"
                     "view?usp=sharing");
    QTest::mouseClick(window.button(), Qt::LeftButton);
    // Lets pending events paint the result before the grab.
    QTest::qWait(200);
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    if (!shot.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
