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
    explicit TSpokenNotice(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Notice"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        hide();
    }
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
    for (QWidget*& notice : Notices)
        notice = new TSpokenNotice(host);
}

void TSpokenNotices::Say(const QString& text) {
    if (text.isEmpty()) return;
    QWidget* notice = Notices[Next];
    Next = (Next + 1) % NoticeCount;
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
    Shown = notice;
    QTimer::singleShot(NoticeShownMs, notice, [notice] { notice->hide(); });
}

#include "spoken_notice.moc"
