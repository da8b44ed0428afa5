// SPDX-License-Identifier: MIT
#include <QApplication>

#include "colour_scheme.h"
#include "italian.h"
#include "window.h"

// Installs Qt's Italian texts and the desktop's colours before making the window, since some title
// bars keep their first colours.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(LINKDIRETTO_APP_ID));
    install_qt_italian_texts(app);
    follow_desktop_colour_scheme(app);
    Window window;
    window.show();
    return app.exec();
}
