#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>

#include <memory>

class QIODevice;

// PDF documents (Qt's PDF module) are read by a module beside the program,
// libpendrimory_pdf.so, loaded when the first PDF is opened.

// One open document; its pages counted from 0.
class PdfPages {
public:
    virtual ~PdfPages() = default;
    virtual int pageCount() const = 0;
    // In points; invalid for a page the document lacks.
    virtual QSizeF pagePointSize(int page) const = 0;
    virtual QImage render(int page, QSize size) = 0;
};

// What the module hands out; its entry point, pendrimory_pdf_module, returns it.
struct PdfModuleApi {
    int version;
    // The document read from device, which must outlive it; nullptr when it is no PDF.
    std::unique_ptr<PdfPages> (*open)(QIODevice* device);
};

namespace PdfModule {

inline constexpr int kVersion = 1;
inline constexpr char kFileName[] = "libpendrimory_pdf.so";
inline constexpr char kEntry[] = "pendrimory_pdf_module";

// The module's interface, loaded once from the program's folder; nullptr when it is missing or
// of another version (PDF documents then show no page).
const PdfModuleApi* api();

}
