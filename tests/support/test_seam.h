// A dialog seam for window tests: records every box and answers questions and dialogs
// the way the test says.
#pragma once

#include "base/dialog_seam.h"

#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TTestSeam : public TDialogSeam {
  public:
    // Every box as kind and text: "warn", "inform", "ask", "error".
    std::vector<std::pair<std::string, std::string>> Boxes;
    std::deque<bool> Answers;                // for Ask, in order; Yes when none is left
    std::vector<TDefaultAnswer> AskDefaults; // the default answer of each question
    std::function<void(QDialog*)> OnDialog;  // fills and closes a dialog shown by Exec
    QString OpenFile;                        // answers of the file dialogs; empty = cancel
    QString SaveFile;
    QString RecordFile;       // answer of the game record's save dialog; empty = cancel
    QString RecordFolder;     // the folder that dialog was opened in
    QString RecordToRead;     // answer of "Open game record..."; empty = cancel
    std::vector<bool> Alerts; // every request for attention: true when it beeped

    // Runs while a warning box is open, as the events a modal box's loop handles.
    std::function<void()> WhileWarning;

    void Warn(QWidget*, const QString& text) override {
        Record("warn", text);
        if (WhileWarning) WhileWarning();
    }
    void Inform(QWidget*, const QString& text) override { Record("inform", text); }
    bool Ask(QWidget*, const QString& text, TDefaultAnswer defaultAnswer) override {
        Record("ask", text);
        AskDefaults.push_back(defaultAnswer);
        if (Answers.empty()) return true;
        bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void ShowError(QWidget*, const QString& text) override { Record("error", text); }
    int Exec(QDialog* dialog) override {
        dialog->setResult(QDialog::Rejected);
        if (OnDialog) OnDialog(dialog);
        return dialog->result();
    }
    QString ChooseOpenFile(QWidget*, const QString&, const QString&) override { return OpenFile; }
    QString ChooseSaveFile(QWidget*, const QString&, const QString&) override { return SaveFile; }
    QString ChooseRecordFile(QWidget*, const QString& folder) override {
        RecordFolder = folder;
        return RecordFile;
    }
    QString ChooseRecordToRead(QWidget*, const QString&) override { return RecordToRead; }
    void Alert(QWidget*, bool beep) override { Alerts.push_back(beep); }

    std::vector<std::string> Texts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& [k, t] : Boxes)
            if (k == kind) out.push_back(t);
        return out;
    }

  private:
    void Record(const char* kind, const QString& text) {
        Boxes.emplace_back(kind, text.toStdString());
    }
};
