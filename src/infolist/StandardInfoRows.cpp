/*
 * Builds the texts of the standard rows from one snapshot of an item and from special data passed
 * in. MStandardinfo writes the item's own fields first, with separate branches for volumes and
 * other items because the two use fields 6 to 9 for different facts, and then leaves fields 11 to
 * 19 to MspecialRows. The values and the state belong to the caller and are changed in place, so
 * an exception midway leaves what was written up to then.
 */
#include "infolist/StandardInfoRows.h"

#include "filesystem/Labels.h"
#include "foundation/DateTexts.h"
#include "foundation/Exc.h"
#include "foundation/TembryStringTools.h"
#include "infolist/ApplicationInfo.h"
#include "metadata/MetaData.h"
#include "items/ItemKinds.h"
#include "items/ItemSnapshot.h"
#include "items/MountTable.h"
#include "items/VolumeInformation.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTime>

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

namespace StandardInfoRows {

namespace {

constexpr int kFirstBackupYear = 1957;

QString wholePart(const QString& number)
{
    return QString::number(static_cast<qint64>(std::floor(number.toDouble())));
}

// A type or creator code as the list shows it: NUL characters as blanks.
QString codeText(const QString& code)
{
    QString text = code;
    text.replace(QChar(0), QLatin1Char(' '));
    return text;
}

// The path below the home folder, or from the volume's name, each name followed by "/". The
// volume is the mount table's longest mount point above the path: no look at the item again.
QString pathString(const FolderItem& item)
{
    const QByteArray path = item.nativePath();
    const QByteArray home = QFile::encodeName(QDir::homePath());
    const auto names = [](const QByteArray& below) {
        return below.isEmpty() ? QString() : QFile::decodeName(below) + QLatin1Char('/');
    };
    // The slash after the home path keeps "/home/user2" from passing as a folder below
    // "/home/user". With that home, "/home/user/Documents/Report.txt" gives
    // "Documents/Report.txt/". The home folder itself does not match and is named from its volume.
    if (home.size() > 1 && path.startsWith(home + '/'))
        return names(path.mid(home.size() + 1));
    QByteArray root = "/";
    for (const MountTable::Mount& mount : MountTable::volumes()) {
        const QByteArray& point = mount.mountPoint;
        // The longest match wins, so files on a mount inside another mount are named from the
        // inner one. Comparing with a slash appended keeps "/mnt/usb2" from matching "/mnt/usb".
        if (point.size() > root.size() && (path == point || path.startsWith(point + '/')))
            root = point;
    }
    const QString volume = root == "/" ? FolderItem::startupVolumeName()
                                       : QFile::decodeName(root.mid(root.lastIndexOf('/') + 1));
    // Any mount point but "/" is followed by a slash that has to go too: "/mnt/usb/a.txt" leaves
    // "a.txt" and gives "usb/a.txt/". For the mount point itself nothing is left, which gives
    // "usb/".
    return volume + QLatin1Char('/') + names(path.mid(root == "/" ? 1 : root.size() + 1));
}

}

QString groupedNumber(double value)
{
    QLocale locale;
    // Clearing this option turns grouping on even where the default locale leaves the separators
    // out; the change stays in the local copy.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<qint64>(std::llround(value)));
}

QString catalogDateText(const Date& date)
{
    // The date's own wall-clock fields: a local QDateTime would ask the zone again for each date.
    const QDate day(date.Year(), date.Month(), date.Day());
    const QTime time(date.Hour(), date.Minute(), date.Second());
    return DateTexts::abbreviatedDate(day).left(2) + QStringLiteral(", ") + DateTexts::shortDate(day)
           + QStringLiteral(", ") + DateTexts::longTime(time);
}

QString MCreatorName(const FolderItem& item)
{
    return ItemKinds::contentTypeOf(item).comment();
}

QString resolutionText(const SpecialData& s)
{
    const bool x = !s.SDXresolution.isEmpty();
    const bool y = !s.SDYresolution.isEmpty();
    if (!x && !y)
        return {};
    const QString unit = QLatin1Char(' ') + s.SDResolutionunit;
    // One figure stands for both axes when their texts are equal or only one is present; "300" and
    // "150" give "300 x 150" and the unit.
    if (s.SDXresolution == s.SDYresolution || !x)
        return wholePart(x ? s.SDXresolution : s.SDYresolution) + unit;
    if (!y)
        return wholePart(s.SDXresolution) + unit;
    return wholePart(s.SDXresolution) + QStringLiteral(" x ") + wholePart(s.SDYresolution) + unit;
}

QString dimensionsText(const SpecialData& s)
{
    if (s.SDwidth.isEmpty() && s.SDheight.isEmpty())
        return {};
    QString text = s.SDheight.isEmpty() ? s.SDwidth : s.SDwidth + QStringLiteral(" x ") + s.SDheight + QStringLiteral(" px");
    if (!s.SDorientation.isEmpty())
        text += QStringLiteral(", ") + s.SDorientation;
    return text;
}

QString pagesText(const SpecialData& s)
{
    QString text;
    // Page "3" of "12" gives "3 / 12", a page number alone gives "Page 3", and a total alone
    // stands without a label.
    if (!s.SDPageNumber.isEmpty() && !s.SDPages.isEmpty())
        text = s.SDPageNumber + QStringLiteral(" / ") + s.SDPages;
    else if (!s.SDPageNumber.isEmpty())
        text = QStringLiteral("Page ") + s.SDPageNumber;
    else
        text = s.SDPages;
    if (!s.SDPageOrder.isEmpty())
        text += QStringLiteral(", ") + s.SDPageOrder;
    return text;
}

QString dataFormatText(const SpecialData& s)
{
    QString text = s.SDDataformat;
    if (!text.isEmpty() && !s.SDDCS.isEmpty())
        text += QStringLiteral(", ") + s.SDDCS;
    else if (text.isEmpty())
        text = s.SDDCS;
    // The comparison is exact, so "yes" or "YES" adds nothing.
    if (s.SDEMBedd == QLatin1String("Yes"))
        text += QStringLiteral(", includes: ") + s.SDCreator + QStringLiteral(" format");
    return text;
}

QString colourText(const SpecialData& s)
{
    // Built in advance but used only when a bit depth is present: "RGB" with "8" reads "RGB, 8 bit
    // / channel".
    const QString depth = s.SDbitdepth + QStringLiteral(" bit / channel");
    if (!s.SDPhotometricInterpretation.isEmpty() && !s.SDbitdepth.isEmpty())
        return s.SDPhotometricInterpretation + QStringLiteral(", ") + depth;
    if (!s.SDPhotometricInterpretation.isEmpty())
        return s.SDPhotometricInterpretation;
    return s.SDbitdepth.isEmpty() ? QString() : depth;
}

void MStandardinfo(const FolderItem& item, const SpecialData& special, const SizeText& Msizestring,
                   Values& EEInfo, ItemState& state)
{
    // Marks how far the filling got. The catch block puts it into the reported text, so it is
    // raised before the work it stands for.
    int step = 0;
    try {
        // Reset ahead of the early returns, so a nil or missing item does not keep the volume flag
        // of the item before it.
        state.isvolume = false;
        if (item.isNil())
            return;
        // One look: every question below is answered from this snapshot.
        const FolderItem f = item.withCurrentSnapshot();
        if (!f.Exists())
            return;
        step = 1;
        state.FileKind = 0;       // the metadata reader's kind bits, once it reads files
        step = 2;
        EEInfo[9].clear();
        step = 3;
        state.Epathstring = pathString(f);
        step = 4;
        // The label sits in bits 1 to 3 of the Finder flags: flags of 12 shift to 6, which is
        // label 6.
        state.glab = std::max(0, static_cast<int>((f.finderFlags() >> 1) & 7));
        state.labelc = Labels::MgetLabelcolor(state.glab);
        EEInfo[3] = QStringLiteral("    ") + Labels::MgetLabelname(state.glab);
        step = 5;
        // An absent date writes nothing, here and for the dates below, so the field keeps the text
        // the caller passed in.
        if (const std::optional<Date> created = f.CreationDate())
            EEInfo[4] = catalogDateText(*created);
        if (const std::optional<Date> modified = f.ModificationDate())
            EEInfo[5] = catalogDateText(*modified);
        const bool hasParent = !f.isVolume();
        if (hasParent) {
            // The size function may be empty, which counts as no size text; the result goes into
            // field 9 after the dates.
            const QString size = Msizestring ? Msizestring(f) : QString();
            if (const std::optional<Date> changed = f.AttributeModificationDate())
                EEInfo[6] = catalogDateText(*changed);
            if (const std::optional<Date> accessed = f.AccessDate())
                EEInfo[7] = catalogDateText(*accessed);
            if (const std::optional<Date> backup = f.BackupDate()) {
                // A backup date of zero seconds, or one before 1957, counts as no backup and shows
                // as "-".
                EEInfo[8] = backup->TotalSeconds() == 0 || backup->Year() < kFirstBackupYear ? QStringLiteral("-")
                                                                                               : catalogDateText(*backup);
            }
            EEInfo[9] = size;
            EEInfo[10].clear();
        } else {
            step = 9;
            state.isvolume = true;
            VolumeInformation volume;
            // The exception ends the filling: it is reported with step 9, and fields 6 to 19 are
            // not filled from this volume.
            if (const int error = VolumeInformation::of(f, volume); error != 0)
                throw std::runtime_error("no volume information " + std::to_string(error));
            EEInfo[6] = QString::fromLocal8Bit(volume.fileSystemType)
                        + (volume.readOnly ? QStringLiteral("   (Locked)") : QString());
            EEInfo[7] = TembryStringTools::Goodsizes(volume.Totalbytes());
            EEInfo[8] = TembryStringTools::Goodsizes(volume.Freebytes());
            const double used = volume.Totalbytes() - volume.Freebytes();
            EEInfo[9] = TembryStringTools::Goodsizes(used) + QStringLiteral(" (") + groupedNumber(used)
                        + QStringLiteral(" Bytes)");
            // Linux keeps no separate counts of a volume's files and folders.
            EEInfo[10].clear();
        }
        step = 10;
        // A folder that is neither a package nor a volume has its size counted later; until then
        // this notice stands in the field.
        if (f.Directory() && hasParent && !(ItemKinds::flagsOf(f) & ItemKinds::kIsPackage))
            EEInfo[9] += QStringLiteral(" Calculating...");
        EEInfo[2].clear();
        // Field 2 is made of type, creator and name, joined by colons. An alias supplies them from
        // its own codes and kind; another item that is no volume gets them from ApplicationInfo,
        // which also fills field 10.
        if (f.Alias()) {
            EEInfo[2] = MetaData::Mchomp(codeText(f.MacType())) + QLatin1Char(':')
                        + MetaData::Mchomp(codeText(f.MacCreator())) + QLatin1Char(':') + MCreatorName(f);
        } else if (!state.isvolume) {
            ApplicationInfo info;
            info.applicationinfo(f);
            EEInfo[10] = info.fullstring();
            EEInfo[2] = info.Type() + QLatin1Char(':') + info.Creator() + QLatin1Char(':') + info.name();
        }
        step = 11;
        MspecialRows(special, EEInfo);
        step = 12;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("stadardinfo ") + QString::number(step));
    }
}

// Assigns each of the fields 11 to 19 without a condition, so an absent fact clears the text left
// from the item before.
void MspecialRows(const SpecialData& special, Values& EEInfo)
{
    // PDF documents take rows 12 to 19 from their own reader once it exists.
    EEInfo[11] = special.SDCompression;
    // A movie's facts stand where a picture's size, resolution and colours do.
    const bool movie = !special.SDDuration.isEmpty();
    // The duration alone decides between movie and picture; without one the text builders run and
    // return an empty text where their facts are absent.
    EEInfo[12] = movie ? special.SDMovieSize : dimensionsText(special);
    EEInfo[13] = movie ? special.SDDuration : resolutionText(special);
    EEInfo[14] = movie ? special.SDMediaTypes : colourText(special);
    EEInfo[15] = special.SDColorProfile;
    EEInfo[16] = special.SDalpha;
    EEInfo[17] = special.SDClippingpath;
    EEInfo[18] = dataFormatText(special);
    EEInfo[19] = pagesText(special);
}

}
