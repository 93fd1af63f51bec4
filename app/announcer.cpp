// The announcer: a description change on the focused object.
#include "app/announcer.h"
#include "views/board_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QWidget>

TAnnouncer::TAnnouncer(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (!Borrowed || old != Borrowed) return;
        // After the focus event of the new widget, so the screen reader has moved on.
        QTimer::singleShot(0, this, [this] { RestoreWidget(); });
    });
}

QString TAnnouncer::Distinct(const void* target, const QString& text) {
    QString said = text;
    if (Sent.value(target) == said) said += QLatin1Char(' ');
    Sent.insert(target, said);
    return said;
}

void TAnnouncer::RestoreWidget() {
    if (!Borrowed || Borrowed->hasFocus()) return;
    QWidget* widget = Borrowed;
    Borrowed = nullptr;
    widget->setAccessibleDescription(BorrowedDescription);
    Sent.remove(widget);
}

void TAnnouncer::Announce(const QString& text) {
    Last = text;
    if (text.isEmpty()) return;
    QWidget* widget = QApplication::focusWidget();
    if (!widget) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface) return;
    // The board passes the focus on to its cursor cell.
    if (auto* cell = dynamic_cast<TBoardCellAccessible*>(iface->focusChild())) {
        cell->Announce(Distinct(cell, text));
        return;
    }
    if (Borrowed != widget) {
        RestoreWidget();
        Borrowed = widget;
        BorrowedDescription = widget->accessibleDescription();
    }
    widget->setAccessibleDescription(Distinct(widget, text));
}
