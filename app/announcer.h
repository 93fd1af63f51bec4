// Says a line once to a screen reader: a move, a game or link event, a received chat line.
// Qt 6.4 has no announcement event, and its name and description change events carry only
// the object, not the new words (seen on the accessibility bus). So the line goes to the
// object that has the focus, where a screen reader such as Orca reads what changes:
// - on the board, the cursor cell: the words are inserted into the cell's text (the event
//   carries them) and become its description;
// - on any other widget, the widget's accessible description, which the reader fetches on the
//   change event; the widget's own description comes back once the focus has left it.
// When no window of the program has the focus nothing is said: the program asks for
// attention then instead.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

class TAnnouncer : public QObject {
    Q_OBJECT
  public:
    explicit TAnnouncer(QObject* parent = nullptr);

    void Announce(const QString& text);

    // The last line said, for the program's own tests.
    const QString& LastAnnouncement() const { return Last; }

  private:
    void RestoreWidget();
    // A text the object last carried is not a change, so a repeat differs by a trailing space.
    QString Distinct(const void* target, const QString& text);

    QString Last;
    QHash<const void*, QString> Sent;
    QPointer<QWidget> Borrowed; // the widget whose description carries the last line
    QString BorrowedDescription;
};
