#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// A write that meets a full or read-only volume, for real: the job runs in a child process with
// a mount namespace of its own, in which folder is a small file system of its own (so the test's
// other files and the machine's volumes stay as they are). prepare fills it with what the job
// needs; then the rest of it is filled up (no byte and no file more), or it is made read-only,
// or its folder is made read-only by its mode and the job runs without the rights that let root
// pass over modes. What the job answers comes back to the test.
namespace VolumeTrouble {

enum class Trouble { full, readOnly, noRights };

struct Outcome {
    bool ran = false;      // false: the system gives no such volume here (why says so)
    QByteArray answer;
    QString why;
};

Outcome run(const QString& folder, Trouble trouble, const std::function<void()>& prepare,
            const std::function<QByteArray()>& job);

}
