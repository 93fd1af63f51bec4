// The notices: widgets that draw nothing, of role Notification for assistive technology.
#include "base/spoken_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>
#include <QWidget>

// A sighted operator reads the same line where it happened: the chat, the board, a panel.
class TSpokenNotice : public QWidget {
    Q_OBJECT
  public:
    explicit TSpokenNotice(QWidget* parent, int shownMs) : QWidget(parent) {
        setObjectName(QStringLiteral("Notice"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        hide();
        HideTimer.setSingleShot(true);
        HideTimer.setInterval(shownMs);
        connect(&HideTimer, &QTimer::timeout, this, &QWidget::hide);
    }
    // Shows the notice named by text, hidden again after a while.
    void Say(const QString& text) {
        hide();
        setAccessibleName(text);
        show();
        HideTimer.start();
    }

  private:
    QTimer HideTimer;
};

namespace {

QAccessibleInterface* NoticeFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("TSpokenNotice") || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

// Long enough for the screen reader to have read the notice; hidden then, so that a status
// bar command reads the panels alone.
constexpr int NoticeShownMs = 3000;

} // namespace

TSpokenNotices::TSpokenNotices(QWidget* host) : QObject(host) {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(NoticeFactory);
        installed = true;
    }
    for (TSpokenNotice*& notice : Notices)
        notice = new TSpokenNotice(host, NoticeShownMs);
}

void TSpokenNotices::Say(const QString& text) {
    if (text.isEmpty()) return;
    TSpokenNotice* notice = Notices[Next];
    Next = (Next + 1) % NoticeCount;
    notice->Say(text);
    Shown = notice;
}

#include "spoken_notice.moc"
