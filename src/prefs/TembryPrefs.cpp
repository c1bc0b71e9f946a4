#include "prefs/TembryPrefs.h"

#include "formats/ResourceForkCodec.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "inspector/AreaLayoutModel.h"
#include "items/BinaryStream.h"
#include "items/FileUpdate.h"
#include "items/MacMetadata.h"
#include "items/TempFile.h"
#include "prefs/PrefsDataFork.h"
#include "prefs/PrefsResources.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"

#include <QDir>
#include <QFile>

namespace {

const QString kSupportFolder = QStringLiteral("Ostrel Preferences");
const QString kZelmoFolder = QStringLiteral("Zelmo");
const QString kFileName = QStringLiteral("PendrimoryPrefs2");
constexpr char kFileType[] = "PREF";
const QString kUnsavedNoteName = QStringLiteral("PendrimoryPrefs2 not saved");

// The longest data fork the settings can make: nothing after it is ever read.
constexpr qint64 kLongestDataFork = 616 + 16 * PrefsDataFork::kMaxTextBytes;

FolderItem childFolder(const FolderItem& parent, const QString& name, bool create)
{
    if (parent.isNil())
        return {};
    const FolderItem folder = parent.Child(name);
    if (folder.Exists())
        return folder.Directory() ? folder : FolderItem();
    if (!create || folder.CreateAsFolder() != 0)
        return {};
    return folder;
}

// The settings of any length as a new resource fork; an empty array when they do not fit.
QByteArray encodeResources()
{
    ResourceForkCodec fork;
    for (const PrefsResources::Resource& r : PrefsResources::collect()) {
        ResourceForkCodec::Resource resource;
        resource.type = r.type;
        resource.id = static_cast<std::int16_t>(r.id);
        resource.name = r.name;
        resource.hasName = !r.name.isEmpty();
        resource.data = r.data;
        if (fork.add(resource) != 0)
            return {};
    }
    QByteArray bytes;
    return fork.encode(bytes) == 0 ? bytes : QByteArray();
}

// The file's type, creator and resource fork live in its sidecar, which is the program's own:
// one that cannot be read is replaced whole, and the old fork goes with every write.
int writeSidecar(const FolderItem& file, const TembryPrefs::Contents& contents)
{
    MacMetadata metadata;
    if (file.readMetadata(metadata) != 0)
        metadata = MacMetadata();
    metadata.setType(QByteArray(kFileType));
    metadata.setCreator(contents.creator);
    metadata.sidecar().setResourceFork(contents.resourceFork);
    return file.writeMetadata(metadata);
}

// A fork that cannot be read leaves the settings as they are.
void readResources(const QByteArray& bytes)
{
    ResourceForkCodec fork;
    if (bytes.isEmpty() || ResourceForkCodec::decode(bytes, fork) != 0) {
        globalrunning::ccc(QStringLiteral("no preferences resources"));
        return;
    }
    QList<PrefsResources::Resource> resources;
    const QList<ResourceForkCodec::Resource>& decoded = fork.resources();
    resources.reserve(decoded.size());
    for (const ResourceForkCodec::Resource& r : decoded)
        resources.append({r.type, r.id, r.name, r.data});
    PrefsResources::apply(resources, &PrefsResources::resolveFolderRecord);
}

void logWindowValues()
{
    globalrunning::ccc(QStringLiteral("w ") + QString::number(Masse::eW1W));
    globalrunning::ccc(QStringLiteral("h ") + QString::number(Masse::ew1h));
    globalrunning::ccc(QStringLiteral("vorschau ") + QString::number(AreaLayoutModel::current().ezu2()));
}

}

FolderItem TembryPrefs::prefsFile(bool create)
{
    // A new account may have no configuration folder yet: without it every quit would fail
    // to save and every start would be a first start.
    const FolderItem config = FolderItem::PreferencesFolder();
    if (create && !config.isNil() && !config.Exists())
        QDir().mkpath(config.path());
    const FolderItem support = childFolder(config, kSupportFolder, create);
    const FolderItem zelmo = childFolder(support, kZelmoFolder, create);
    return zelmo.isNil() ? FolderItem() : zelmo.TrueChild(kFileName);
}

int TembryPrefs::noteFailedWrite(int err, const QString& file)
{
    try {
        const FolderItem support = childFolder(FolderItem::PreferencesFolder(), kSupportFolder, true);
        if (support.isNil())
            return ResultCodes::kFileNotFound;
        TempFile temp(support.Child(kUnsavedNoteName).nativePath());
        const QByteArray note = QByteArray::number(err) + '\n' + file.toUtf8() + '\n';
        if (const int written = temp.write(note); written != 0)
            return written;
        return temp.commit();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PrefsNote"));
        return ResultCodes::kIOError;
    }
}

bool TembryPrefs::takeFailedWriteNote(int& err, QString& file)
{
    try {
        err = 0;
        file.clear();
        const FolderItem support = childFolder(FolderItem::PreferencesFolder(), kSupportFolder, false);
        if (support.isNil())
            return false;
        QFile note(support.Child(kUnsavedNoteName).path());
        if (!note.open(QIODevice::ReadOnly))
            return false;
        const QList<QByteArray> lines = note.read(64 * 1024).split('\n');
        note.close();
        // Taken once: a note that cannot be removed would be told at every start.
        if (!note.remove())
            return false;
        bool number = false;
        err = lines.value(0).toInt(&number);
        if (!number || err == 0)
            err = ResultCodes::kIOError;
        file = QString::fromUtf8(lines.value(1));
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PrefsNoteRead"));
        return false;
    }
}

bool TembryPrefs::AMwritePrefsFile()
{
    return writePrefsFile() == 0;
}

int TembryPrefs::writePrefsFile()
{
    return writePrefsFile(encodeContents());
}

int TembryPrefs::writePrefsFile(const Contents& contents)
{
    try {
        logWindowValues();
        return writeContents(contents);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PrefsWrite"));
        return ResultCodes::kIOError;
    }
}

int TembryPrefs::writeContents(const Contents& contents)
{
    try {
        const FolderItem file = prefsFile(true);
        if (file.isNil())
            return ResultCodes::kFileNotFound;
        // A sidecar that cannot be read is replaced by our own first: the data's replacement
        // keeps the file's creation date there, and never writes over what it cannot read.
        if (MacMetadata current; file.Exists() && file.readMetadata(current) != 0) {
            if (const int err = writeSidecar(file, contents); err != 0)
                return err;
        }
        // Renamed into place only when whole: a failure leaves the old file untouched. The
        // file keeps its owner, mode, attributes and access lists; a link stays.
        if (const int err = FileUpdate::write(file.nativePath(), contents.dataFork); err != 0)
            return err;
        return writeSidecar(file, contents);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PrefsWrite"));
        return ResultCodes::kIOError;
    }
}

TembryPrefs::Contents TembryPrefs::encodeContents()
{
    return {PrefsDataFork::encode(), encodeResources(), Masse::EmyCreatorCode.toLatin1()};
}

QByteArray TembryPrefs::encodeFile()
{
    return encodeContents().joined();
}

QByteArray TembryPrefs::readFile()
{
    try {
        const FolderItem file = prefsFile(false);
        if (file.isNil() || !file.Exists())
            return {};
        const std::unique_ptr<BinaryStream> stream = file.OpenAsBinaryFile(false);
        if (!stream)
            return {};
        // Longer than any the settings make is different enough.
        const QByteArray dataFork = stream->Read(kLongestDataFork + 1);
        stream->Close();
        return dataFork + file.resourceForkBytes();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PrefsReadBytes"));
        return {};
    }
}

int TembryPrefs::AMreadPrefsFile(std::optional<QByteArray>* asRead)
{
    try {
        if (asRead)
            asRead->reset();
        const FolderItem file = prefsFile(false);
        if (file.isNil() || !file.Exists()) {
            globalrunning::ISfirststartup = true;
            if (asRead)
                asRead->emplace();
            return 0;
        }
        const std::unique_ptr<BinaryStream> stream = file.OpenAsBinaryFile(false);
        // One byte more than the settings use, as readFile takes it: the caller's copy then
        // tells an over-long file from ours.
        const QByteArray read = stream ? stream->Read(kLongestDataFork + 1) : QByteArray();
        if (stream)
            stream->Close();
        const QByteArray resources = file.resourceForkBytes();
        if (asRead && stream)
            asRead->emplace(read + resources);
        const QByteArray bytes = read.left(kLongestDataFork);
        if (bytes.isEmpty()) {
            globalrunning::ISfirststartup = true;
            return 0;
        }
        const int values = PrefsDataFork::decode(bytes);
        readResources(resources);
        SettingsModel::shared().announceAllChanged();
        logWindowValues();
        return values;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PrefsRead"));
        return 0;
    }
}
