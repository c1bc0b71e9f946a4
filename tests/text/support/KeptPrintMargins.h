#pragma once

#include "settings/Masse.h"
#include "text/PrintMargins.h"

// The print margins and "Use margins" of the settings as they were, put back when it goes.
class KeptPrintMargins {
public:
    KeptPrintMargins() = default;
    KeptPrintMargins(const KeptPrintMargins&) = delete;
    KeptPrintMargins& operator=(const KeptPrintMargins&) = delete;
    ~KeptPrintMargins()
    {
        Masse::EtPrintMarginleft = m_margins.left;
        Masse::EtPrintMarginTop = m_margins.top;
        Masse::EtPrintMarginright = m_margins.right;
        Masse::EtPrintMarginbottom = m_margins.bottom;
        Masse::ETusePrintmargins = m_use;
    }

private:
    const PrintMargins::Points m_margins = PrintMargins::stored();
    const bool m_use = Masse::ETusePrintmargins;
};
