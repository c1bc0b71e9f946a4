#pragma once

#include "platform/Installable.h"

#include <QString>
#include <QWidget>

#include <deque>
#include <vector>

// The system's "open a file" chooser, shown modally. Every chooser the program opens goes
// through the current one, so tests script the answer.
class FileChooser : public Installable<FileChooser> {
public:
    struct Request {
        QString title;
        QString prompt;
        QString actionButton;
        QString cancelButton;
        QString folder;                    // where it opens; "" lets the system choose
        bool applicationsOnly = false;     // offers launcher entries and programs, and folders to go through
    };

    virtual ~FileChooser() = default;
    // The chosen item's absolute path; "" when the user cancelled.
    virtual QString chooseFile(const Request& request, QWidget* parent) = 0;

    static FileChooser& standard();
};

// The real chooser: a modal file dialog of our own drawing, so the prompt shows and the
// application filter can look into each file.
class DialogFileChooser : public FileChooser {
public:
    QString chooseFile(const Request& request, QWidget* parent) override;
};

// The fake: records each request and answers from a script ("" once the script is used up).
class ScriptedFileChooser : public FileChooser {
public:
    void answer(const QString& path) { m_answers.push_back(path); }
    QString chooseFile(const Request& request, QWidget* parent) override;
    const std::vector<Request>& requests() const { return m_requests; }

private:
    std::deque<QString> m_answers;
    std::vector<Request> m_requests;
};
