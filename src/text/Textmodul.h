#pragma once

#include <QString>

// What the menus ask of the text view the user works in.
class CurrentTextView {
public:
    virtual ~CurrentTextView() = default;
    // True while the view holds changes that were not saved.
    virtual bool checkSave() = 0;
};

// Text searches of the editor, shared with the kind tests, the current text view and the
// state of the text views.
namespace Textmodul {

// 1 while the current text or hex view holds only part of its file.
inline int Ewarnneu = 0;

// Position of find in s counted from 1, ignoring letter case; 0 when absent or find is empty.
int InstrWoNull(const QString& s, const QString& find);

// The styled text editor or the text preview field the user works in; null for none. The
// text views set it as they take the text and clear it as they let it go.
inline CurrentTextView* ECurrEditOrWastefield = nullptr;

}
