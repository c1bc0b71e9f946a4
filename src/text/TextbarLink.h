#pragma once

#include <QColor>
#include <QString>

class Textworks_i;

// What a text view asks of the text bar it is shown with: the bar widget implements it, and a
// view finds it on the bar by a cast.
class TextbarLink {
public:
    virtual ~TextbarLink() = default;
    virtual void showBar() = 0;
    virtual void hideBar() = 0;
    // The view the bar's controls act on.
    virtual void setView(Textworks_i* view) = 0;
    // Which controls are enabled: "" styled editing, "ascii+" an editable display, "ascii" a
    // read-only display, "readonly" an item that cannot be written or was not loaded whole.
    virtual void EnableElements(const QString& kind) = 0;
    // The selection's attributes and the changed flag, mirrored by the controls.
    virtual void setAttributes(int size, bool bold, bool italic, bool underline, bool outline, bool condensed,
                               bool extended, const QColor& colour, const QString& fontName, bool changed) = 0;
};
