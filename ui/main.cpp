// SPDX-License-Identifier: MIT
#include <QApplication>

#include "italian.h"
#include "window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(LINKDIRETTO_APP_ID));
    // A missing catalogue is not fatal, so the result is ignored.
    install_qt_italian_texts(app);
    // Declared after app, so destroyed before it, as widgets must be.
    Window window;
    window.show();
    return app.exec();
}
