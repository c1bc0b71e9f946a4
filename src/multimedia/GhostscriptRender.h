#pragma once

#include "formats/ImageBudget.h"

#include <QByteArrayView>
#include <QImage>

// The first page of a PostScript document rendered by Ghostscript at 72 dpi, cropped to its
// bounding box: run with an argument list in its safe mode, the document on its standard
// input and the PNG on its standard output, so no file is made; killed at the time limit.
namespace GhostscriptRender {

inline constexpr int kTimeLimitMs = 15000;
// userCanceledErr: the work the render was for was cancelled.
inline constexpr int kCancelled = -128;

// 0 with the page in out; kFileNotFound when Ghostscript is not installed, kEnablerTimeout when
// it ran past the limit, kCancelled when the calling thread's work was cancelled meanwhile
// (Cancellation: Ghostscript is ended then), kIOError when it failed or gave no picture, the
// budget's code for a page past it. out keeps what it held on failure.
int render(QByteArrayView postScript, const ImageBudget& budget, QImage& out, int timeLimitMs = kTimeLimitMs);

}
