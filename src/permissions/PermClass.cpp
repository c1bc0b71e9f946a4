/*
 * Reads owner, group and permission bits of the shown items and boils them down to one answer per
 * value, from which the row's texts, icons and enabled states are made. setF clears with null,
 * fills lists that run parallel to farr, and sets uid, gid and mode after the last item has been
 * read. The text and icon methods go through effectiveDigit, which takes the first readable item's
 * digit as long as mmixed reports no difference. m_loads links the two halves: null raises it, and
 * a setF that sees it changed after yielding gives up.
 */
#include "permissions/PermClass.h"

#include "filesystem/PermissionTranslator.h"
#include "foundation/Exc.h"
#include "permissions/PermAccounts.h"
#include "items/RemoteVolume.h"
#include "resources/ProjectPictures.h"
#include "settings/PermissionsModul.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// Clicks and keys stay queued while this runs; timers, repaints and posted calls get their turn,
// and one of those may start another load.
void yieldToEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}

PermClass::PermClass() = default;

void PermClass::makeCurrent()
{
    // Built on the first call and kept until the program ends, so PermCurr stays valid; a later
    // call sets the same pointer again.
    static PermClass model;
    PermissionsModul::PermCurr = &model;
}

void PermClass::setF(const FolderItem& item)
{
    setF(QList<FolderItem>{item});
}

void PermClass::setF(const QList<FolderItem>& given)
{
    try {
        // Reading yields to queued events between items, among them a newer display that loads
        // items of its own (or none): its load stands, and this one stops where it is. The
        // caller's list may change meanwhile too.
        const QList<FolderItem> items = given;
        const PermissionTranslator reader;
        null();
        // Taken after null, which raises the counter itself; taken before, the load would believe
        // itself superseded at the first check.
        const quint64 load = m_loads;
        // The last index, not the number of items: one item gives 0, an empty list gives -1. The
        // lists below therefore get n + 1 entries, and count keeps the same meaning.
        const int n = int(items.size()) - 1;
        count = n;
        // The caller's list itself: a group's is a hundred thousand items, whose copy the
        // window would make and fill before it reads a single one.
        farr = items;
        alluid = QList<int>(n + 1, 0);
        allgid = QList<int>(n + 1, 0);
        allmode = QList<int>(n + 1, 0);
        allread = QList<int>(n + 1, 0);
        for (QList<int>& digits : allModeInt)
            digits = QList<int>(n + 1, 0);
        // With no items, uid and gid keep kUnknown from null, and mode alone tells an empty
        // selection apart from an unreadable one.
        if (n < 0) {
            mode = -2;
            return;
        }
        int readUid = kUnknown;
        int readGid = kUnknown;
        int readMode = kUnknown;
        int first = -1;
        // The items of a selection share a few volumes: each is asked of the system once. A
        // link lies on its folder's volume, so it is asked about on its own.
        QHash<int, bool> remoteVolumes;
        const auto remote = [&remoteVolumes](const FolderItem& item) {
            if (item.Alias())
                return RemoteVolume::holds(item);
            const int volume = item.MacVRefNum();
            const auto known = remoteVolumes.constFind(volume);
            // The system is asked on a miss only, as the right-hand branch is not evaluated when
            // the volume is already in the hash.
            return known != remoteVolumes.cend() ? *known : *remoteVolumes.insert(volume, RemoteVolume::holds(item));
        };
        for (int i = 0; i <= n; ++i) {
            const FolderItem& item = items[i];
            // A nil item keeps the zeros the lists were filled with, also in allread, where 0
            // otherwise means read. That is why firstRead tests isNil as well.
            if (item.isNil())
                continue;
            if (item.Directory())
                isfolder = true;
            // One remote item decides for the whole selection, so after the first hit the volumes
            // are not asked about again.
            if (!isOnRemoteVolume && remote(item))
                isOnRemoteVolume = true;
            int u = 0;
            int g = 0;
            int m = 0;
            // An item that cannot be read keeps unknown values and stays out of the comparisons,
            // so it never passes for root's item without access.
            if (const int error = reader.GetPermission(item, u, g, m); error != 0) {
                allread[i] = error;
                alluid[i] = allgid[i] = allmode[i] = kUnknown;
                for (QList<int>& digits : allModeInt)
                    digits[i] = -1;
                continue;
            }
            alluid[i] = u;
            allgid[i] = g;
            allmode[i] = m;
            for (int c = 0; c < 3; ++c)
                allModeInt[c][i] = ModeAsInt(c, m);
            // Later items are compared with the first readable one, and a flag once set stays set.
            // Modes 0644, 0644 and 0600 set modeMixed and mmixed for group and others, while the
            // owner digit 6 stays shared.
            if (first < 0) {
                first = i;
            } else {
                uidmixed = uidmixed || u != alluid[first];
                gidmixed = gidmixed || g != allgid[first];
                modeMixed = modeMixed || m != allmode[first];
                for (int c = 0; c < 3; ++c)
                    mmixed[c] = mmixed[c] || allModeInt[c][i] != allModeInt[c][first];
            }
            readUid = u;
            readGid = g;
            readMode = m;
            yieldToEvents();
            // The members now belong to the newer load, whose lists may be shorter, so neither
            // another entry nor the totals below may be written.
            if (m_loads != load)
                return;
        }
        // These hold the last item read, which stands for the rest when nothing differed. If
        // differing, uid and gid stay kUnknown from null; if nothing could be read, the value
        // copied is kUnknown too.
        if (!uidmixed)
            uid = readUid;
        if (!gidmixed)
            gid = readGid;
        mode = modeMixed ? -1 : readMode;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermClass.setF"));
    }
}

void PermClass::null()
{
    // A plain clear counts as well, so calling null while a load is yielding also stops that load.
    ++m_loads;
    // Let go of, not emptied: an emptied list shared with the display makes a room as big again.
    farr = {};
    alluid.clear();
    allgid.clear();
    allmode.clear();
    allread.clear();
    for (QList<int>& digits : allModeInt)
        digits.clear();
    count = -1;
    ownername.clear();
    groupname.clear();
    uidmixed = gidmixed = modeMixed = false;
    mmixed = {false, false, false};
    uid = gid = mode = kUnknown;
    isfolder = isOnRemoteVolume = false;
}

// who is 0 for owner, 1 for group, 2 for others. Mode 0750 gives 7, 5 and 0; another who gives 0.
int PermClass::ModeAsInt(int who, int modeWord)
{
    switch (who) {
    case 0: return OwnerPermasInt(modeWord);
    case 1: return GroupPermasInt(modeWord);
    case 2: return OthersPermasInt(modeWord);
    default: return 0;
    }
}

int PermClass::firstRead() const
{
    for (int i = 0; i < allread.size(); ++i) {
        if (allread[i] == 0 && !farr[i].isNil())
            return i;
    }
    return -1;
}

// who indexes the arrays unchecked and must be 0 to 2; PermString narrows its argument first.
int PermClass::effectiveDigit(int who) const
{
    const int first = firstRead();
    if (count < 0 || mmixed[who] || first < 0)
        return -1;
    return allModeInt[who][first];
}

QString PermClass::PermString(int who, int& iconNumber) const
{
    const int c = who == 2 ? 2 : (who == 1 ? 1 : 0);
    if (mmixed[c]) {
        iconNumber = 468;
        return QStringLiteral("Mixed");
    }
    const int d = effectiveDigit(c);
    // Items are shown but none could be read. With no items the digit is -1 too, but the text
    // falls through to "None".
    if (d < 0 && hasselection()) {
        iconNumber = 468;
        return QStringLiteral("Unknown");
    }
    // The lowest bit does not change the text, so 5 reads like 4. Write without read has a text
    // for folders; on a file 2 or 3 ends as "None".
    switch (d) {
    case 6: case 7: iconNumber = 461; return QStringLiteral("Read & Write");
    case 4: case 5: iconNumber = 463; return QStringLiteral("Read only");
    case 2: case 3:
        if (isfolder) {
            iconNumber = 462;
            return QStringLiteral("Write only (Drop Folder)");
        }
        break;
    default: break;
    }
    iconNumber = 464;
    return QStringLiteral("None");
}

PictureRef PermClass::Permicon(int who) const
{
    int icon = 0;
    PermString(who, icon);
    switch (icon) {
    case 461: return XBpermrw();
    case 463: return XBpermr();
    case 462: return XBpermw();
    default: return nullptr;
    }
}

namespace {

// kept is written only when the id is in the list, so a mixed or unlisted id leaves the member as
// it was. The suffix is kept too: "admin" becomes "admin (me)" in both the member and the answer.
QString accountName(bool mixed, int id, int myID, const QList<int>& ids, const QStringList& names, bool& isMe,
                    QString& kept)
{
    if (mixed)
        return QStringLiteral("Mixed");
    const qsizetype at = ids.indexOf(id);
    if (at < 0)
        return QString();
    kept = names.value(at);
    if (id == myID) {
        kept += QStringLiteral(" (me)");
        isMe = true;
    }
    return kept;
}

}

QString PermClass::GetOwnername(bool& isMe)
{
    isMe = false;
    // A new object has uid 0 before any load, so without this test an empty selection could be
    // given the name of account 0.
    if (farr.isEmpty())
        return QString();
    const PermissionTranslator::Accounts& accounts = PermAccounts::current();
    return accountName(uidmixed, uid, accounts.userID, accounts.allUserIDs, accounts.allUserNames, isMe, ownername);
}

QString PermClass::GetGroupname(bool& isMine)
{
    isMine = false;
    if (farr.isEmpty())
        return QString();
    const PermissionTranslator::Accounts& accounts = PermAccounts::current();
    return accountName(gidmixed, gid, accounts.primaryGroupID, accounts.allGroupIDs, accounts.allGroupNames, isMine,
                       groupname);
}

bool PermClass::OwnerEnabled() const
{
    return PermissionsModul::PermisUnlocked && !isOnRemoteVolume;
}

bool PermClass::GroupEnabled() const
{
    return PermissionsModul::PermisUnlocked && !isOnRemoteVolume;
}

// Unlike owner and group, the mode stays editable on a remote volume.
bool PermClass::modeEnabled() const
{
    return PermissionsModul::PermisUnlocked;
}
