#pragma once

#include "preview/PreviewViews.h"
#include "items/ItemStamp.h"
#include "platform/OwnMappings.h"
#include "text/DataloadThread.h"
#include "text/RetiredDocuments.h"
#include "text/TextDecoding.h"
#include "text/Textworks_i.h"

#include <QPointer>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <vector>

class BinaryStream;
class TextbarLink;

// The styled-text field: text files, the raw-text and ASCII displays, and RTF documents, over
// QTextEdit. A data fork is read on a loader's thread, a text file in chunks of 512,000 bytes,
// and put in a slice at a time so the windows stay live; every load carries a generation, and
// a newer load, a hide or the field's end stops the older one and drops what it would bring.
class RtfEditField : public QTextEdit, public Textworks_i, public PreviewStyledTextView {
    Q_OBJECT
public:
    static constexpr qint64 kChunkBytes = 512000;
    // A document of at least this many characters is put aside whole when the field is emptied,
    // and freed a slice at a time; a shorter one is cleared at once.
    static constexpr int kRetireFromChars = 64 * 1024;
    // A load whose document grows past this holds the heap's free stretches from then on
    // (OwnMappings): its text and tables take a megabyte at twice as many characters.
    static constexpr int kOwnMappingsFromChars = 256 * 1024;
    // Results of a load besides the result codes: the whole data fork, a part of it.
    static constexpr int kLoadedWhole = 0;
    static constexpr int kLoadedPart = 1;

    explicit RtfEditField(QWidget* parent = nullptr);
    ~RtfEditField() override;

    // Shown with a text kind (2 text file, 3 raw text, 5 ASCII, 6 RTF) and a mode (1 styled
    // editing, 2 editable display, 0 read-only display); it becomes the current text view.
    using QTextEdit::show;
    void show(const FolderItem& item, QWidget* bar, const QString& text, bool showInvisibles, int mode, int textType);
    void hide() override;
    int LoadstyledText(const FolderItem& item, QWidget* textBar, int styledMode, int limit, int textType) override;
    int showraw(const FolderItem& item, QWidget* textBar, bool showInvisibles, int limit, int textType) override;
    int showAscii(const FolderItem& item, QWidget* textBar, bool showInvisibles, int limit, int textType) override;
    int loadRTF(const FolderItem& item, QWidget* textBar, QTextEdit* helper, int limit) override;
    void setReadOnly(bool on) override;

    // Starts appending item's data fork up to limit bytes (-1 and below: all of it); answers the
    // result the load ends with unless the user cancels it, or -77777 for a missing item and
    // the code of a fork that does not open. finished gets the final result.
    int GetDataRaw(const FolderItem& item, int limit, std::function<void(int)> finished);
    void Nodatacheck();
    void EnableTbarElements(const QString& kind);
    void mchange();

    void Mundo();
    void Mredo();
    bool MundoPossible() const;
    bool Mredopossible() const;
    bool Mcopypossible() const;
    void resetUndo();
    void editselectall();
    void ContextExe(const QString& command, int x, int y);
    // Undo steps since the text was loaded or saved.
    int modificationCount() const;

    // The text-view interface.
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
    bool checkSave() override { return m_textHasChanged; }
    void showstats() override;
    QTextEdit* GetHelperfield() override { return m_helper; }
    void SetRTFLoadStatus(int loadResult, const FolderItem& item) override;
    QWidget* myWindow() override { return window(); }
    void Empty() override;
    int save() override;
    FolderItem getMyf() override { return m_myf; }
    void null() override { m_textHasChanged = false; }

    // Imports a document read into stream by parser on a thread of its own, after the text the
    // field holds; a newer load or display stops it. importEnded tells its end.
    void startImport(std::unique_ptr<FakeBinaryStream> stream, std::unique_ptr<RtfParser> parser);
    bool importing() const { return m_import && !m_loaded; }
    // The last RTF import ended before the end of its document (a stray closing brace).
    bool importUnfinished() const { return m_importUnfinished; }
    // The last RTF import met content that the field does not show, which a save loses.
    bool UnknownCommandfound() const { return m_unknownCommand; }
    // The reader loadRTF imports with; without one an RTF document is not shown.
    using ParserFactory = std::function<std::unique_ptr<RtfParser>()>;
    void setParserFactory(ParserFactory factory) { m_parserFactory = std::move(factory); }
    // Documents the field showed before, still being freed.
    const RetiredDocuments& retiredDocuments() const { return m_retiredDocuments; }
    // The text bar the field was last shown with, if any.
    QWidget* textBar() const { return m_bar; }

    // What the field's state is, for the menus and the text bar.
    bool loading() const { return m_job != nullptr; }
    bool notLoadedCompletely() const { return m_notloadedcomp; }
    int textType() const { return m_currtexttype; }
    QString barKind() const { return m_barKind; }
    int lastFind() const { return m_lastfind; }
    TextDecoding::Encoding encoding() const { return m_decoding.encoding(); }
    TextDecoding::LineEnd lineEnd() const { return m_decoding.lineEnd(); }

    // The text as it is written back: "\n" per line end.
    QString fieldText() const;

    // Exports up to this many characters show no progress window.
    static constexpr qint64 kProgressFrom = 6000;
    // An export lets the window's thread run at most this often.
    static constexpr int kExportYieldMs = 50;
    static constexpr int kExportCancelled = -128;
    // Whether a save of an RTF document may show the export's progress window.
    void setShowProgress(bool on) { m_showprogress = on; }
    // The document as RTF bytes; 0, kExportCancelled, or the writer's code (also left in lastError).
    int exportRTF(QByteArray& bytes);
    int lastError() const { return m_lasterror; }

    // The property the shadow style is kept under in a character format.
    static constexpr int kShadowProperty = QTextFormat::UserProperty + 1;
    // A read document's name for a run's font, and the family the run was drawn with then: a run
    // still in that family is written back under the document's name.
    static constexpr int kFontNameProperty = QTextFormat::UserProperty + 9;
    static constexpr int kFontFaceProperty = QTextFormat::UserProperty + 10;

signals:
    void chunkLoaded(qint64 bytes);
    void loadFinished(int result);
    void importEnded(bool complete);
    void selchange(bool textChanged);
    void gotfocus();
    void Lostfocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct LoadJob;
    void watchDocument();
    void emptyDocument();
    void lookForCancel(quint64 generation);
    // One slice of a load's runs at the end of the text, in the field's formats (styled) or as
    // plain text.
    void putIn(const QList<TextRun>& runs, bool styled);
    void beginImport(DataloadThread::Source source, std::unique_ptr<RtfParser> parser);
    void endLoad(int result);
    void retireLoader();
    void stopLoad();
    void afterLoad(int result, bool displayKind);
    void reportSelection();
    void mergeFormat(const QTextCharFormat& format);
    int showDisplay(const FolderItem& item, QWidget* bar, bool showInvisibles, int limit, int textType,
                     bool editable, bool folder);
    bool canWrite(const FolderItem& item) const;

    QPointer<QWidget> m_bar;
    TextbarLink* barLink() const;
    bool m_textHasChanged = false;
    int m_lastfind = 0;
    int m_currtexttype = 0;
    bool m_notloadedcomp = false;
    bool m_selblocker = false;
    bool m_keyblocker = false;
    bool m_unsaveable = false;         // the data fork did not open
    bool m_heldReadOnly = false;       // the caller made the field read-only
    FolderItem m_myf;
    ItemStamp::Fields m_loadStamp;           // m_myf's data as this display read them
    QString m_barKind;
    QPointer<QTextEdit> m_helper;
    int m_undoBaseline = 0;
    TextDecoding m_decoding;
    // The load that may still write into the field; text loads and imports alike.
    DataloadThread::Generation m_generation = std::make_shared<std::atomic<quint64>>(0);
    std::unique_ptr<LoadJob> m_job;          // a text load's own state
    std::unique_ptr<DataloadThread> m_import;   // the last load's loader, text or RTF
    // Stopped loaders whose threads have not ended yet: a new load does not wait for them.
    std::vector<std::unique_ptr<DataloadThread>> m_retired;
    RetiredDocuments m_retiredDocuments;
    std::unique_ptr<OwnMappings> m_ownMappings;   // while a long document comes in
    bool m_loaded = true;
    ParserFactory m_parserFactory;
    bool m_importUnfinished = false;
    bool m_unknownCommand = false;
    bool m_showprogress = false;
    int m_lasterror = 0;
};
