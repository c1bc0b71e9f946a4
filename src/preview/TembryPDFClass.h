#pragma once

#include "items/FolderItem.h"
#include "multimedia/Picture.h"
#include "preview/TembryImagedescription.h"

#include <memory>

class ItemBytes;
class PdfPages;
class QIODevice;

// One open PDF document, rendering its pages as pictures of a wanted size.
class TembryPDFClass {
public:
    TembryPDFClass();
    ~TembryPDFClass();

    const TembryImagedescription& idc() const { return m_idc; }
    // When set, openpdf opens nothing.
    void setUseQT(bool on) { m_useQT = on; }

    // 0, -43 without item, -7548695 when the item is no PDF document.
    int openpdf(const FolderItem& item);
    bool isopen() const;
    // Page (1 the first; beyond the count the last; 0 the first) fitted into w x h, never
    // enlarged; nullptr without document or media box.
    PictureRef getpagecg(int w, int h, int page);

private:
    TembryImagedescription m_idc;
    bool m_useQT = false;
    // The document reads its file lazily: the file's bytes and device live as long as it.
    std::unique_ptr<ItemBytes> bytes;
    std::unique_ptr<QIODevice> device;
    std::unique_ptr<PdfPages> doc;
};
