// An object for assistive technology that is no QObject of its own and has no children: a
// board cell, a line of the chat history. Events for it go by its registered id.
#pragma once

#include <QAccessibleInterface>

class TAccessibleLeaf : public QAccessibleInterface {
  public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
};
