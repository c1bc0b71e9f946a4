#pragma once

#include "settings/Masse.h"
#include "text/PrintMargins.h"

// The print margins and "Use margins" of the settings as they were, put back when it goes.
class KeptPrintMargins {
public:
    KeptPrintMargins() = default;
    KeptPrintMargins(const KeptPrintMargins&) = delete;
    KeptPrintMargins& operator=(const KeptPrintMargins&) = delete;
    ~KeptPrintMargins() { set(m_margins, m_use); }

    // The settings a test prints or opens the dialog with.
    static void set(const PrintMargins::Points& margins, bool use)
    {
        Masse::EtPrintMarginleft = margins.left;
        Masse::EtPrintMarginTop = margins.top;
        Masse::EtPrintMarginright = margins.right;
        Masse::EtPrintMarginbottom = margins.bottom;
        Masse::ETusePrintmargins = use;
    }

private:
    const PrintMargins::Points m_margins = PrintMargins::stored();
    const bool m_use = Masse::ETusePrintmargins;
};
