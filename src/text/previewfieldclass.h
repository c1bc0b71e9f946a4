#pragma once

#include "controls/TexteditClass.h"
#include "items/ItemStamp.h"
#include "preview/PreviewViews.h"
#include "text/TextBytes.h"
#include "text/Textworks_i.h"

#include <QPointer>
#include <QTextCharFormat>

class TextbarLink;

// The plain-text field: small classic text files with their first 'styl' resource, text
// clippings ('TEXT' 256) and web locations ('TEXT' 256, else 'url ' 256), shown, restyled,
// printed and saved back the way they were read (encoding, line ends, the resource they came from).
class previewfieldclass : public TexteditClass, public Textworks_i, public PreviewPlainTextView {
    Q_OBJECT
public:
    explicit previewfieldclass(QWidget* parent = nullptr);
    ~previewfieldclass() override;

    int lastfind = 0;
    QPointer<QWidget> mytextbar;        // the text bar shown with the field
    QString Seitenformat;               // the page setup confirmed last, for this field only
    bool TextHasChanged = false;
    int currtexttype = 2;
    FolderItem myf;
    QString suffix;

    // PreviewPlainTextView.
    int LoadstyledText(const FolderItem& item, QWidget* textBar, int styledMode, int limit, int textType) override;
    void setSuffix(const QString& value) override { suffix = value; }
    void setReadOnly(bool on) override;
    void hide() override;

    void show(const FolderItem& item, QWidget* bar, const QString& text, bool styleElements, int textType);
    void mchange();
    void EnableTbarElements(const QString& kind);

    // Textworks_i.
    void setfont(const QString& name) override;
    void setsize(int size) override;
    void mtoggleunderline() override;
    void mtoggleitalic() override;
    void mtogglebold() override;
    void find(const QString& text) override;
    bool F_findnext(const QString& find, const QString& replacement, bool replaceFirst, bool reserved1,
                    bool caseSensitive, bool reserved2, bool withinSelection, bool wrapAround) override;
    bool F_replaceAll(const QString& find, const QString& replacement, bool reserved1, bool caseSensitive,
                      bool reserved2) override;
    void mtogglecondensed() override;
    void mtoggleoutline() override;
    void mtoggleextend() override;
    void setcase(const QString& name) override;
    void setcolor(const QColor& colour) override;
    void initfind() override {}
    void TpageSetup() override;
    void Tprint() override;
    void setalignment(const QString& name) override;
    void showMargins() override;
    void setfieldfocus() override;
    void haschanged() override;
    int Loadremaining(const FolderItem& item) override;
    bool checkSave() override { return TextHasChanged; }
    void showstats() override;
    QTextEdit* GetHelperfield() override { return nullptr; }
    void SetRTFLoadStatus(int loadResult, const FolderItem& item) override;
    QWidget* myWindow() override { return window(); }
    void Empty() override;
    int save() override;
    FolderItem getMyf() override { return myf; }
    void null() override;

signals:
    void textchange();

protected:
    void textChangeEvent() override;

private:
    enum class Source { DataFork, Clipping, WebLocation };
    TextbarLink* barLink() const;
    void mergeFormat(const QTextCharFormat& format);

    Source m_source = Source::DataFork;
    TextBytes m_format;                 // how the shown text was read, and is written back
    ItemStamp::Fields m_loadStamp;      // myf's data as this display read them
    bool m_loadedWhole = false;         // the text holds all of its item: a save may replace it
    bool m_hadStyles = false;           // the item has style runs, or the user restyled the text
};
