#pragma once

#include "formats/ImageBudget.h"

#include <QByteArrayView>
#include <QImage>
#include <QImageIOPlugin>

#include <span>

// The picture formats Qt lacks, read through QImageReader by this static plugin: one row per
// format, each with the names QImageReader knows it by, a look at the first bytes, and the
// decoder. The plugin hands a decoder the device's bytes and the reader's allocation budget.
namespace OwnImageFormats {

// What a look at the first bytes says. Sure claims a file whatever its suffix; Maybe only
// confirms a file named for the format (a camera raw is a TIFF to anyone looking).
enum class Probe { No, Maybe, Sure };

struct Format {
    // The first name is the one the handler reports; the others are suffixes and aliases,
    // all lower case and all among the plugin's keys (OwnImageFormats.json).
    std::span<const char* const> names;
    Probe (*probe)(QByteArrayView head);
    int (*decode)(QByteArrayView bytes, const ImageBudget& budget, QImage& out);
};

std::span<const Format> formats();
// The row one of whose names is name (lower case), or nullptr.
const Format* formatNamed(QByteArrayView name);
// The first row sure of head, or nullptr.
const Format* formatOf(QByteArrayView head);
// The reader's allocation limit as a budget.
ImageBudget readerBudget();

// How many bytes of a file a decode may read: the budget again (compressed data is rarely
// larger than its picture), with a floor for the formats whose file carries far more than
// the picture (a camera raw's preview).
qint64 byteCap(const ImageBudget& budget);

}

class OwnImageFormatsPlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "OwnImageFormats.json")
public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override;
    QImageIOHandler* create(QIODevice* device, const QByteArray& format = QByteArray()) const override;
};
