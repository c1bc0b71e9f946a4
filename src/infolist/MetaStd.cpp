/*
 * Fills and maintains the info list's shared tables: field labels, IPTC identifiers, area order
 * and the digit rules of metadata templates. SetStandardbezeichner loads the built-in labels and
 * copies them as the standard set; GetStoredFieldnames then lays the user's names over the working
 * labels, and in the reverse order those names would be overwritten. MetaTemplateCheck loads an
 * item's rules into shared strings that MetaTemplateWrite changes and stores. The user's labels
 * travel as XML, written by storedFieldnamesDocument and read by applyStoredFieldnames, which
 * match by position.
 */
#include "infolist/MetaStd.h"

#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/globalrunning.h"
#include "foundation/vantryFolders.h"
#include "infolist/InfoListLinks.h"
#include "infolist/QTLanguages.h"
#include "infolist/ListboxPopUpManager.h"
#include "infolist/TemplateRules.h"
#include "formats/ResultCodes.h"
#include "metadata/MetaData.h"
#include "metadata/TembryMovieManager.h"
#include "items/BinaryStream.h"
#include "items/ItemResourceFork.h"

#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>
#include <fcntl.h>

namespace {

using namespace InfoListboxModul;

// Built-in labels of the fixed fields; the metadata ranges take theirs from the metadata tables.
struct FactoryLabels {
    // The id of the first label; the others count up from it, so in the block at 20 "Title" is 20
    // and "Target Printer" is 27.
    int first;
    std::initializer_list<const char*> labels;
};
// A label's place in its block is its field id. Inserting one shifts all later labels of that
// block, and the first block already reaches 19, directly before the next at 20.
const FactoryLabels kFactoryLabels[] = {
    {2, {"Type/Creator", "Label", "Creation", "Modified", "Attribute", "Accessed", "Backup", "Size",
         "Version", "Compression", "Size (W x H)", "Resolution", "Color", "Color Profile", "Alphachannel",
         "Clippingpath", "Dataformat", "Pages"}},
    {20, {"Title", "Created", "Creator", "Software", "Model", "For", "Host", "Target Printer"}},
    {30, {"Emb. Images", "Fonts", "Needed F.", "Supplied F.", "Proc. Color", "Custom Color", "Custom CMYK",
          "Resources", "Needed R.", "Supplied R."}},
    {44, {"Owner", "Access", "Group", "Access", "Others"}},
    {171, {"Creation", "Modified", "Signature", "Locked", "Startup", "Capacity", "Used", "Available",
           "File count", "Folder count", "RefNum", "Drive number", "Block size", "Blocks", "Av. Blocks",
           "Files > 2 GB", "Cat search"}},
    {200, {"Creator", "Version", "Created", "Digitized", "Exposure", "F Number", "Exposure Bias", "Program",
           "Exp. Index", "Focal Length", "Metering", "Flash", "Brightness", "Light Source", "Subj. Distance",
           "Sensing", "ISO", "Rendering", "Mode", "White Balance", "Digital Zoom", "Focal Length",
           "Capture Type", "Gain Control", "Contrast", "Saturation", "Sharpness", "Distance Range"}},
};

constexpr int kFirstIptcField = 80;
constexpr int kFirstQtudField = 130;
// The id of "Cat search", the last of the 17 labels that start at 171; it has to move when that
// block changes length.
constexpr int kLastVolumeField = 187;
constexpr int kStoredFieldCount = 240;         // fields 0 to 239; the last slot is never stored
constexpr qint64 kLargestNamesFile = 16 * 1024 * 1024;
constexpr int kSaveFailedOperation = 70;       // "The file '<name>' couldn't be saved, "

const QString kRootElement = QStringLiteral("iptcfieldnames");
const QString kEntryElement = QStringLiteral("infofieldname");
const QString kNameElement = QStringLiteral("name");

}

void MetaStd::SetStandardbezeichner()
{
    try {
        for (const FactoryLabels& block : kFactoryLabels) {
            int id = block.first;
            for (const char* label : block.labels)
                EEinfoBezeichner[id++] = QString::fromUtf8(label);
        }
        klastvol = kLastVolumeField;
        for (std::size_t i = 0; i < MetaData::IPTCbezeichner.size(); ++i)
            EEinfoBezeichner[kFirstIptcField + i] = QString::fromUtf8(MetaData::IPTCbezeichner[i].name);
        // The end is inclusive: 20 names starting at 80 fill 80 to 99.
        klastIPTC = kFirstIptcField + static_cast<int>(MetaData::IPTCbezeichner.size()) - 1;
        // The last QuickTime name has no field: the range ends one short of the table.
        const int qtudLast = static_cast<int>(TembryMovieManager::QTUDBezeichner.size()) - 1;
        for (int i = 0; i < qtudLast; ++i)
            EEinfoBezeichner[kFirstQtudField + i] = QString::fromUtf8(TembryMovieManager::QTUDBezeichner[i]);
        // Also inclusive: a table of 5 names gives qtudLast 4, labels at 130 to 133 and an end of
        // 133.
        klastqtud = kFirstQtudField - 1 + qtudLast;
        InfoListLinks::EEQTLanguageCode = QTLanguages::regionNames();
        // Copies the labels while they are still the built-in ones. MetaInfoStatic finds IPTC
        // fields through this copy, which is why a renamed field is still recognised.
        for (int id = 0; id <= EEinfolen && id < kInfoFieldCount; ++id)
            EEinfoBezeichnerStandard[id] = EEinfoBezeichner[id];
        // The default pick list of the Urgency field, written once; the user's edits stay.
        ListboxPopUpManager().McreateTemplateMenus();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaStd.SetStandardbezeichner"));
    }
}

void MetaStd::MinfosortTostandard()
{
    EEsorting = kStandardSorting;
}

bool MetaStd::isUsableSorting(const std::array<int, 16>& sorting)
{
    QSet<int> seen;
    // A base of 0 or the first repeated base fails the whole order; the sequence of the bases does
    // not matter.
    for (const int base : sorting) {
        if (base == 0 || seen.contains(base))
            return false;
        seen.insert(base);
    }
    return true;
}

namespace {

// Templates and metadata files carry their field rules in resource 'PROP' 0.
bool isTemplateFile(const FolderItem& item)
{
    if (!item.Exists())
        return false;
    const QString type = item.MacType();
    return type == QLatin1String("IPTC") || type == QLatin1String("QTUD") || type == QLatin1String("XTqt")
           || type == QLatin1String("XTip");
}

}

void MetaStd::MetaTemplateCheck(const FolderItem& item, bool groupEdit)
{
    using namespace InfoListboxModul;
    try {
        // Cleared before anything else, so an item that is no template, or whose fork does not
        // open, leaves no rules from the item shown before.
        EEIptcpropertyString.clear();
        EEIptcPropertyisLocal = false;
        if (EEIPTCBatchwrite && groupEdit) {
            // This flag also steers MetaTemplateWrite: while it is set, changes go to the batch
            // string and no file is touched.
            EEIptcPropertyisLocal = true;
            EEIptcpropertyStringBatch = TemplateRules::normalised(EEIptcpropertyStringBatch);
            EEIptcpropertyString = EEIptcpropertyStringBatch;
            return;
        }
        if (item.isNil() || !isTemplateFile(item))
            return;
        const std::unique_ptr<ItemResourceFork> fork = ItemResourceFork::open(item.nativePath());
        if (!fork)
            return;
        const QByteArray rules = fork->GetResource(QStringLiteral("PROP"), 0);
        // Whatever the file holds, the list and the appliers see fifty digits.
        EEIptcpropertyString = TemplateRules::normalised(QString::fromLatin1(rules));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaStd.MetaTemplateCheck"));
    }
}

int MetaStd::MetaTemplateWrite(const FolderItem& item, int fieldId, int rule)
{
    using namespace InfoListboxModul;
    constexpr int kNoTemplate = -108541;
    try {
        const bool isTemplate = !item.isNil() && isTemplateFile(item);
        // Batch rules need no template behind them, so the item is only required to be one when
        // the rules are not local.
        if (!isTemplate && !EEIptcPropertyisLocal)
            return kNoTemplate;
        const int position = TemplateRules::positionOfField(fieldId);
        if (position < 0)
            return -1;
        // A rule is one digit; anything else would put a sign or a second digit into the string.
        if (rule < 0 || rule > 9)
            return ResultCodes::kParamErr;
        // Starts from the rules now in memory, not from the file. MetaTemplateCheck must have
        // loaded them for this same item, or another item's digits would be stored with the
        // change. Rule 2 at position 3 changes only the fourth digit.
        QString rules = TemplateRules::normalised(EEIptcpropertyString);
        rules[position] = QLatin1Char(static_cast<char>('0' + rule));
        EEIptcpropertyString = rules;
        if (EEIptcPropertyisLocal) {
            EEIptcpropertyStringBatch = rules;
            return 0;
        }
        int error = 0;
        const std::unique_ptr<ItemResourceFork> fork = ItemResourceFork::open(item.nativePath(), &error);
        if (!fork)
            return ResultCodes::kFileNotFound;
        const QByteArray bytes = rules.toLatin1();
        const QString type = QStringLiteral("PROP");
        // An existing resource is replaced, since adding would be the wrong call for an id already
        // in use.
        error = fork->hasResource(type, 0) ? fork->ReplaceResource(bytes, type, 0, QString())
                                           : fork->AddResource(bytes, type, 0, QString());
        // Closed even after a failed write; the write's error is the one reported, and the close
        // result counts only when the write succeeded.
        const int closed = fork->Close();
        // The rule shows as set only when it reached the file.
        return error != 0 ? error : closed;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaStd.MetaTemplateWrite"));
        return ResultCodes::kIOError;
    }
}

void MetaStd::MInfoLIstboxOpen()
{
    try {
        // Uses the same offset as the labels in SetStandardbezeichner, so an id's label and its
        // dataset number come from one table entry.
        for (std::size_t i = 0; i < MetaData::IPTCbezeichner.size(); ++i)
            EEinfoIdentifier[kFirstIptcField + i] = MetaData::IPTCbezeichner[i].dataset;
        // Two areas on one base would mix their rows, and closing one would take the other's.
        if (!isUsableSorting(EEsorting))
            MinfosortTostandard();
        bool* const present[] = {&EEiptc, &EEiptc2, &EEExif, &EEspecial1, &EEspecial2,
                                 &EEpath, &EEQTUD, &EEQTinfo, &EEPSDinfo, &EEperm};
        EEsortcount = 0;
        // Sets each listed flag and counts it, so EEsortcount ends at 10. An area missing from
        // this list would be neither marked present nor counted.
        for (bool* flag : present) {
            *flag = true;
            ++EEsortcount;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaStd.MInfoLIstboxOpen"));
    }
}

QByteArray MetaStd::storedFieldnamesDocument(const Labels& labels)
{
    QByteArray document;
    QXmlStreamWriter writer(&document);
    writer.writeStartDocument();
    writer.writeStartElement(kRootElement);
    // Writes empty labels too. The reader counts entries and ignores the number in their names, so
    // leaving one out would move every later name to the wrong field.
    for (int id = 0; id < kStoredFieldCount; ++id) {
        writer.writeStartElement(kEntryElement + QString::number(id));
        writer.writeStartElement(kNameElement);
        writer.writeCharacters(labels[id]);
        writer.writeEndElement();
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return document;
}

int MetaStd::applyStoredFieldnames(const QByteArray& document, Labels& labels)
{
    // An entry's name is the text that is the first node inside the entry's first node; white
    // space alone is no node. Anything else in those places leaves the label as it is.
    enum class State { Skip, EntryStarted, FirstChildStarted, InName };
    QXmlStreamReader reader(document);
    // Names are collected in a copy that replaces labels only at the very end, so a document that
    // breaks off halfway changes nothing.
    Labels read = labels;
    State state = State::Skip;
    int depth = 0;
    // Raised at each entry before use, so the first entry is position 0, which is label 0.
    int position = -1;
    QString name;
    // Stores a finished name. An empty name, or an entry beyond the label table, is passed over
    // without an error, and either way the rest of the entry is skipped.
    const auto take = [&] {
        if (state == State::InName && !name.isEmpty() && position < kInfoFieldCount)
            read[position] = name;
        state = State::Skip;
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // No DTD: a document that declares its own entities could make them expand or fetch.
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return ResultCodes::kParamErr;
        const bool blank = token == QXmlStreamReader::Characters && reader.isWhitespace();
        // A name can arrive in several pieces, which are joined here. The test stands before the
        // one for blanks, so a piece made of spaces inside a name is kept.
        if (token == QXmlStreamReader::Characters && state == State::InName) {
            name += reader.text();
            continue;
        }
        if (blank || token == QXmlStreamReader::StartDocument || token == QXmlStreamReader::EndDocument)
            continue;
        // Any other token that gets this far, usually the closing tag, ends the name. This runs
        // before the depth changes and before a new entry can raise position.
        if (state == State::InName)
            take();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // The root is depth 1 and its children are the entries. For an entry holding a name
            // element with Title, the entry tag gives EntryStarted, the name tag
            // FirstChildStarted, the text InName, and the closing tag stores Title.
            if (depth == 2) {
                ++position;
                state = State::EntryStarted;
                continue;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
        if (state == State::EntryStarted)
            state = token == QXmlStreamReader::StartElement ? State::FirstChildStarted : State::Skip;
        else if (state == State::FirstChildStarted && token == QXmlStreamReader::Characters) {
            name = reader.text().toString();
            // Reached only when text is the first thing in the child. An empty name element meets
            // its closing tag instead, goes to Skip and leaves the label alone.
            state = State::InName;
        } else if (state == State::FirstChildStarted)
            state = State::Skip;
    }
    // The loop also stops on malformed or cut-off XML, so this check is what separates a complete
    // reading from a partial one.
    if (reader.hasError())
        return ResultCodes::kParamErr;
    labels = read;
    return ResultCodes::kNoErr;
}

void MetaStd::GetStoredFieldnames()
{
    try {
        const FolderItem file = vantryFolders().IPTCTagNameFile();
        // Having no file is the normal state before names are first saved; the built-in labels
        // stay and nothing is logged.
        if (file.isNil() || !file.Exists())
            return;
        QByteArray document;
        bool tooBig = false;
        const int error = BinaryStream::readWhole(AT_FDCWD, file.nativePath(), kLargestNamesFile, document, &tooBig);
        // A read failure is logged without an alert, and the labels stay as they were.
        if (error != 0 || tooBig) {
            globalrunning::ccc(QStringLiteral("field names not read ") + QString::number(error));
            return;
        }
        const int result = applyStoredFieldnames(document, EEinfoBezeichner);
        if (result != 0)
            globalrunning::ccc(QStringLiteral("field names not read ") + QString::number(result));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaStd.GetStoredFieldnames"));
    }
}

int MetaStd::SaveStoredFieldnames()
{
    // Declared outside the try block because the alert at the end names the file, even after an
    // exception.
    FolderItem file;
    int error = ResultCodes::kIOError;
    try {
        file = vantryFolders().IPTCTagNameFile();
        if (file.isNil())
            return ResultCodes::kDirNotFound;
        std::unique_ptr<BinaryStream> stream = file.CreateBinaryFile(QStringLiteral("TEXT"), &error);
        if (stream) {
            error = stream->Write(storedFieldnamesDocument(EEinfoBezeichner));
            // Close puts the new file in place only after it is synced; a failed write leaves the old one.
            const int closed = error == 0 ? stream->Close() : 0;
            if (error == 0)
                error = closed;
        }
        // Logged on success as well, with the number 0.
        globalrunning::ccc(QStringLiteral("xml write error ") + QString::number(error));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaStd.SaveStoredFieldnames"));
        // Turns an exception into an ordinary error, so the alert below appears and the caller
        // gets a non-zero result.
        error = ResultCodes::kIOError;
    }
    if (error != 0)
        MacErrors::Mdialog2(true, MacErrors::MreturnTextForErrNumber(error, kSaveFailedOperation, file),
                            QString(), QString(), QString());
    return error;
}
