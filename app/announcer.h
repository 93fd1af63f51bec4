// Says a line once to a screen reader: a move, a game or link event, a received chat line.
// The lines go through notices in the main window's status bar (base/spoken_notice).
// While the program is not the active application nothing is said: the program asks for
// attention then instead.
#pragma once

#include <QObject>
#include <QString>

class QWidget;
class TSpokenNotices;

class TAnnouncer : public QObject {
    Q_OBJECT
  public:
    // The notices are made inside host, a status bar.
    explicit TAnnouncer(QWidget* host);

    void Announce(const QString& text);

    // The last line said, for the program's own tests.
    const QString& LastAnnouncement() const { return Last; }
    // The notice that carries the last line said, if any.
    QWidget* LastNotice() const;
    // The notices, for the dialogs that say their values.
    TSpokenNotices* Notices() const { return Spoken; }

  private:
    TSpokenNotices* Spoken;
    QString Last;
};
