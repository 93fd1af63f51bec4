// The validator of the callsign fields: letters typed become capitals; nothing is refused
// while typing, the dialog's checks decide when it is confirmed. A text put in from the
// settings stays as it was written there, so that confirming it unchanged changes nothing.
#pragma once

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

class TUpperCaseValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        // Only what differs from the text last seen was typed or pasted: the part between
        // the longest common beginning and end.
        const qsizetype shortest = std::min(input.size(), Seen.size());
        qsizetype head = 0;
        while (head < shortest && input[head] == Seen[head])
            ++head;
        qsizetype tail = 0;
        while (tail < shortest - head &&
               input[input.size() - 1 - tail] == Seen[Seen.size() - 1 - tail])
            ++tail;
        const qsizetype typed = input.size() - head - tail;
        input.replace(head, typed, input.mid(head, typed).toUpper());
        Seen = input;
        return Acceptable;
    }
    // The text the edit is given next is shown as it is.
    void Keep(const QString& text) const { Seen = text; }

  private:
    mutable QString Seen;
};

// Fills an edit with a stored value as it is, also where its letters typed become capitals.
inline void SetStoredText(QLineEdit* edit, const QString& text) {
    if (const auto* upper = dynamic_cast<const TUpperCaseValidator*>(edit->validator()))
        upper->Keep(text);
    edit->setText(text);
}
