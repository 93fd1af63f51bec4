// The chat history and its list of lines for assistive technology.
#include "app/chat_history.h"
#include "views/accessible_leaf.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Shows the chat in a text widget and keeps one spoken wording beside each block, so that a screen
// reader meets the history as a list of lines. AppendLine adds to both and drops the oldest
// wordings along with the oldest blocks, so one number serves as block number, index in Spoken and
// child index. The list makes a line's interface when it is first asked for. TellCursorLine
// reports the focus on the caret's line after the widget gains focus or the caret enters another
// line.
class TChatHistoryAccessible;

// One line of the history; it reads the history for its words, so it needs no update.
class TChatLineAccessible : public TAccessibleLeaf {
  public:
    TChatLineAccessible(TChatHistoryAccessible* list, int line) : List(list), Line(line) {}
    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

  private:
    TChatHistoryAccessible* List;
    int Line;
};

class TChatHistoryAccessible : public QAccessibleWidget {
  public:
    explicit TChatHistoryAccessible(TChatHistory* history)
        : QAccessibleWidget(history, QAccessible::List) {}
    ~TChatHistoryAccessible() override {
        // The lines are registered with QAccessible and hold a plain pointer to this list, so they
        // have to go with it.
        for (QAccessible::Id id : std::as_const(Ids))
            QAccessible::deleteAccessibleInterface(id);
    }
    TChatHistory* History() const { return static_cast<TChatHistory*>(widget()); }
    int childCount() const override { return int(History()->SpokenLines().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        auto* self = const_cast<TChatHistoryAccessible*>(this);
        // Each index is registered once and then found by its id, so repeated calls give the same
        // interface. It stands for a position, not for a fixed text: once the oldest line is
        // dropped, child 0 reads the next one.
        if (!self->Ids.contains(index))
            self->Ids.insert(index, QAccessible::registerAccessibleInterface(
                                        new TChatLineAccessible(self, index)));
        return QAccessible::accessibleInterface(Ids.value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = Ids.cbegin(); it != Ids.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        return History()->hasFocus() ? child(History()->CursorLine()) : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  private:
    QHash<int, QAccessible::Id> Ids;
};

bool TChatLineAccessible::isValid() const {
    // An index past the end, after the list became shorter, makes the line invalid rather than
    // reading outside SpokenLines.
    return List->isValid() && Line < List->childCount();
}
QWindow* TChatLineAccessible::window() const {
    return List->window();
}
QAccessibleInterface* TChatLineAccessible::parent() const {
    return List;
}
QString TChatLineAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) return {};
    return List->History()->SpokenLines().at(Line);
}
QRect TChatLineAccessible::rect() const {
    // A line gives the rectangle of the whole list, not its own place in it.
    return List->rect();
}
QAccessible::State TChatLineAccessible::state() const {
    QAccessible::State s;
    if (!isValid()) return s;
    const TChatHistory* history = List->History();
    s.focusable = true;
    s.readOnly = true;
    s.invisible = !history->isVisible();
    s.focused = history->hasFocus() && history->CursorLine() == Line;
    return s;
}

QAccessibleInterface* HistoryFactory(const QString& className, QObject* object) {
    // The name check is what makes the cast below valid; null leaves other classes to other
    // factories.
    if (className != QLatin1String("TChatHistory")) return nullptr;
    return new TChatHistoryAccessible(static_cast<TChatHistory*>(object));
}

} // namespace

TChatHistory::TChatHistory(QWidget* parent) : QPlainTextEdit(parent) {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(HistoryFactory);
        installed = true;
    }
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // Moves within the line last told stay silent; only a change of line is reported.
        if (hasFocus() && CursorLine() != ToldLine) TellCursorLine();
    });
}

void TChatHistory::AppendLine(const QString& visible, const QString& spoken,
                              const QTextCharFormat& format) {
    // The cursor of the document, not the view's: appending moves no caret of the reader.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // Every line after the first opens a block of its own, an empty first line included.
    if (HasLines) cursor.insertBlock();
    HasLines = true;
    // The text has to be a single line: a break in it would open another block and shift the block
    // numbers against Spoken.
    cursor.insertText(visible, format);
    Spoken.append(spoken);
    // The history keeps its newest lines: the oldest have left the document at its top.
    while (Spoken.size() > document()->blockCount())
        Spoken.removeFirst();
}

int TChatHistory::CursorLine() const {
    return textCursor().blockNumber();
}

void TChatHistory::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier still goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit escapePressed();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TChatHistory::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    // After the widget's own focus event, so that the line's is the last one.
    QPointer<TChatHistory> guard(this);
    // The call runs later from the event loop, when the widget may be gone or the focus elsewhere;
    // the lambda checks both.
    QMetaObject::invokeMethod(
        this,
        [guard] {
            if (guard && guard->hasFocus()) guard->TellCursorLine();
        },
        Qt::QueuedConnection);
}

void TChatHistory::TellCursorLine() {
    ToldLine = CursorLine();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
    // In an empty history the caret is in block 0 but there is no child 0, so nothing is reported.
    QAccessibleInterface* line = list ? list->child(ToldLine) : nullptr;
    if (line == nullptr) return;
    QAccessibleEvent focus(line, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}
