#pragma once

#include <QByteArray>

// Symbolic links pointed somewhere else in one step: a new link is made beside the old one
// and renamed over it, so the link never goes missing and never points half-way.
namespace LinkTargets {

// The link at linkPath now points to target (an absolute path). -43 when linkPath is no
// symbolic link, -50 for a target that is not absolute; otherwise 0 or the errno's code.
int retarget(const QByteArray& linkPath, const QByteArray& target);

}
