// Lines said to a screen reader through notices: small widgets of role Notification that
// show for a moment, each named by its line. Qt 6.4 has no announcement event, and the change
// events of a name or a description carry the object, not the new words, so Orca cannot speak
// them; nor does it speak text inserted into the focused object without a key of its own as
// the cause. What Orca 43 does speak, at once and wherever the focus is, is an object of role
// Notification that becomes showing, read by its name; inside a status bar it says neither
// "notification" nor the bar's name. A few notices take turns, so that a line said right
// after another never renames a notice before the screen reader has read it.
#pragma once

#include <QObject>
#include <QString>

#include <array>

class QWidget;
class TSpokenNotice;

class TSpokenNotices : public QObject {
    Q_OBJECT
  public:
    // The notices are made inside host, best a status bar (a visible one: a notice in a hidden
    // window never shows).
    explicit TSpokenNotices(QWidget* host);

    void Say(const QString& text);
    // The notice that carries the last line said, if any.
    QWidget* LastNotice() const { return Shown; }

  private:
    static constexpr int NoticeCount = 8;
    std::array<TSpokenNotice*, NoticeCount> Notices{};
    int Next = 0;
    QWidget* Shown = nullptr;
};
