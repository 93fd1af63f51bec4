// The announcer: the lines said, through the status bar's notices.
#include "app/announcer.h"
#include "base/spoken_notice.h"

#include <QGuiApplication>
#include <QWidget>

TAnnouncer::TAnnouncer(QWidget* host) : QObject(host), Spoken(new TSpokenNotices(host)) {}

QWidget* TAnnouncer::LastNotice() const {
    return Spoken->LastNotice();
}

void TAnnouncer::Announce(const QString& text) {
    Last = text;
    // The application stays active while the focus passes from a closing dialog to the main
    // window, where no window is active for a moment.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) return;
    Spoken->Say(text);
}
