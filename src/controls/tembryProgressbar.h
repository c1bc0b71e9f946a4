#pragma once

#include <QProgressBar>

// The main window's progress bar for batch jobs.
class tembryProgressbar : public QProgressBar {
    Q_OBJECT
public:
    explicit tembryProgressbar(QWidget* parent = nullptr);
    ~tembryProgressbar() override;
};
