#pragma once

#include "items/FolderItem.h"

#include <QString>

#include <functional>
#include <memory>

class Movie;
class PPictureClass;
class QTextEdit;
class QWidget;

// What the item display asks of the views of a preview host. A view class of the image viewer,
// the movie player, the text editor or the hex viewer implements the interface of its kind; the
// display finds it on the host's control by a cast, so a control whose class does not (a
// subsystem not built yet) is only switched invisible and never loaded.
class PreviewView {
public:
    virtual ~PreviewView() = default;
    // The view's own hide: a text view is emptied too and hides its text bar.
    virtual void hide() = 0;
};

// The image view ("c1").
class PreviewImageView : public PreviewView {
public:
    virtual void show() = 0;
    virtual int getwidth() const = 0;             // scroll bars included
    virtual int getheight() const = 0;
    virtual int zoom() const = 0;
    // Shows the holder's picture (none: an empty view) at the given zoom mode. The view keeps
    // the holder for as long as it may reload from it, whoever else lets it go.
    virtual void LoadImageFromPictureClass(std::shared_ptr<PPictureClass> holder, int zoom) = 0;
    // While set, the view does not redraw.
    virtual void setNoUpdate(bool on) = 0;
};

// The movie view ("mp") with its player.
class PreviewMovieView : public PreviewView {
public:
    virtual void nili() = 0;                      // the player loses its movie and hides
    virtual void show() = 0;
    virtual void redraw() = 0;                    // clears the view's area
    virtual void setMov(const FolderItem& item) = 0;
    // The movie of item as the display opened it elsewhere (nullptr: it could not be opened); a
    // view that opens its movie itself opens item.
    virtual void setOpenedMov(const FolderItem& item, const std::shared_ptr<Movie>& movie)
    {
        static_cast<void>(movie);
        setMov(item);
    }
    virtual void calcMp() = 0;                    // fits the player into the view
    virtual void play() = 0;                      // unless Command is held
    // Makes the view's player before its first movie is given; true when it made one now.
    virtual bool readyPlayer() { return false; }
};

// The plain-text view ("editT", "EditT").
class PreviewPlainTextView : public PreviewView {
public:
    virtual int LoadstyledText(const FolderItem& item, QWidget* textBar, int styledMode, int limit, int textType) = 0;
    virtual void setSuffix(const QString& suffix) = 0;
    virtual void setReadOnly(bool on) = 0;
};

// The styled-text view ("wasteR", "WASTEr"), which also takes RTF.
class PreviewStyledTextView : public PreviewView {
public:
    virtual int LoadstyledText(const FolderItem& item, QWidget* textBar, int styledMode, int limit, int textType) = 0;
    virtual int showraw(const FolderItem& item, QWidget* textBar, bool showInvisibles, int limit, int textType) = 0;
    virtual int showAscii(const FolderItem& item, QWidget* textBar, bool showInvisibles, int limit, int textType) = 0;
    // The RTF is read up to limit and parsed off the window's thread through helper; 1 when cut.
    virtual int loadRTF(const FolderItem& item, QWidget* textBar, QTextEdit* helper, int limit) = 0;
    virtual void setReadOnly(bool on) = 0;
};

// The hex view ("HexEdit") with its side panel.
class PreviewHexView : public PreviewView {
public:
    virtual int Load(const FolderItem& item, QWidget* sidePanel, int limit) = 0;
};

namespace PreviewViews {

// The partial-load marker of the open hosts after a load (1: the view holds part of its file,
// 0 clears it); the text editor installs it.
inline std::function<void(int)> Mdrawwarnpoint;

}
