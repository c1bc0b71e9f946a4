/*
 * Fills one ItemMetadata for an item. readItem empties it, has the special data read and then
 * picks one further reader by the item's type: the IPTC record or the movie's user data.
 * readUserDataTexts also works alone on a filled record and replaces just the movie part.
 * Exceptions end here and are passed to Exc::MR.
 */
#include "metadata/MetaData.h"

#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "metadata/MetaDataManager.h"
#include "metadata/TembryMovieManager.h"
#include "metadata/TembryUserData.h"
#include "metadata/tembryMovie.h"

#include <memory>

namespace MetaData {

namespace {

constexpr int kNoMovie = -1;

// The movie is opened once for its facts and its texts.
int readUserData(const FolderItem& item, int languageCode, QList<QByteArray>& texts, SpecialData& special)
{
    const std::unique_ptr<tembryMovie> movie = TembryMovieManager::NewTembryMovie(item);
    // The facts are taken only from a movie that opened without error; otherwise special keeps
    // what it held.
    if (movie && movie->status() == 0) {
        special.SDMovieSize = movie->MeasurementString();
        special.SDDuration = movie->DurationString();
        special.SDMediaTypes = movie->mediatypes();
    }
    TembryUserData* data = movie ? movie->userdata() : nullptr;
    if (!data)
        return kNoMovie;
    // The language has to be set before GetAllText runs.
    data->Lcode = languageCode;
    data->returnalways00 = true;
    return data->GetAllText(QStringList(), texts);
}

}

QString Mchomp(const QString& text)
{
    try {
        qsizetype end = text.size();
        // "Title\r\n" shrinks from 7 characters to 5. Control characters before the last printable
        // one stay, and a text of nothing else becomes empty.
        while (end > 0 && text.at(end - 1).unicode() < 32)
            --end;
        return text.left(end);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Mchomp"));
        return QString();
    }
}

bool isIPTCHolder(const FolderItem& item)
{
    const QString type = item.MacType();
    return type == QLatin1String("IPTC") || type == QLatin1String("XTip") || FileTypes::McheckMacTypeImg(item);
}

bool isQTUDHolder(const FolderItem& item)
{
    const QString type = item.MacType();
    return type == QLatin1String("QTUD") || type == QLatin1String("XTqt") || FileTypes::McheckMacTypeMoov(item)
        || FileTypes::McheckMacTypeAudio(item);
}

void readUserDataTexts(const FolderItem& item, int languageCode, ItemMetadata& into)
{
    try {
        QList<QByteArray> texts;
        into.userDataResult = readUserData(item, languageCode, texts, into.special);
        // Texts gathered before a failure are dropped, so a nonzero result never stands beside
        // texts of an earlier language.
        into.userDataTexts = into.userDataResult == 0 ? texts : QList<QByteArray>();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.readUserDataTexts"));
    }
}

void readItem(const FolderItem& item, ItemBytes* bytes, int languageCode, ItemMetadata& into)
{
    try {
        into = ItemMetadata();
        into.item = item;
        if (item.isNil() || !item.Exists())
            return;
        // The record was emptied above: the special data describe this item alone.
        into.specialResult = MetaDataManager::MGetSpecial(item, into.specialKind, into.special, bytes);
        // IPTC is asked first, so an item that passes both tests gets no user data. MgetIPTC
        // resets its own fields but leaves special alone, which lets it follow MGetSpecial.
        if (isIPTCHolder(item)) {
            into.iptcResult = MgetIPTC(item, into, bytes);
        } else if (isQTUDHolder(item)) {
            readUserDataTexts(item, languageCode, into);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.readItem"));
    }
}

}
