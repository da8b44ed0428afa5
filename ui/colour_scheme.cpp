// SPDX-License-Identifier: MIT
#include "colour_scheme.h"

#include <QApplication>
#include <QEvent>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#if LINKDIRETTO_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

ColourScheme desktop_colour_scheme(ColourScheme from_theme, ColourScheme from_portal) {
    return from_theme != ColourScheme::unknown ? from_theme : from_portal;
}

ColourScheme portal_colour_scheme(uint value) {
    return value == 1 ? ColourScheme::dark : ColourScheme::light;
}

bool is_dark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() <
           palette.color(QPalette::WindowText).lightnessF();
}

// The colours of qt_fusionPalette() in Qt's src/gui/kernel/qplatformtheme.cpp, which Qt gives
// where no theme gives its own: the light ones since Qt 5, the dark ones since Qt 6.5, for a
// theme that says dark. They are not Qt's public API, hence this copy.
QPalette fusion_palette(ColourScheme scheme) {
    const bool dark = scheme == ColourScheme::dark;
    const QColor window_text = dark ? QColor(240, 240, 240) : QColor(Qt::black);
    const QColor background = dark ? QColor(50, 50, 50) : QColor(239, 239, 239);
    const QColor mid = background.darker(130);
    const QColor base = dark ? background.darker(140) : QColor(Qt::white);
    const QColor shadow_of_dark = background.darker(150);
    const QColor highlight(48, 140, 198);
    const QColor disabled_text = dark ? QColor(130, 130, 130) : QColor(190, 190, 190);
    const QColor shadow = shadow_of_dark.darker(135);
    QColor placeholder = window_text;
    placeholder.setAlpha(128);

    QPalette palette(window_text, background, background.lighter(150), shadow_of_dark, mid,
                     window_text, base);
    palette.setBrush(QPalette::Midlight, mid.lighter(110));
    palette.setBrush(QPalette::Button, background);
    palette.setBrush(QPalette::Shadow, shadow);
    palette.setBrush(QPalette::HighlightedText, dark ? window_text : QColor(Qt::white));
    palette.setBrush(QPalette::PlaceholderText, placeholder);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palette.setBrush(QPalette::Disabled, role, disabled_text);
    }
    palette.setBrush(QPalette::Disabled, QPalette::Base, background);
    palette.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setBrush(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    const QColor disabled_highlight(145, 145, 145);
    palette.setBrush(QPalette::Highlight, highlight);
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, disabled_highlight);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    palette.setBrush(QPalette::Accent, highlight);
    palette.setBrush(QPalette::Disabled, QPalette::Accent, disabled_highlight);
#endif
    return palette;
}

namespace {

// WCAG 2's relative luminance.
double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The colour, its lightness moved away from the other colour's (hue and saturation kept) as
// little as it takes to reach readable_contrast against it.
QColor reaching_contrast(QColor moved, const QColor& other) {
    const bool darken = luminance(other) > luminance(moved);
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    float alpha = 0;
    moved.getHslF(&hue, &saturation, &lightness, &alpha);
    while (contrast_ratio(moved, other) < readable_contrast && lightness > 0 && lightness < 1) {
        lightness = std::clamp(lightness + (darken ? -0.005F : 0.005F), 0.0F, 1.0F);
        moved.setHslF(hue, saturation, lightness, alpha);
        moved = QColor(moved.red(), moved.green(), moved.blue(), moved.alpha());  // as drawn
    }
    return moved;
}

}  // namespace

double contrast_ratio(const QColor& one, const QColor& other) {
    const double lighter = std::max(luminance(one), luminance(other));
    const double darker = std::min(luminance(one), luminance(other));
    return (lighter + 0.05) / (darker + 0.05);
}

QPalette readable(QPalette palette) {
    for (const auto group : read_groups) {
        for (const auto& pair : read_texts) {
            const QColor text = palette.color(group, pair.text);
            const QColor background = palette.color(group, pair.background);
            if (contrast_ratio(text, background) >= readable_contrast) {
                continue;
            }
            if (pair.moves_background) {
                palette.setColor(group, pair.background, reaching_contrast(background, text));
            } else {
                palette.setColor(group, pair.text, reaching_contrast(text, background));
            }
        }
    }
    return palette;
}

QPalette window_palette(const QPalette& theme, ColourScheme desktop) {
    const bool of_the_scheme =
        desktop == ColourScheme::unknown || is_dark(theme) == (desktop == ColourScheme::dark);
    return readable(of_the_scheme ? theme : fusion_palette(desktop));
}

namespace {

// The palette with every colour of it set, so that a window given it gives all of them to its
// widgets, whatever palette the theme gives to the widgets' classes.
QPalette every_colour_set(const QPalette& palette) {
    QPalette set = palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colour_role = static_cast<QPalette::ColorRole>(role);
            if (colour_role != QPalette::NoRole) {
                set.setBrush(group, colour_role, palette.brush(group, colour_role));
            }
        }
    }
    return set;
}

class DesktopColours : public QObject {
    Q_OBJECT

public:
    explicit DesktopColours(QApplication& app) : QObject(&app) {}

    void start() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this,
                &DesktopColours::decide_soon);
#endif
        qApp->installEventFilter(this);
        listen_to_portal();
        decide();
        if (title_bar_keeps_first_colours()) {
            QApplication::setPalette(chosen_);  // the colours it draws the title bar in
        }
    }

protected:
    // A theme that changes tells each window; what it changed is read afresh. A window made
    // later (a menu, a tooltip) takes the chosen colours before it is first drawn.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ThemeChange && watched->isWindowType()) {
            decide_soon();
        } else if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) {
                widget->setPalette(chosen_);
            }
        }
        return false;
    }

private:
    static ColourScheme theme_scheme() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        switch (QGuiApplication::styleHints()->colorScheme()) {
            case Qt::ColorScheme::Dark:
                return ColourScheme::dark;
            case Qt::ColorScheme::Light:
                return ColourScheme::light;
            default:
                break;
        }
#endif
        return ColourScheme::unknown;
    }

    // Once, after the events of the moment: a change that several sources tell is decided on
    // when all of them have told it.
    void decide_soon() {
        if (!decision_due_) {
            decision_due_ = true;
            QTimer::singleShot(0, this, [this] {
                decision_due_ = false;
                decide();
            });
        }
    }

    // The theme's own colours stay the application's, where they can be read at any time; the
    // chosen ones are given to each window, and so to every widget in it, whatever palettes the
    // theme gives to classes of widgets.
    void decide() {
        if (decided_ && title_bar_keeps_first_colours() && a_window_framed_by_qt()) {
            return;
        }
        chosen_ = every_colour_set(window_palette(
            QApplication::palette(), desktop_colour_scheme(theme_scheme(), portal_scheme_)));
        for (QWidget* window : QApplication::topLevelWidgets()) {
            window->setPalette(chosen_);
        }
        decided_ = true;
    }

    // Before Qt 6.8, where the compositor leaves a Wayland window's title bar to the window
    // (GNOME's does), Qt draws it in the application's colours as they are when the window is
    // made, and never changes them: such a window keeps the scheme it started in, whole.
    static bool title_bar_keeps_first_colours() {
        return QT_VERSION < QT_VERSION_CHECK(6, 8, 0) &&
               QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
    }

    static bool a_window_framed_by_qt() {
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
            return window->isVisible() && window->windowHandle() &&
                   window->windowHandle()->frameMargins().top() > 0;
        });
    }

#if LINKDIRETTO_HAVE_DBUS
    // The portal is asked once and then listened to. A portal that is not running yet starts
    // when asked, in a quarter of a second or so (measured in a GNOME 43 session); the window
    // waits a second at most for its answer, and takes a later answer when it comes.
    void listen_to_portal() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            return;
        }
        bus.connect(portal_service, portal_path, settings_interface,
                    QStringLiteral("SettingChanged"), this, SLOT(setting_changed(QDBusMessage)));
        constexpr int most_ms = 1000;
        QDBusMessage reply =
            bus.call(read_setting(QStringLiteral("ReadOne")), QDBus::Block, most_ms);
        if (unknown_method(reply)) {  // the portal of Debian 12 has only Read
            reply = bus.call(read_setting(QStringLiteral("Read")), QDBus::Block, most_ms);
        }
        if (reply.type() == QDBusMessage::ReplyMessage) {
            take_reply(reply);
        } else if (reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.NoReply")) {
            read_later(QStringLiteral("ReadOne"));  // a portal still starting
        }
    }

    static bool unknown_method(const QDBusMessage& reply) {
        return reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
    }

    static QDBusMessage read_setting(const QString& method) {
        QDBusMessage read =
            QDBusMessage::createMethodCall(portal_service, portal_path, settings_interface, method);
        read << appearance << colour_scheme_key;
        return read;
    }

    void read_later(const QString& method) {
        auto* watcher = new QDBusPendingCallWatcher(
            QDBusConnection::sessionBus().asyncCall(read_setting(method)), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, method](QDBusPendingCallWatcher* answered) {
                    const QDBusMessage reply = answered->reply();
                    if (reply.type() == QDBusMessage::ReplyMessage) {
                        take_reply(reply);
                        decide_soon();
                    } else if (unknown_method(reply) && method != QStringLiteral("Read")) {
                        read_later(QStringLiteral("Read"));
                    }
                    answered->deleteLater();
                });
    }

    void take_reply(const QDBusMessage& reply) {
        if (!reply.arguments().isEmpty()) {
            take_value(reply.arguments().first());
        }
    }

    // ReadOne answers with the value in a variant; the older Read, in a variant in a variant.
    void take_value(QVariant value) {
        while (value.canConvert<QDBusVariant>()) {
            value = qvariant_cast<QDBusVariant>(value).variant();
        }
        bool is_number = false;
        const uint number = value.toUInt(&is_number);
        if (is_number) {
            portal_scheme_ = portal_colour_scheme(number);
        }
    }

private slots:
    // SettingChanged(namespace, key, value), read from the message itself: Qt 6.4 refuses to
    // connect the signal to a slot that takes its three arguments.
    void setting_changed(const QDBusMessage& signal) {
        const QList<QVariant> arguments = signal.arguments();
        if (arguments.size() == 3 && arguments[0].toString() == appearance &&
            arguments[1].toString() == colour_scheme_key) {
            take_value(arguments[2]);
            decide_soon();
        }
    }

private:
    static inline const QString portal_service = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString portal_path = QStringLiteral("/org/freedesktop/portal/desktop");
    static inline const QString settings_interface =
        QStringLiteral("org.freedesktop.portal.Settings");
    static inline const QString appearance = QStringLiteral("org.freedesktop.appearance");
    static inline const QString colour_scheme_key = QStringLiteral("color-scheme");
#else
    void listen_to_portal() {}
#endif

    ColourScheme portal_scheme_ = ColourScheme::unknown;
    QPalette chosen_;
    bool decided_ = false;
    bool decision_due_ = false;
};

}  // namespace

void follow_desktop_colour_scheme(QApplication& app) {
    (new DesktopColours(app))->start();
}

#include "colour_scheme.moc"
