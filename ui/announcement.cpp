// SPDX-License-Identifier: MIT
#include "announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "shown_answer.h"

namespace {

constexpr auto announced_length = static_cast<qsizetype>(direct_link::announced_length);

QString beginning_of(const QString& text) {
    if (text.size() <= announced_length) {
        return text;
    }
    qsizetype end = announced_length;
    if (text.at(end - 1).isHighSurrogate()) {
        --end;  // never half a character
    }
    return text.first(end) + QChar(0x2026);  // …
}

}  // namespace

#if QT_CONFIG(accessibility)

// Qt hands each event to the update handler, where one is installed, instead of the platform's
// bridge to assistive tools.
QuietForAssistiveTools::QuietForAssistiveTools()
    : told_before_(QAccessible::installUpdateHandler([](QAccessibleEvent*) {})) {}

QuietForAssistiveTools::~QuietForAssistiveTools() {
    QAccessible::installUpdateHandler(told_before_);
}

#else

QuietForAssistiveTools::QuietForAssistiveTools() = default;
QuietForAssistiveTools::~QuietForAssistiveTools() = default;

#endif

QString announcement_of(const QString& text, const QString& note) {
    return note.isEmpty() ? beginning_of(text) : beginning_of(text) + u' ' + note;
}

#if QT_CONFIG(accessibility) && QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void announce(QWidget* source, const QString& text, const QString& note) {
    QAccessibleAnnouncementEvent event(source, announcement_of(text, note));
    QAccessible::updateAccessibility(&event);
}

#elif QT_CONFIG(accessibility)

// Before Qt 6.8 there is no announcement. A notification that appears is what screen readers
// read at once, wherever the focus is (GNOME's own notifications are met that way), so the
// window holds one, of no size: nobody sees it, and each announcement shows it anew.
namespace {

class Notice : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

QAccessibleInterface* notice_accessible(const QString& class_name, QObject* object) {
    if (class_name == QLatin1StringView(Notice::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<Notice*>(object), QAccessible::Notification);
    }
    return nullptr;
}

Notice* notice_of(QWidget* window) {
    if (auto* notice = window->findChild<Notice*>(QString(), Qt::FindDirectChildrenOnly)) {
        return notice;
    }
    static const bool installed = (QAccessible::installFactory(notice_accessible), true);
    Q_UNUSED(installed);
    auto* notice = new Notice(window);
    notice->setGeometry(0, 0, 0, 0);
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    return notice;
}

}  // namespace

void announce(QWidget* source, const QString& text, const QString& note) {
    Notice* notice = notice_of(source->window());
    notice->hide();
    notice->setAccessibleName(announcement_of(text, note));
    notice->show();
}

#include "announcement.moc"

#else

void announce(QWidget*, const QString&, const QString&) {}

#endif
