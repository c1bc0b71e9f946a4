#pragma once

#include <QImageReader>
#include <QString>

// What every picture reader of the program shares: the allocation budget a decode runs under,
// the result code of a reader that failed and a resolution in dots per inch.
namespace ImageReading {

// Megabytes one decoded image may take; a file declaring more pixels fails before anything
// is allocated for them.
inline constexpr int kAllocationBudgetMB = 512;

// QuickTime's codes, which the error texts know.
inline constexpr int kCodecErr = -8960;          // the decoder failed without saying why
inline constexpr int kCodecBadData = -8969;      // damaged data, or more pixels than the budget
inline constexpr int kCantFindHandler = -2003;   // no reader for the file's format

// A reader for path under the budget; format "" lets the reader guess from the content.
void prepare(QImageReader& reader, const QString& path, const QByteArray& format = {});
// The reader's failure as a result code, never 0.
int errorCode(const QImageReader& reader);
// Dots per metre as whole dots per inch, to the nearest.
int dotsPerInch(int dotsPerMetre);

}
