// The chat history: the lines of the chat as the operator sees them, and to assistive
// technology a list of those lines, each read with its sender ("N0BBB says: hello"), where
// the visible line shows the sender by its colour alone. Ctrl+H brings the focus here (Tab
// passes it by) and the arrow keys read it line by line; Escape goes back to the chat line.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

class QTextCharFormat;

class TChatHistory : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TChatHistory(QWidget* parent = nullptr);

    // A line at the end: shown as visible, read as spoken.
    void AppendLine(const QString& visible, const QString& spoken, const QTextCharFormat& format);
    // The lines as a screen reader reads them, the oldest first.
    const QStringList& SpokenLines() const { return Spoken; }
    // The line the text cursor is on.
    int CursorLine() const;

  signals:
    // Escape: the keys go back to the chat line.
    void escapePressed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void TellCursorLine();
    QStringList Spoken;
    bool HasLines = false;
    int ToldLine = -1;
};
