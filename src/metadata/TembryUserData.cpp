#include "metadata/TembryUserData.h"

#include "filesystem/ItemRights.h"
#include "foundation/Exc.h"
#include "foundation/TextUtilitiesModul.h"
#include "metadata/MetaPropertyClass.h"
#include "metadata/TembryMovieManager.h"
#include "metadata/TembryVariableClass.h"
#include "metadata/tembryMovie.h"
#include "items/ItemResourceFork.h"
#include "items/TempFile.h"

#include "formats/QT_API.h"
#include "formats/QuickTimeMovieAtom.h"
#include "formats/ResultCodes.h"

namespace {

enum Rule {
    kUdReplacedAlways = 0,
    kUdNotReplaced = 1,
    kUdNotReplacedIfExists = 2,
    kUdAdded = 3,
    kUdReplacedDeleteOtherLanguages = 4,
    kUdDeletedAllLanguages = 5,
};

}

int TembryUserData::GetAllText(const QStringList& extraTypes, QList<QByteArray>& texts) const
{
    texts.clear();
    for (const std::uint32_t type : TembryMovieManager::QTUDTags)
        texts.append(GetTag(type));
    for (const QString& extra : extraTypes) {
        const QByteArray code = TextUtilitiesModul::ConvertQTUDtype(extra).leftJustified(4, ' ', true);
        const std::uint32_t type = std::uint32_t(std::uint8_t(code[0])) << 24 | std::uint32_t(std::uint8_t(code[1])) << 16
                                   | std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint32_t(std::uint8_t(code[3]));
        texts.append(GetTag(type));
    }
    return 0;
}

QByteArray TembryUserData::GetTag(std::uint32_t type) const
{
    try {
        // Empty texts add nothing, so no separator stands doubled or at an end.
        const auto joined = [&](std::uint16_t region) {
            QByteArray result;
            const int n = m_items.count(type);
            for (int i = 1; i <= n; ++i) {
                QByteArray text;
                if (!m_items.textIn(type, i, region, &text) || text.isEmpty())
                    continue;
                if (!result.isEmpty())
                    result.append(separator);
                result.append(text);
            }
            return result;
        };
        QByteArray result = joined(std::uint16_t(Lcode));
        if (returnalways00 && result.isEmpty())
            result = joined(0);
        return result;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryUserData.GetTag"));
        return QByteArray();
    }
}

bool TembryUserData::DoesUDExist(std::uint32_t type, int region) const
{
    const int n = m_items.count(type);
    for (int i = 1; i <= n; ++i) {
        if (m_items.textIn(type, i, std::uint16_t(region)))
            return true;
    }
    return false;
}

int TembryUserData::DeleteTag(std::uint32_t type, int region)
{
    // From the last down: a removed item moves the later ones up.
    for (int k = QT_API::CountUserDataTypeTB(&m_items, type); k >= 1; --k) {
        int left = 0;
        if (QT_API::RemoveUserDataTextTB(&m_items, type, k, std::uint16_t(region), &left) == 0 && left == 0)
            QT_API::REmoveUserDataTB(&m_items, type, k);
    }
    // What was not there to take out is no failure of the callers'.
    QT_API::ClearMoviesStickyerrorTB();
    return 0;
}

int TembryUserData::SetTag(const FolderItem& item, const QByteArray& value, std::uint32_t type, int region)
{
    const QuickTimeUserDataList before = m_items;
    try {
        Lcode = region;
        DeleteTag(type, region);
        // Only the exact separator splits; blanks around a part stay in it.
        QByteArray text;
        int part = 1;
        for (qsizetype i = 0; i <= value.size();) {
            const qsizetype next = separator.isEmpty() ? -1 : value.indexOf(separator, i);
            const qsizetype end = next < 0 ? value.size() : next;
            text = value.mid(i, end - i);
            if (!text.isEmpty()) {
                if (const int err = QT_API::AddUserDataTextTBM(&m_items, text, type, part, std::uint16_t(region));
                    err != 0) {
                    m_items = before;
                    return err;
                }
            }
            ++part;
            if (next < 0)
                break;
            i = next + separator.size();
        }
        if (const int err = SaveAMovieChanges(item); err != 0) {
            m_items = before;
            return err;
        }
        return 0;
    } catch (...) {
        m_items = before;
        Exc::MR(std::current_exception(), QStringLiteral("TembryUserData.SetTag"));
        return ResultCodes::kIOError;   // a caught failure must not read as a saved movie
    }
}

int TembryUserData::DeleteTagAllLanguages(std::uint32_t type)
{
    for (int k = m_items.count(type); k >= 1; --k)
        m_items.remove(type, k);
    return 0;
}

int TembryUserData::ReplaceQTUDVariables(const QByteArray& text, int region, const FolderItem& item, QByteArray& out) const
{
    out = text;
    if (!text.contains("<$"))
        return 0;
    return TextUtilitiesModul::ConvertToQTUD(
        TembryVariableClass().Mcheckforvariables(item, TextUtilitiesModul::ConvertfromQTUD(text, region)), region, out);
}

int TembryUserData::SaveAMovieChanges(const FolderItem& item)
{
    // Renaming over a file takes no right to the file itself: a file the user may not write is
    // refused here, as when it is written in place.
    if (FolderitemExt::MPermission(item, FolderitemExt::kWrite) != 1)
        return ResultCodes::kAccessDenied;
    if (const int err = m_file.save(item, m_items.encode()); err != 0)
        return err;
    // The saved file is a new one: the next save is measured against it, not the one replaced.
    QuickTimeMovieFile saved;
    if (QuickTimeMovieFile::open(item, saved) == 0)
        m_file = saved;
    return 0;
}

int TembryUserData::applyRule(int rule, std::uint32_t type, const QuickTimeUserDataList& from, const FolderItem& item,
                              QSet<quint64>& cleared)
{
    const int count = from.count(type);
    if (rule == kUdDeletedAllLanguages)
        return DeleteTagAllLanguages(type);
    if (rule != kUdReplacedAlways && rule != kUdNotReplacedIfExists && rule != kUdAdded
        && rule != kUdReplacedDeleteOtherLanguages)
        return 0;
    for (int j = 1; j <= count; ++j) {
        QuickTimeUserDataList::Text text;
        if (!from.firstText(type, j, text))
            return kTemplateItemUnread;
        QByteArray bytes;
        if (const int err = ReplaceQTUDVariables(text.bytes, text.region, item, bytes); err != 0)
            return err;
        if (rule == kUdReplacedAlways) {
            // Each region once per application: regions 0, 1, 0 keep the first text of region 0.
            const quint64 key = quint64(type) << 16 | text.region;
            if (!cleared.contains(key)) {
                DeleteTag(type, text.region);
                cleared.insert(key);
            }
        } else if (rule == kUdNotReplacedIfExists) {
            if (DoesUDExist(type, text.region))
                continue;
        } else if (rule == kUdReplacedDeleteOtherLanguages && j == 1) {
            DeleteTagAllLanguages(type);
        }
        if (const int err = m_items.appendText(type, text.region, bytes); err != 0)
            return err;
    }
    return 0;
}

int TembryUserData::CopyUserData(const FolderItem& item, const FolderItem& templateFile)
{
    try {
        if (templateFile.isNil() || !templateFile.Exists() || item.isNil() || !item.Exists())
            return ResultCodes::kFileNotFound;
        const std::unique_ptr<tembryMovie> opened = TembryMovieManager::NewTembryMovie(templateFile);
        const TembryUserData* source = opened ? opened->userdata() : nullptr;
        if (!source)
            return ResultCodes::kFileNotFound;
        const std::unique_ptr<ItemResourceFork> fork = ItemResourceFork::open(templateFile.nativePath());
        if (!fork)
            return kNoRuleResource;
        const QString rules = QString::fromLatin1(fork->GetResource(QStringLiteral("PROP"), 0));
        if (rules.isEmpty())
            return kNoRules;
        // Every change is made to a copy: a failure part way leaves this movie as it was.
        const QuickTimeUserDataList before = m_items;
        int rule = kUdReplacedAlways;
        QSet<quint64> cleared;
        for (std::size_t i = 0; i < TembryMovieManager::QTUDTags.size(); ++i) {
            // A type past the end of the string keeps the rule of the type before it.
            rule = MetaPropertyClass::RuleAt(rules, qsizetype(i), rule);
            if (const int err = applyRule(rule, TembryMovieManager::QTUDTags[i], source->items(), item, cleared);
                err != 0) {
                m_items = before;
                return err;
            }
        }
        if (const int err = SaveAMovieChanges(item); err != 0) {
            m_items = before;
            return err;
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryUserData.CopyUserData"));
        return ResultCodes::kIOError;   // a caught failure must not read as a saved movie
    }
}

int TembryUserData::DeleteAllUserdata(const FolderItem& item, int region)
{
    try {
        const QuickTimeUserDataList before = m_items;
        for (const std::uint32_t type : TembryMovieManager::QTUDTags) {
            if (region == -1)
                DeleteTagAllLanguages(type);
            else
                DeleteTag(type, region);
        }
        if (const int err = SaveAMovieChanges(item); err != 0) {
            m_items = before;
            return err;
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryUserData.DeleteAllUserdata"));
        return ResultCodes::kIOError;
    }
}

int TembryUserData::MakeUDTemplate(const FolderItem& target, bool flag, int n) const
{
    Q_UNUSED(flag);
    Q_UNUSED(n);
    try {
        if (target.isNil())
            return ResultCodes::kFileNotFound;
        // Type by type in the known order, each item byte for byte with all its regions.
        QuickTimeUserDataList copies;
        for (const std::uint32_t type : TembryMovieManager::QTUDTags) {
            for (const QuickTimeUserDataList::Item& item : m_items.items()) {
                if (item.type == type)
                    copies.append(item);
            }
        }
        // A new file only: a template never takes the place of another file.
        TempFile file(target.nativePath());
        if (file.status() != 0)
            return file.status();
        if (const int err = file.write(QuickTimeMovieAtom::emptyMovieFile(copies.encode())); err != 0)
            return err;
        return file.commit(false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryUserData.MakeUDTemplate"));
        return ResultCodes::kIOError;
    }
}
