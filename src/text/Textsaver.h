#pragma once

#include "items/ItemStamp.h"

#include <QByteArray>

class FolderItem;
class QWidget;
class RtfEditField;

// Writes a text view's text back into the file it came from, in the form that file has: the
// data fork of a text file with its styles as resource 'styl' 128, the resources of a text
// clipping ('TEXT', 'styl' 256) or a web location ('TEXT', 'url ', 'styl' 256), or an RTF
// document exported from the styled field. It refuses or asks first where a save could damage
// the file or lose content. Every data fork is replaced through a temporary file beside it;
// the old file is never cut first. A data fork changed since the view loaded it is replaced only
// when the user says so.
class Textsaver {
public:
    static constexpr int kSaved = 0;
    static constexpr int kToldUser = 1;        // not (completely) written: may not be written, or the export failed
    static constexpr int kTextOnly = 2;        // the text is in the file, its styles are not
    static constexpr int kReloadAscii = 6;     // the user asked for the ASCII display again
    static constexpr int kRefused = -1;        // refused by a flag or cancelled
    static constexpr int kNotSaved = -47;      // in use, or writing failed: the file is as it was
    // A write the system refused for a reason the message names answers that reason's code
    // instead: -34 disk full, -44 read-only volume, -5000 no rights.
    static constexpr int kItemMissing = -77777;

    // text: the bytes to write, line ends and encoding as the caller prepared them; styles: the
    // runs as a 'styl' resource, may be empty. textType 2 text, 3 raw display, 5 ASCII display,
    // 6 RTF (then rtfSource is exported and text is not used). notLoaded: the view holds only
    // part of its file; importing: its RTF import has not ended. window parents every alert.
    // loaded: the data fork as the view loaded it, when known; a file changed since is asked
    // about before it is replaced, and a save leaves the new file's stamp there.
    static int textsave(const FolderItem& item, RtfEditField* rtfSource, const QByteArray& text,
                        const QByteArray& styles, int textType, bool unsupported, bool notLoaded, bool importing,
                        QWidget* window, ItemStamp::Fields* loaded = nullptr);
};
