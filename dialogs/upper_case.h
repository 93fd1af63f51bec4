// The validator of the callsign fields: letters typed become capitals; nothing is refused
// while typing, the dialog's checks decide when it is confirmed.
#pragma once

#include <QValidator>

class TUpperCaseValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};
