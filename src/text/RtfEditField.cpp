/*
 * Runs a text field that shows a file as plain, raw, styled or RTF text and lets it be edited,
 * saved and printed. A display starts in show, which stops the load before it and empties the
 * document; a loader thread then hands runs to putIn, and an end step settles read-only state and
 * undo. A shared generation number ties this together: raising it makes what is pending from an
 * older load void. m_selblocker keeps the field's own changes from counting as the user's. Where
 * events are let in, the field may be deleted, so a guarded pointer is tested before members are
 * used again.
 */
#include "text/RtfEditField.h"

#include "filesystem/FolderitemExt2.h"
#include "filesystem/ItemRights.h"
#include "foundation/Exc.h"
#include "foundation/TembryStringTools.h"
#include "foundation/globalrunning.h"
#include "formats/ResultCodes.h"
#include "items/BinaryStream.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "formats/RtfWriter.h"
#include "text/ProgressWindow.h"
#include "text/RtfExport.h"
#include "text/RtfImport.h"
#include "text/StyledTextFile.h"
#include "text/TextBytes.h"
#include "text/TextFind.h"
#include "text/TextForkLoad.h"
#include "text/TextbarLink.h"
#include "text/Textsaver.h"
#include "text/Textmodul.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int kItemMissing = FolderitemExt2::kItemMissing;

// The insertion style every display starts with; text in it carries no style of its own.
QTextCharFormat baseFormat()
{
    // save compares the document with this same style to decide whether styles are written beside
    // the text, so a change here also changes which texts count as plain.
    QTextCharFormat base;
    base.setFont(QFont(Masse::Eeditfieldfont, Masse::Eeditfieldfontsize));
    base.setForeground(QColor(0, 0, 0));
    return base;
}

const QString kNoData = QStringLiteral("The file seems to contain no data in the datafork!");

// Appending a load's chunks is no step the user can undo: undo is off while they go in and on
// again afterwards, however the insertion ends.
class UndoBlocker {
public:
    // Qt clears the undo steps when undo is turned off, so a blocker belongs only where no step of
    // the user has to survive. The destructor turns undo on without asking what it was before.
    explicit UndoBlocker(QTextDocument* document) : m_document(document) { m_document->setUndoRedoEnabled(false); }
    ~UndoBlocker() { m_document->setUndoRedoEnabled(true); }
    UndoBlocker(const UndoBlocker&) = delete;
    UndoBlocker& operator=(const UndoBlocker&) = delete;

private:
    QTextDocument* m_document;
};

}

// The state of one raw load, from GetDataRaw until endLoad or stopLoad drops it. result begins as
// what the fork's length tells and may be replaced by an error code while reading. RTF imports
// have no job; for them m_loaded tells whether one is running.
struct RtfEditField::LoadJob {
    quint64 generation = 0;
    int result = kLoadedWhole;
    std::function<void(int)> finished;
};

RtfEditField::RtfEditField(QWidget* parent) : QTextEdit(parent)
{
    // The installed fonts are listed here, on the window's thread, for each read.
    m_parserFactory = [] { return makeRtfParser(QFontDatabase::families()); };
    setAcceptRichText(false);
    // Starting hidden matters to show, which makes the field visible when it finds it hidden, and
    // to hide, which does nothing for a hidden field.
    QTextEdit::setVisible(false);
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        // An arrow key raises this flag before the cursor moves, so the move it causes is
        // swallowed here once: m_lastfind stays and no selchange goes out. The next move counts
        // again.
        if (m_keyblocker) {
            m_keyblocker = false;
            return;
        }
        if (m_selblocker || loading())
            return;
        // A move that the user makes starts searching anew. F_findnext moves the cursor under
        // m_selblocker, so the place it remembers is not lost here.
        m_lastfind = 0;
        mchange();
        emit selchange(false);
    });
    watchDocument();
}

// The connection hangs on the document and not on the field, so a fresh document reports nothing
// until this is called for it. The constructor and emptyDocument both do so.
void RtfEditField::watchDocument()
{
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        // A change of format alone reports as many characters removed as added, so it passes this
        // test and marks the text as changed, just as typing does.
        if (m_selblocker || loading() || (removed == 0 && added == 0))
            return;
        m_textHasChanged = true;
        mchange();
        emit selchange(true);
    });
}

// A long document is put aside whole, so the field is empty at once, and freed between the
// window's events; a short one is cleared here.
void RtfEditField::emptyDocument()
{
    QTextDocument* old = document();
    if (old->characterCount() < kRetireFromChars) {
        clear();
        return;
    }
    // A new document starts with Qt's defaults, so what the field had set on the old one is
    // copied. A document setting added elsewhere in the field needs a line here as well, or it is
    // lost after a long text only.
    auto* fresh = new QTextDocument(this);
    fresh->setDefaultFont(old->defaultFont());
    fresh->setDefaultTextOption(old->defaultTextOption());
    fresh->setDocumentMargin(old->documentMargin());
    fresh->setIndentWidth(old->indentWidth());
    fresh->setDefaultStyleSheet(old->defaultStyleSheet());
    fresh->setUseDesignMetrics(old->useDesignMetrics());
    fresh->setDefaultCursorMoveStyle(old->defaultCursorMoveStyle());
    fresh->setMaximumBlockCount(old->maximumBlockCount());
    fresh->setUndoRedoEnabled(old->isUndoRedoEnabled());
    // The insertion format belongs to the text cursor, which setDocument replaces, so it is taken
    // before and given back after.
    const QTextCharFormat format = currentCharFormat();
    // Nothing of the field may point at a document that is retired. Extra selections hold cursors
    // into it, and its change signal would mark the field as changed each time a slice of the old
    // text is removed.
    setExtraSelections({});
    disconnect(old, nullptr, this, nullptr);
    // Without a parent the view does not delete it when it takes the fresh one.
    old->setParent(nullptr);
    setDocument(fresh);
    setCurrentCharFormat(format);
    watchDocument();
    // Handed over last, when the view shows the fresh document: from here the old one belongs to
    // m_retiredDocuments, which takes text off its end.
    m_retiredDocuments.retire(std::unique_ptr<QTextDocument>(old));
}

RtfEditField::~RtfEditField()
{
    // The generation rises before the loaders are dropped, so that their threads find an outdated
    // number at their next test and do not go on reading for a field that is going away.
    m_generation->fetch_add(1);
    m_import.reset();
    m_retired.clear();
    Textmodul::setCurrentView(nullptr);
    // Ewastefocus lives longer than the field, so it must not keep pointing here. When another
    // field has the focus by now, its entry is left alone.
    if (Textmodul::Ewastefocus == this)
        Textmodul::Ewastefocus = nullptr;
}

TextbarLink* RtfEditField::barLink() const
{
    // The result is nullptr both without a bar and for a bar widget that is no TextbarLink, so a
    // caller has to test it before use.
    return dynamic_cast<TextbarLink*>(m_bar.data());
}

bool RtfEditField::canWrite(const FolderItem& item) const
{
    // isFileSaveable answers with a code and not with a truth value: 0 is the answer that allows
    // writing.
    return FolderitemExt2::isFileSaveable(item) == 0;
}

// Prepares the field for an item without reading its data: the old load and text go, the flags of
// the last display are reset and the bar is set up. The loaders call it first and then ask
// isReadOnly, which tells whether the item and the mode allow editing. Write rights and mode are
// looked at only when a bar is given; without one the field is left editable here.
void RtfEditField::show(const FolderItem& item, QWidget* bar, const QString& text, bool showInvisibles, int mode,
                        int textType)
{
    try {
        // The load has to be stopped before the document is emptied, as a load that went on would
        // put its next runs into the text of the new item.
        stopLoad();
        emptyDocument();
        m_unsaveable = false;
        const bool madeVisible = isHidden();
        if (madeVisible)
            QTextEdit::setVisible(true);
        m_selblocker = true;
        auto unblock = qScopeGuard([this] { m_selblocker = false; });
        m_myf = item;
        // Taken before the data are read: a change made in between is asked about at the save.
        m_loadStamp = item.isNil() ? ItemStamp::Fields() : ItemStamp::fieldsOf(item.nativePath(), true);
        m_heldReadOnly = false;
        QTextEdit::setReadOnly(false);
        // emptyDocument carries over the last insertion format, which may be bold or coloured, so
        // the base style is set anew for the new item.
        setCurrentCharFormat(baseFormat());
        setAlignment(Qt::AlignLeft);
        m_notloadedcomp = false;
        m_currtexttype = textType;
        Textmodul::setCurrentView(this);
        m_textHasChanged = false;
        if (bar) {
            m_bar = bar;
            if (TextbarLink* link = barLink()) {
                link->showBar();
                link->setView(this);
            }
            // The file's rights win over the mode: an item that cannot be written is read-only
            // with the readonly elements, even when mode 1 or 2 would let it be edited.
            if (!canWrite(item)) {
                EnableTbarElements(QStringLiteral("readonly"));
                QTextEdit::setReadOnly(true);
            } else if (mode == 1) {
                EnableTbarElements(QString());
            } else if (mode == 2) {
                EnableTbarElements(QStringLiteral("ascii+"));
            } else {
                EnableTbarElements(QStringLiteral("ascii"));
                QTextEdit::setReadOnly(true);
            }
        }
        // The marker counts as no text, just like an empty string. The loaders pass an empty
        // string, as their text comes in later.
        if (!text.isEmpty() && text != QLatin1String("<<<<notext>>>>"))
            setPlainText(text);
        QTextOption option = document()->defaultTextOption();
        // Only the two flags for invisible characters are switched; the other flags in the same
        // set stay as they were.
        option.setFlags(showInvisibles ? (option.flags() | QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators)
                                       : (option.flags() & ~(QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators)));
        document()->setDefaultTextOption(option);
        if (madeVisible && window())
            window()->update();
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.show");
    }
}

void RtfEditField::hide()
{
    try {
        if (isHidden())
            return;
        // Emptying also stops a running load, which would otherwise go on filling a field nobody
        // sees. It comes after the test for a hidden field, so a second hide does nothing.
        Empty();
        QTextEdit::setVisible(false);
        if (TextbarLink* link = barLink())
            link->hideBar();
        Textmodul::setCurrentView(nullptr);
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.hide");
    }
}

void RtfEditField::Empty()
{
    stopLoad();
    // Removing the text is no edit by the user. The guard below lowers the flag again even when
    // something throws; left up, it would make the field ignore all later typing.
    m_selblocker = true;
    auto unblock = qScopeGuard([this] { m_selblocker = false; });
    emptyDocument();
    m_textHasChanged = false;
}

// Ends a running load silently: the job is dropped, so its finished callback is not called and no
// loadFinished is sent. Text that is in stays in the document, and the loader object stays in
// m_import until retireLoader puts it aside.
void RtfEditField::stopLoad()
{
    // Continuations and imports of the load running until now find a newer generation and end.
    m_generation->fetch_add(1);
    m_job.reset();
    m_ownMappings.reset();
    m_loaded = true;
}

// Starts reading the data fork on a loader's thread and returns at once with what the length
// tells, whole or part, or with an error code. finished gets the final result when the load ends;
// it is not called when the item is missing, when the fork does not open or when a newer display
// voids the load. The document should be empty before, as the text is added at its end.
int RtfEditField::GetDataRaw(const FolderItem& item, int limit, std::function<void(int)> finished)
{
    try {
        if (!FolderitemExt2::FSExists(item))
            return kItemMissing;
        int error = 0;
        std::shared_ptr<BinaryStream> fork = BinaryStream::open(item.nativePath(), BinaryStream::Mode::Read, &error);
        if (!fork) {
            m_unsaveable = true;
            // An open that fails without giving a code must still not look like a whole or partial
            // load, so the general error is returned in its place.
            return error ? error : ResultCodes::kIOError;
        }
        auto job = std::make_unique<LoadJob>();
        // fetch_add returns the number from before, so one is added to get the current one: from 7
        // the counter goes to 8, and the job carries 8.
        job->generation = m_generation->fetch_add(1) + 1;
        // 0 and every limit below it mean the whole fork.
        const qint64 cap = limit > 0 ? limit : -1;
        // With a limit of 1000, a fork of exactly 1000 bytes is whole and one of 1001 bytes is a
        // part.
        if (cap >= 0 && cap < fork->Length())
            job->result = kLoadedPart;
        job->finished = std::move(finished);
        // Copied out now, because job is empty after the move below and the one in m_job may be
        // gone by the time this method returns.
        const int result = job->result;
        const quint64 generation = job->generation;
        m_job = std::move(job);
        m_loaded = true;
        m_decoding.reset(TextDecoding::Encoding::Utf8);
        // Closed while chunks arrive, so that nothing is typed in between them. The callers note
        // before this whether the field was editable and set that again in finished.
        QTextEdit::setReadOnly(true);
        retireLoader();
        TextForkLoad::Steps steps;
        steps.chunkIn = [this, generation](qint64 bytes) {
            // A receiver of chunkLoaded may delete the field, so this pointer is tested before the
            // field is used to queue the look.
            const QPointer<RtfEditField> self(this);
            emit chunkLoaded(bytes);
            if (!self)
                return;
            // Command-period is looked for between chunks, outside the loader's hand-over: the
            // look takes in the events that waited, which may stop this load or end this view.
            QMetaObject::invokeMethod(this, [this, generation] { lookForCancel(generation); }, Qt::QueuedConnection);
        };
        steps.restart = [this] {
            // The text put in so far goes without counting as an edit; the load itself, its job
            // and its generation go on.
            m_selblocker = true;
            auto unblock = qScopeGuard([this] { m_selblocker = false; });
            emptyDocument();
        };
        // Only notes the failure. The code reaches endLoad when the loader reports its end, and
        // m_unsaveable keeps the text that did come in from being saved over the file.
        steps.failed = [this](int code) {
            m_unsaveable = true;
            m_job->result = code;
        };
        // save encodes the text with this object, so the encoding and the line ends found while
        // reading are used again when the file is written.
        steps.decoded = [this](const std::shared_ptr<TextDecoding>& decoding) { m_decoding = std::move(*decoding); };
        // An end reported as incomplete becomes kIOError, whatever the job has noted; otherwise
        // the job's own result counts, which may be whole, part or the code of a failure.
        m_import = std::make_unique<DataloadThread>(
            TextForkLoad::work(std::move(fork), cap, kChunkBytes, std::move(steps)), this, m_generation, generation,
            [this](const QList<TextRun>& runs) { putIn(runs, false); },
            [this](bool complete) { endLoad(complete ? m_job->result : ResultCodes::kIOError); });
        m_import->start();
        return result;
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.GetDataRaw");
        return ResultCodes::kIOError;
    }
}

void RtfEditField::lookForCancel(quint64 generation)
{
    // This look was queued and may run after its load has ended. Without the comparison it could
    // cancel the load that came next.
    if (!m_job || m_job->generation != generation)
        return;
    const QPointer<RtfEditField> self(this);
    const bool cancelled = globalrunning::GCancel(false);
    // GCancel lets waiting events in, which can delete the field, end this load or start another
    // one, so everything is tested again. self comes first, as the members are gone with the
    // field.
    if (!self || !m_job || m_job->generation != generation || !cancelled)
        return;
    // What is in stays; the thread stops at its next test.
    m_generation->fetch_add(1);
    // Called directly, since the generation of the loader has just become void. Ending as a part
    // makes afterLoad close the field and set m_notloadedcomp, so a cancelled text is not taken
    // for the whole file.
    endLoad(kLoadedPart);
}

// Adds one delivery of runs to the end of the document; raw loads and RTF imports both come
// through here. Styled runs go through RtfImport::insertRun, the others are inserted with their
// own format.
void RtfEditField::putIn(const QList<TextRun>& runs, bool styled)
{
    m_selblocker = true;
    auto unblock = qScopeGuard([this] { m_selblocker = false; });
    UndoBlocker blocker(document());
    if (!m_ownMappings) {
        qsizetype incoming = 0;
        for (const TextRun& run : runs)
            incoming += run.text.size();
        // What is coming is counted too, so the mappings are in place before the slice that
        // reaches the threshold goes in. Once made, they are kept until the load ends or is
        // stopped.
        if (document()->characterCount() + incoming >= kOwnMappingsFromChars)
            m_ownMappings = std::make_unique<OwnMappings>();
    }
    // The insertion point stays where it was, at the start of a new document, even though text
    // goes in where it stands.
    QTextCursor kept = textCursor();
    const int anchor = kept.anchor();
    const int position = kept.position();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    // One change of the document for the slice: it is laid out once, not once a run.
    end.beginEditBlock();
    for (const TextRun& run : runs) {
        if (styled)
            RtfImport::insertRun(end, run);
        else
            end.insertText(run.text, run.format);
    }
    end.endEditBlock();
    // The anchor is set first and the position second, so a selection made backwards keeps its
    // direction: anchor 10 and position 4 come back as 10 and 4. Numbers are used because a cursor
    // at the end moves along with text inserted there.
    kept.setPosition(anchor);
    kept.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(kept);
}

// The thread of an earlier load ends at its next test of the generation, which was changed.
void RtfEditField::retireLoader()
{
    // Loaders that are done are freed here, while one that still runs is kept in m_retired and not
    // destroyed on the spot. Callers raise the generation before, or the old thread would have no
    // reason to stop.
    std::erase_if(m_retired, [](const std::unique_ptr<DataloadThread>& loader) { return loader->done(); });
    if (m_import)
        m_retired.push_back(std::move(m_import));
}

void RtfEditField::endLoad(int result)
{
    m_ownMappings.reset();
    // The callback is moved out and the job dropped before it is called: finished may start
    // another load, and the job of that one must not be thrown away here.
    std::function<void(int)> finished = std::move(m_job->finished);
    m_job.reset();
    {
        m_selblocker = true;
        auto unblock = qScopeGuard([this] { m_selblocker = false; });
        // A cursor made from the document stands at its start. The blocker keeps this jump from
        // being reported as a move by the user.
        setTextCursor(QTextCursor(document()));
    }
    if (finished)
        finished(result);
    // Sent after finished, so a receiver finds the read-only state, the flags and the undo steps
    // that the callback has set.
    emit loadFinished(result);
}

// What every loader does when its data fork is in: the state by the result, a fresh undo.
void RtfEditField::afterLoad(int result, bool displayKind)
{
    m_selblocker = true;
    auto unblock = qScopeGuard([this] { m_selblocker = false; });
    // Has to come before the test below: the notice for an empty text sets m_unsaveable, which
    // then closes the field and its bar.
    if (displayKind)
        Nodatacheck();
    // The callers set read-only to what show allowed; from there it is only tightened here. A
    // whole load of a saveable text in a writable file leaves the field as it is.
    if (result != kLoadedWhole || m_unsaveable || !canWrite(m_myf)) {
        EnableTbarElements(QStringLiteral("readonly"));
        QTextEdit::setReadOnly(true);
    }
    // Errors do not set this flag; for them the callers rely on the read-only state. A later
    // Loadremaining goes through show, which clears it.
    if (result == kLoadedPart)
        m_notloadedcomp = true;
    m_textHasChanged = false;
    resetUndo();
    mchange();
}

int RtfEditField::LoadstyledText(const FolderItem& item, QWidget* textBar, int styledMode, int limit, int textType)
{
    Q_UNUSED(styledMode)
    try {
        show(item, textBar, QString(), false, 1, textType);
        // Asked before GetDataRaw, which closes the field for the time of the load; afterwards the
        // answer would always be read-only.
        const bool editable = !isReadOnly();
        const int result = GetDataRaw(item, limit, [this, editable](int final) {
            QTextEdit::setReadOnly(!editable || m_heldReadOnly);
            afterLoad(final, false);
            if (final == kLoadedPart && PreviewViews::Mdrawwarnpoint)
                PreviewViews::Mdrawwarnpoint(final);
        });
        // For an error code the load has not begun and the callback does not come, so the state is
        // settled here. For whole or part the callback does it when the text is in.
        if (result != kLoadedWhole && result != kLoadedPart)
            afterLoad(result, false);
        return result;
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.LoadstyledText");
        return 0;
    }
}

// The common part of showAscii and showraw: editable selects mode 2 or 0 for show, and folder
// leaves out the notice about an empty data fork. It catches no exceptions itself; both callers
// do.
int RtfEditField::showDisplay(const FolderItem& item, QWidget* bar, bool showInvisibles, int limit, int textType,
                               bool editable, bool folder)
{
    show(item, bar, QString(), showInvisibles, editable ? 2 : 0, textType);
    const bool writable = !isReadOnly();
    const int result = GetDataRaw(item, limit, [this, writable, folder](int final) {
        QTextEdit::setReadOnly(!writable || m_heldReadOnly);
        afterLoad(final, !folder);
        if (final == kLoadedPart && PreviewViews::Mdrawwarnpoint)
            PreviewViews::Mdrawwarnpoint(final);
    });
    if (result != kLoadedWhole && result != kLoadedPart)
        afterLoad(result, !folder);
    return result;
}

int RtfEditField::showAscii(const FolderItem& item, QWidget* textBar, bool showInvisibles, int limit, int textType)
{
    try {
        const bool folder = item.Directory();
        return showDisplay(item, textBar, showInvisibles, limit, textType, !folder && Masse::EallowAsciiEditing, folder);
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.showAscii");
        return 0;
    }
}

int RtfEditField::showraw(const FolderItem& item, QWidget* textBar, bool showInvisibles, int limit, int textType)
{
    try {
        return showDisplay(item, textBar, showInvisibles, limit, textType, Masse::EallowRawEditing, false);
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.showraw");
        return 0;
    }
}

// Returns what the length of the fork tells, 0 or 1, while reading and parsing go on in the
// background. The thread may come to another result once the header is known, and then the status
// and the warning are set a second time.
int RtfEditField::loadRTF(const FolderItem& item, QWidget* textBar, QTextEdit* helper, int limit)
{
    try {
        m_helper = helper;
        if (!m_parserFactory) {
            // No reader: the field says so, read-only, and the item is never saved from it.
            show(item, nullptr, QString(), false, 0, 6);
            m_selblocker = true;
            auto unblock = qScopeGuard([this] { m_selblocker = false; });
            setPlainText(QStringLiteral("RTF documents cannot be shown: the RTF reader is not available."));
            QTextEdit::setReadOnly(true);
            m_unsaveable = true;
            m_notloadedcomp = true;
            m_textHasChanged = false;
            resetUndo();
            return kLoadedWhole;
        }
        show(item, textBar, QString(), false, 1, 6);
        // The fork is read on the loader's thread; its length tells the result now.
        const qint64 cap = limit < 0 ? -1 : limit;
        // The length alone can be too strict: with a limit of 1000, a fork of 1500 bytes and a
        // header of 700, this gives 1, but the stream may hold 700 + 1000 bytes, so it takes the
        // whole fork and CreateStream answers 0.
        const int result = FakeBinaryStream::resultByLength(item, cap);
        // This runs on the loader's thread, so it works on copies of item, cap and result and
        // leaves changes of the field to the step given to sink.then.
        beginImport([this, item, cap, result](DataloadSink& sink) {
            auto stream = std::make_unique<FakeBinaryStream>();
            // The limit counts the document's text: a header longer than the limit (a word
            // processor's tables and styles) would leave nothing to show.
            if (const int read = stream->CreateStream(item, cap, RtfImport::headerLength); read != result) {
                // Cut after all (no memory for the bytes, or the file grew): never saved whole.
                // Whole after all: the text past the header was within the limit.
                sink.then([this, item, read] {
                    SetRTFLoadStatus(read, item);
                    if (PreviewViews::Mdrawwarnpoint)
                        PreviewViews::Mdrawwarnpoint(read);
                });
            }
            return stream;
        }, m_parserFactory());
        // Read-only with its marker until the whole document is in.
        SetRTFLoadStatus(result, item);
        return result;
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.loadRTF");
        return 0;
    }
}

// Stands in front of QTextEdit's method of the same name, which is not virtual. The field's own
// locks call the base method by name, so m_heldReadOnly records only what callers asked for.
// Switching it off during a load does not open the field yet; the end of the load does.
void RtfEditField::setReadOnly(bool on)
{
    // Held until the next display, also over the end of a load still running.
    m_heldReadOnly = on;
    QTextEdit::setReadOnly(on || loading());
}

void RtfEditField::Nodatacheck()
{
    if (!document()->isEmpty())
        return;
    // The notice ends in 22 line breaks, whose marks would show under it if invisible characters
    // stayed switched on.
    QTextOption option = document()->defaultTextOption();
    option.setFlags(option.flags() & ~(QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators));
    document()->setDefaultTextOption(option);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    UndoBlocker blocker(document());
    QTextCursor cursor(document());
    cursor.insertText(kNoData + QString(22, QLatin1Char('\n')), red);
    QTextEdit::setReadOnly(true);
    // The notice is no text of the file. With this flag save beeps and refuses, even if something
    // else opens the field again.
    m_unsaveable = true;
}

void RtfEditField::EnableTbarElements(const QString& kind)
{
    m_barKind = kind;
    if (TextbarLink* link = barLink())
        link->EnableElements(kind);
}

void RtfEditField::SetRTFLoadStatus(int loadResult, const FolderItem& item)
{
    try {
        // While an import runs both branches leave the field closed. What lasts is
        // m_notloadedcomp: the end step in beginImport opens the field only when it is false, so a
        // second call from the loader with another result changes how the import ends.
        if (loadResult != 0 || !canWrite(item) || m_unsaveable) {
            QTextEdit::setReadOnly(true);
            EnableTbarElements(QStringLiteral("readonly"));
            m_notloadedcomp = true;
        } else {
            // An import still running keeps the field read-only; its end opens it.
            QTextEdit::setReadOnly(importing() || m_heldReadOnly);
            EnableTbarElements(importing() ? QStringLiteral("readonly") : QString());
            m_notloadedcomp = false;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.SetRTFLoadStatus");
    }
}

// Shows the current item again without a limit, in the way m_currtexttype names. The return value
// does not tell how the load went: it is 6 for RTF, where nothing is loaded again, and 0
// otherwise. The result of the load goes to Mdrawwarnpoint.
int RtfEditField::Loadremaining(const FolderItem& item)
{
    try {
        int result = 0;
        switch (m_currtexttype) {
        case 5:
            result = showAscii(item, m_bar, !Masse::ELasciishowinvisibles, -1, 5);
            break;
        case 3:
            result = showraw(item, m_bar, !Masse::ELrawshowinvisibles, -1, 3);
            break;
        case 6:
            return 6;
        case 2:
            result = LoadstyledText(item, m_bar, Masse::EstyledText, -1, 2);
            break;
        default:
            return 0;
        }
        if (PreviewViews::Mdrawwarnpoint)
            PreviewViews::Mdrawwarnpoint(result);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.Loadremaining");
        return 0;
    }
}

QString RtfEditField::fieldText() const
{
    // Raw text keeps characters that toPlainText would replace, such as no-break spaces, so saving
    // does not alter them. Each separator becomes exactly one line feed, which keeps positions in
    // the result equal to positions in the document; ContextExe relies on that.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// Hands the item to Textsaver::textsave and settles the field by its answer. For RTF the field
// itself is passed, for exportRTF, and no bytes; for other types the encoded text goes along. The
// state is updated only if the field still exists and shows the same thing afterwards.
int RtfEditField::save()
{
    try {
        const bool rtf = m_currtexttype == 6;
        const QString text = rtf ? QString() : fieldText();
        // What did not come from the file is never written over it, nor an empty text file.
        const bool notLoaded = loading() || m_notloadedcomp;
        const bool importRunning = importing() || m_importUnfinished;
        // Only a text that is completely in is refused here; for an unfinished one the two flags
        // go on to textsave. A text file the user has emptied gets a beep and kRefused, while an
        // emptied RTF document goes on.
        if (!m_myf.isNil() && m_myf.Exists() && !notLoaded && !importRunning
            && (m_unsaveable || (!rtf && text.isEmpty()))) {
            SystemBeep::current().beep();
            return Textsaver::kRefused;
        }
        // The user may go on elsewhere while an export yields; what it made is still this item's
        // text, but the field's state is left alone when it shows another by then.
        const quint64 generation = m_generation->load();
        // Styles the user gave the text go beside it; a text in the base style alone leaves the
        // file's styles as they are and adds none to a file without.
        QByteArray styles;
        if (!rtf && !StyledTextFile::onlyPlainStyle(*document(), baseFormat()))
            styles = StyledTextFile::styleResourceOf(*document(), TextBytes{text, m_decoding.encoding(), m_decoding.lineEnd()});
        // textsave works on a copy of the stamp. It is stored only after the test below, as the
        // field may by then hold the stamp of another item.
        ItemStamp::Fields stamp = m_loadStamp;
        const QPointer<RtfEditField> self(this);
        const int result = Textsaver::textsave(m_myf, rtf ? this : nullptr, rtf ? QByteArray() : m_decoding.encode(text),
                                               styles, m_currtexttype, m_unknownCommand, notLoaded, importRunning,
                                               window(), &stamp);
        // self is tested first, since m_generation is gone with the field. A changed generation
        // means another display has begun, whose undo baseline and changed flag must not be
        // overwritten.
        if (!self || m_generation->load() != generation)
            return result;
        m_loadStamp = stamp;
        if (result == Textsaver::kSaved) {
            m_undoBaseline = document()->availableUndoSteps();
            m_textHasChanged = false;
            mchange();
        } else if (result == Textsaver::kReloadAscii) {
            if (!m_myf.Exists()) {
                SystemBeep::current().beep();
                return result;
            }
            // This goes through show, which sets m_currtexttype to 5, so a later save treats the
            // item as plain text and no longer as RTF.
            const int loaded = showAscii(m_myf, m_bar, !Masse::ELasciishowinvisibles, Masse::ELAsciilength, 5);
            if (PreviewViews::Mdrawwarnpoint)
                PreviewViews::Mdrawwarnpoint(loaded);
        }
        return result;
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.save");
        return Textsaver::kNotSaved;
    }
}

// Editing ---------------------------------------------------------------------------------------

int RtfEditField::modificationCount() const
{
    // Counted from the last save or load and possibly negative: saved at 5 steps, one undo gives 4
    // - 5 = -1, which counts as changed, and a redo brings it back to 0. Callers test for unequal
    // to 0, not for greater.
    return document()->availableUndoSteps() - m_undoBaseline;
}

void RtfEditField::resetUndo()
{
    // Undo may be off at this point, so it is turned on before the steps of the load are dropped.
    // The baseline of 0 then matches the empty stack.
    document()->setUndoRedoEnabled(true);
    document()->clearUndoRedoStacks();
    m_undoBaseline = 0;
}

void RtfEditField::mchange()
{
    TextbarLink* link = barLink();
    if (!link)
        return;
    const QTextCharFormat format = textCursor().charFormat();
    // Sizes are cut to whole points, so 10.5 is shown as 10. A stretch of 0 means that none was
    // set and counts as neither condensed nor extended.
    link->setAttributes(static_cast<int>(format.fontPointSize()), format.fontWeight() >= QFont::Bold,
                        format.fontItalic(), format.fontUnderline(), format.fontOverline() || format.textOutline().style() != Qt::NoPen,
                        format.fontStretch() != 0 && format.fontStretch() < QFont::Unstretched,
                        format.fontStretch() > QFont::Unstretched, format.foreground().color(),
                        format.fontFamilies().toStringList().value(0), m_textHasChanged);
}

void RtfEditField::haschanged()
{
    m_textHasChanged = true;
    mchange();
}

void RtfEditField::Mundo()
{
    if (!MundoPossible())
        return;
    undo();
    // Undoing is itself a change of the document, and its signal has just set this flag. It is
    // worked out again here, so that going back to the saved state clears it.
    m_textHasChanged = modificationCount() != 0;
    mchange();
}

void RtfEditField::Mredo()
{
    if (!Mredopossible())
        return;
    redo();
    m_textHasChanged = modificationCount() != 0;
    mchange();
}

bool RtfEditField::MundoPossible() const
{
    return document()->isUndoRedoEnabled() && !isReadOnly() && document()->isUndoAvailable();
}

bool RtfEditField::Mredopossible() const
{
    return document()->isUndoRedoEnabled() && !isReadOnly() && document()->isRedoAvailable();
}

bool RtfEditField::Mcopypossible() const
{
    return textCursor().hasSelection();
}

void RtfEditField::editselectall()
{
    selectAll();
}

void RtfEditField::mergeFormat(const QTextCharFormat& format)
{
    QTextCursor cursor = textCursor();
    // Merging touches only the properties set in format and leaves the others of each character.
    // Without a selection the insertion format takes them, so they apply to what is typed next.
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    else
        mergeCurrentCharFormat(format);
    viewport()->update();
}

void RtfEditField::setfont(const QString& name)
{
    QTextCharFormat format;
    format.setFontFamilies({name});
    mergeFormat(format);
}

void RtfEditField::setsize(int size)
{
    if (size <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(size);
    mergeFormat(format);
}

void RtfEditField::mtoggleunderline()
{
    QTextCharFormat format;
    // Qt gives the format of the character before the cursor's position, so a selection with mixed
    // styles gets one state throughout: the opposite of what stands there. The other style toggles
    // work the same way.
    format.setFontUnderline(!textCursor().charFormat().fontUnderline());
    mergeFormat(format);
}

void RtfEditField::mtoggleitalic()
{
    QTextCharFormat format;
    format.setFontItalic(!textCursor().charFormat().fontItalic());
    mergeFormat(format);
}

void RtfEditField::mtogglebold()
{
    QTextCharFormat format;
    // Weights from Bold upwards count as bold, so heavier text goes back to Normal and not to
    // Bold.
    format.setFontWeight(textCursor().charFormat().fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    mergeFormat(format);
}

// Condensed and extended are the font's stretch; turning one on turns the other off.
void RtfEditField::mtogglecondensed()
{
    const int stretch = textCursor().charFormat().fontStretch();
    QTextCharFormat format;
    // An unset stretch of 0 counts as normal, so the first use condenses. Condensed is 75 and
    // Unstretched 100, so the second use takes the first branch and goes back.
    format.setFontStretch(stretch != 0 && stretch < QFont::Unstretched ? QFont::Unstretched : QFont::Condensed);
    mergeFormat(format);
}

void RtfEditField::mtoggleextend()
{
    QTextCharFormat format;
    format.setFontStretch(textCursor().charFormat().fontStretch() > QFont::Unstretched ? QFont::Unstretched
                                                                                      : QFont::Expanded);
    mergeFormat(format);
}

void RtfEditField::mtoggleoutline()
{
    const bool on = textCursor().charFormat().textOutline().style() != Qt::NoPen;
    QTextCharFormat format;
    // The pen takes the text colour of this moment; a colour set later changes the foreground but
    // not the outline.
    format.setTextOutline(on ? QPen(Qt::NoPen) : QPen(textCursor().charFormat().foreground().color(), 0.5));
    mergeFormat(format);
}

void RtfEditField::setcase(const QString& name)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    auto convert = [&name](const QString& text, bool& wordStart) {
        QString out = text;
        // Each QChar is replaced by exactly one other, so the text keeps its length and start and
        // end still fit when the selection is set again.
        for (QChar& c : out) {
            if (name == QLatin1String("Uppercase"))
                c = c.toUpper();
            else if (name == QLatin1String("Lowercase"))
                c = c.toLower();
            else
                c = wordStart ? c.toUpper() : c.toLower();
            // Whatever is no letter or digit begins a new word: red-hot pan becomes Red-Hot Pan in
            // title case.
            wordStart = !c.isLetterOrNumber();
        }
        return out;
    };
    // convert treats any other name as title case, so unknown names have to leave before the text
    // is touched.
    if (name != QLatin1String("Uppercase") && name != QLatin1String("Lowercase") && name != QLatin1String("Titlecase"))
        return;
    // Fragment by fragment, so that each keeps its format.
    QTextCursor edit(document());
    // The edit block makes the whole conversion a single undo step, however many pieces it
    // replaces.
    edit.beginEditBlock();
    bool wordStart = true;
    // The character before the selection decides whether it begins inside a word: with ell
    // selected in hello, title case leaves the e small because of the h.
    if (start > 0) {
        const QChar before = document()->characterAt(start - 1);
        wordStart = !before.isLetterOrNumber();
    }
    int position = start;
    while (position < end) {
        const QTextBlock block = document()->findBlock(position);
        int runEnd = end;
        QTextCharFormat format;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() <= position && position < fragment.position() + fragment.length()) {
                runEnd = std::min(end, fragment.position() + fragment.length());
                format = fragment.charFormat();
                break;
            }
        }
        if (runEnd <= position) {
            // The paragraph end between two blocks.
            ++position;
            wordStart = true;
            continue;
        }
        edit.setPosition(position);
        edit.setPosition(runEnd, QTextCursor::KeepAnchor);
        const QString converted = convert(edit.selectedText(), wordStart);
        edit.insertText(converted, format);
        position = runEnd;
    }
    edit.endEditBlock();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void RtfEditField::setcolor(const QColor& colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    else
        mergeCurrentCharFormat(format);
}

void RtfEditField::setalignment(const QString& name)
{
    // AlignAbsolute keeps left and right as named in right-to-left paragraphs too, where Qt would
    // otherwise swap them. An unknown name changes nothing.
    if (name == QLatin1String("Left aligned"))
        setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    else if (name == QLatin1String("Centered"))
        setAlignment(Qt::AlignHCenter);
    else if (name == QLatin1String("Right aligned"))
        setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
}

void RtfEditField::setfieldfocus()
{
    setFocus(Qt::OtherFocusReason);
}

bool RtfEditField::F_findnext(const QString& find, const QString& replacement, bool replaceFirst, bool reserved1,
                              bool caseSensitive, bool reserved2, bool withinSelection, bool wrapAround)
{
    Q_UNUSED(reserved1) Q_UNUSED(reserved2)
    try {
        QTextCursor cursor = textCursor();
        const TextFind::Search search{find, replacement, replaceFirst, caseSensitive, withinSelection, wrapAround};
        bool beep = false;
        int lastfind = m_lastfind;
        const bool found = TextFind::findNext(cursor, search, lastfind, beep);
        m_keyblocker = false;
        m_selblocker = true;
        setTextCursor(cursor);
        m_selblocker = false;
        m_lastfind = lastfind;
        // The focus moves to the text only when the search did not ask for a beep; otherwise it
        // stays where it was.
        if (beep)
            SystemBeep::current().beep();
        else
            setfieldfocus();
        return found;
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.F_findnext");
        return false;
    }
}

bool RtfEditField::F_replaceAll(const QString& find, const QString& replacement, bool reserved1, bool caseSensitive,
                                bool reserved2)
{
    Q_UNUSED(reserved1) Q_UNUSED(reserved2)
    try {
        QTextCursor cursor = textCursor();
        if (!TextFind::replaceAll(cursor, find, replacement, caseSensitive)) {
            SystemBeep::current().beep();
            return false;
        }
        setTextCursor(cursor);
        setfieldfocus();
        return false;
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.F_replaceAll");
        return false;
    }
}

void RtfEditField::find(const QString& text)
{
    Q_UNUSED(text)
    if (Textmodul::openFindPanel)
        Textmodul::openFindPanel(this);
    else
        SystemBeep::current().beep();
}

void RtfEditField::TpageSetup()
{
    try {
        if (const PrintModuleApi* module = Textmodul::printing(window()))
            Textmodul::askPrinter(*module, Textmodul::textPrinter(*module), true, window());
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.TpageSetup");
    }
}

void RtfEditField::Tprint()
{
    try {
        const PrintModuleApi* module = Textmodul::printing(window());
        if (!module)
            return;
        QPrinter& printer = Textmodul::textPrinter(*module);
        const QPointer<RtfEditField> self(this);
        // The field may be deleted while the dialog is up, so self is tested after askPrinter has
        // returned and before the document is used.
        if (!Textmodul::askPrinter(*module, printer, false, window()) || !self)
            return;
        Textmodul::printDocument(*module, *document(), printer);
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.Tprint");
    }
}

void RtfEditField::showMargins()
{
    try {
        Textmodul::showMargins();
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.showMargins");
    }
}

void RtfEditField::showstats()
{
    // Kept RTF groups stand in the text as object characters; they are no characters of it.
    if (Textmodul::showTextStatistics)
        Textmodul::showTextStatistics(fieldText().remove(QChar::ObjectReplacementCharacter));
    else
        SystemBeep::current().beep();
}

// Events ----------------------------------------------------------------------------------------

void RtfEditField::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    Textmodul::Ewastefocus = this;
    emit gotfocus();
}

void RtfEditField::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    emit Lostfocus();
    // Lostfocus goes out while Ewastefocus still names this field. If a receiver has put in
    // another field meanwhile, that one stays.
    if (Textmodul::Ewastefocus == this)
        Textmodul::Ewastefocus = nullptr;
}

void RtfEditField::keyPressEvent(QKeyEvent* event)
{
    // The other modifiers are left out, so a keypad key or a held Alt does not keep a shortcut
    // from matching.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (event->key() == Qt::Key_Z || event->key() == Qt::Key_Y) {
            Mredo();
            return;
        }
        if (event->key() == Qt::Key_P) {
            TpageSetup();
            return;
        }
    } else if (mods == Qt::ControlModifier) {
        // These return before QTextEdit sees the key. Its own undo would bypass Mundo, which works
        // out again whether the text differs from the saved one.
        switch (event->key()) {
        case Qt::Key_Z: Mundo(); return;
        case Qt::Key_A: editselectall(); return;
        case Qt::Key_C: copy(); return;
        case Qt::Key_V: paste(); return;
        case Qt::Key_X: cut(); return;      // copy, then delete
        case Qt::Key_F: find(QString()); return;
        case Qt::Key_P: Tprint(); return;
        case Qt::Key_S: save(); return;
        default: break;
        }
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Raised before the base class moves the cursor, since the signal that asks for it comes
        // during that call.
        m_keyblocker = true;
        break;
    default:
        break;
    }
    QTextEdit::keyPressEvent(event);
}

void RtfEditField::contextMenuEvent(QContextMenuEvent* event)
{
    // Taken here: the field may be gone when this returns.
    event->accept();
    if (window())
        window()->activateWindow();
    // The field may go while its menu or what the menu chose is up (a presentation that ends
    // under them), and every child it has with it: the menu lives on the heap, and nothing of
    // the field is touched once it is gone.
    const QPointer<RtfEditField> self(this);
    const QPointer<QMenu> menu = new QMenu(this);
    const bool selected = textCursor().hasSelection();
    menu->addAction(QStringLiteral("Cut"))->setEnabled(selected && !isReadOnly());
    menu->addAction(QStringLiteral("Copy"))->setEnabled(selected);
    menu->addAction(QStringLiteral("Paste"))->setEnabled(canPaste());
    menu->addAction(QStringLiteral("Select All"));
    menu->addAction(QStringLiteral("Open URL"));
    QAction* chosen = menu->exec(event->globalPos());
    const QString command = chosen ? chosen->text() : QString();
    if (!self)
        return;
    delete menu.data();
    ContextExe(command, event->pos().x(), event->pos().y());
}

void RtfEditField::ContextExe(const QString& command, int x, int y)
{
    try {
        // Open URL may raise an alert, under which the field can go.
        const QPointer<RtfEditField> self(this);
        if (command == QLatin1String("Cut")) {
            cut();
        } else if (command == QLatin1String("Copy")) {
            copy();
        } else if (command == QLatin1String("Paste")) {
            paste();
        } else if (command == QLatin1String("Select All")) {
            editselectall();
        } else if (command == QLatin1String("Open URL")) {
            const QTextCursor cursor = textCursor();
            // A selection is given by start and length; without one the clicked place is passed
            // with a length of 0. Document positions can be used in fieldText, as each paragraph
            // end is one character there.
            if (cursor.hasSelection())
                TembryStringTools::SshowURL(fieldText(), cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
            else
                TembryStringTools::SshowURL(fieldText(), cursorForPosition(QPoint(x, y)).position(), 0);
        }
        if (self)
            viewport()->update();
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.ContextExe");
    }
}

// Export ----------------------------------------------------------------------------------------

namespace {

// Passes an export on to the writer. It shows how far it is and lets the window's thread run at
// its first piece and then at most every 50 ms; Command-period or Escape there cancels it, and
// the rest goes nowhere.
class PacedExportTarget : public RtfTarget {
public:
    PacedExportTarget(RtfTarget& writer, qint64 total, QProgressBar* bar) : m_writer(writer), m_total(total), m_bar(bar) {}
    void SetState(const RtfState& state) override
    {
        if (!m_cancelled)
            m_writer.SetState(state);
    }
    bool Write(const QString& text) override
    {
        // Long runs go in parts, so a single run does not hold the window for long.
        for (qsizetype from = 0; from < text.size() && !m_cancelled; from += kPiece) {
            // A run of 10000 characters goes as 4096, 4096 and 1808, with a look at the clock
            // after each part. A cancel during that look ends the loop before the next part.
            const QString piece = text.mid(from, kPiece);
            m_writer.Write(piece);
            m_done += piece.size();
            pace();
        }
        return !m_cancelled;
    }
    int Preprocess() override { return m_writer.Preprocess(); }
    // After a cancel the writer is not finished, and its output is of no use; exportRTF asks
    // cancelled and drops it.
    int Postprocess(qint64 value) override { return m_cancelled ? 0 : m_writer.Postprocess(value); }
    void UnknownCommandfound(bool flag) override { m_writer.UnknownCommandfound(flag); }
    void Keep(const RtfKept& group) override
    {
        if (m_cancelled)
            return;
        m_writer.Keep(group);
        // A kept group stands in the text as one object character, so it moves the progress on by
        // one.
        ++m_done;
        pace();
    }
    bool cancelled() const { return m_cancelled; }

private:
    static constexpr qsizetype kPiece = 4096;
    void pace()
    {
        // An invalid clock means that this is the first piece, which yields at once. The clock is
        // started again after the events have run, so their time does not count towards the pause.
        if (m_clock.isValid() && m_clock.elapsed() < RtfEditField::kExportYieldMs)
            return;
        if (m_bar) {
            // 50000 of 200000 characters give 25. The product is taken in 64 bits, and a total of
            // 0 gives 0 instead of a division by zero.
            m_bar->setValue(static_cast<int>(m_total > 0 ? m_done * 100 / m_total : 0));
            m_bar->repaint();
        }
        QCoreApplication::processEvents();
        if (globalrunning::GCancel(false))
            m_cancelled = true;
        m_clock.start();
    }

    RtfTarget& m_writer;
    qint64 m_total;
    qint64 m_done = 0;
    // The progress window deletes itself with its bar when it is closed, which can happen while
    // events run in pace, so the bar is tested before each use.
    QPointer<QProgressBar> m_bar;
    QElapsedTimer m_clock;
    bool m_cancelled = false;
};

}

// Writes the document as RTF and returns 0, the exporter's code or kExportCancelled. bytes is
// filled only on 0, so a cancelled or failed export leaves the caller's buffer as it was.
int RtfEditField::exportRTF(QByteArray& bytes)
{
    // The export walks a copy: what the window's thread does while it yields cannot pull the
    // document from under it. The field is read-only meanwhile.
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    const bool wasReadOnly = isReadOnly();
    // The field itself may go while the export yields (a presentation that ends): then the
    // save is off, and nothing of the field is touched.
    const QPointer<RtfEditField> self(this);
    const DataloadThread::Generation shown = m_generation;
    const quint64 generation = shown->load();
    QTextEdit::setReadOnly(true);
    auto restore = qScopeGuard([this, self, shown, wasReadOnly, generation] {
        // Unless the field was given something else to show meanwhile.
        if (self && shown->load() == generation)
            QTextEdit::setReadOnly(wasReadOnly);
    });
    QPointer<ProgressWindow> window;
    // The characters of the text, without the end of the last paragraph.
    const qint64 total = copy->characterCount() - 1;
    // Without the window the target gets no bar, but it still yields and looks for a cancel, so a
    // shorter export can be stopped as well.
    if (m_showprogress && total > kProgressFrom) {
        window = ProgressWindow::instance();
        window->setWindowTitle(QStringLiteral("D_ExportingRTF"));
        window->Progress->setMaximum(100);
        window->show();
    }
    auto close = qScopeGuard([window] {
        if (window)
            window->close();
    });
    RtfWriter writer;
    PacedExportTarget target(writer, total, window ? window->Progress : nullptr);
    const int exported = RtfExport::exportDocument(*copy, target);
    // target and writer are local and outlive the field, while m_lasterror does not, so self is
    // tested before the result is stored.
    if (!self || target.cancelled())
        return kExportCancelled;
    m_lasterror = exported;
    if (m_lasterror != 0)
        return m_lasterror;
    bytes = writer.bytes();
    return 0;
}

// Import ----------------------------------------------------------------------------------------

void RtfEditField::startImport(std::unique_ptr<FakeBinaryStream> stream, std::unique_ptr<RtfParser> parser)
{
    // The shared pointer makes the lambda copyable although a unique_ptr is inside. The call moves
    // the stream out, so the source can be asked only once.
    beginImport([held = std::make_shared<std::unique_ptr<FakeBinaryStream>>(std::move(stream))](DataloadSink&) {
        return std::move(*held);
    }, std::move(parser));
}

// Parses the stream on a loader's thread and brings its styled runs in through putIn. There is no
// LoadJob here: m_loaded is false while the import runs, and the step named ended takes the part
// that endLoad has for raw loads.
void RtfEditField::beginImport(DataloadThread::Source source, std::unique_ptr<RtfParser> parser)
{
    try {
        stopLoad();
        retireLoader();
        m_loaded = false;
        m_importUnfinished = false;
        m_unknownCommand = false;
        // Read only after stopLoad, which raises the number; taken earlier, it would make this
        // import void from the start. m_loaded is cleared after stopLoad for a like reason, as
        // that sets it to true.
        const quint64 mine = m_generation->load();
        auto ended = [this](bool complete) {
            m_loaded = true;
            m_ownMappings.reset();
            // The parser belongs to m_import and is asked while that exists. Only an RtfImport can
            // turn complete to false here; with another parser the loader's word stands.
            if (const auto* reader = dynamic_cast<const RtfImport*>(m_import->parser())) {
                m_unknownCommand = reader->unknownCommandFound();
                if (!reader->complete())
                    complete = false;
            }
            // save passes this flag on to textsave, so a document whose import broke off is not
            // taken for the whole one.
            m_importUnfinished = !complete;
            resetUndo();
            m_textHasChanged = false;
            // The field opens only when each condition holds; otherwise it stays closed as
            // SetRTFLoadStatus left it. m_heldReadOnly is used instead of false, so a lock set
            // during the import lasts beyond it.
            if (m_currtexttype == 6 && complete && !m_notloadedcomp && !m_unsaveable && canWrite(m_myf)) {
                QTextEdit::setReadOnly(m_heldReadOnly);
                EnableTbarElements(QString());
            }
            // Sent last, so a receiver that saves or loads again finds the flags and the undo
            // steps settled.
            emit importEnded(complete);
        };
        m_import = std::make_unique<DataloadThread>(std::move(source), std::move(parser), this, m_generation, mine,
                                                    [this](const QList<TextRun>& runs) { putIn(runs, true); }, ended);
        m_import->start();
    } catch (...) {
        Exc::MR(std::current_exception(), "RtfEditField.beginImport");
    }
}
