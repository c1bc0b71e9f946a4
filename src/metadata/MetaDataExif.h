#pragma once

#include "metadata/ItemMetadata.h"

#include <QByteArray>
#include <QByteArrayView>

namespace MetaData {

// The TIFF structure tiff (a TIFF or raw file from its start, a JPEG's EXIF block) read into
// the special-data record: its image facts, and with followNext its camera facts; fields of
// tags it lacks keep what they held. irb becomes the Photoshop image resources of its first
// directory. The result and needed are ExifReader::MgetEXIF's; a caught failure gives
// ResultCodes::kDamagedFork.
int MgetEXIF(QByteArrayView tiff, bool followNext, SpecialData& record, QByteArray& irb, qint64* needed = nullptr);

}
