#pragma once

#include "items/FolderItem.h"
#include "support/Fixtures.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// What outside tools read of the items the commands changed: contents by sha256sum, the bytes
// and mode bits of a file and the AppleDouble sidecar beside it by python3.
namespace ItemWitnesses {

// The sidecar as python3 reads it, one JSON line per path: whether there is one, the Finder
// info's type and flags, and every resource of the fork as [id, name or null, hex data], by type.
inline constexpr const char* kReadSidecar = R"(
import json, os, struct, sys
def entries(path):
    side = os.path.join(os.path.dirname(path), '._' + os.path.basename(path))
    try:
        data = open(side, 'rb').read()
    except OSError:
        return None
    count, = struct.unpack('>H', data[24:26])
    found = {}
    for i in range(count):
        eid, off, length = struct.unpack('>III', data[26 + 12 * i:38 + 12 * i])
        found[eid] = data[off:off + length]
    return found
def fork(raw):
    out = {}
    if not raw:
        return out
    doff, moff, dlen, mlen = struct.unpack('>IIII', raw[:16])
    m = raw[moff:moff + mlen]
    tlo, nlo = struct.unpack('>HH', m[24:28])
    tl = m[tlo:]
    for i in range(struct.unpack('>H', tl[:2])[0] + 1):
        code, cnt, ref = struct.unpack('>4sHH', tl[2 + 8 * i:10 + 8 * i])
        for j in range(cnt + 1):
            rid, noff, at = struct.unpack('>hHI', tl[ref + 12 * j:ref + 12 * j + 8])
            at = doff + (at & 0xFFFFFF)
            length, = struct.unpack('>I', raw[at:at + 4])
            name = None
            if noff != 0xFFFF:
                p = nlo + noff
                name = m[p + 1:p + 1 + m[p]].decode('mac_roman')
            out.setdefault(code.decode('mac_roman'), []).append([rid, name, raw[at + 4:at + 4 + length].hex()])
    return out
for path in sys.argv[1:]:
    e = entries(path)
    res = {'sidecar': e is not None, 'finderinfo': e is not None and 9 in e, 'type': '', 'flags': 0, 'fork': {}}
    if e:
        info = e.get(9, b'')
        if len(info) >= 10:
            res['type'] = info[0:4].decode('mac_roman').rstrip('\0')
            res['flags'] = struct.unpack('>H', info[8:10])[0]
        res['fork'] = fork(e.get(2, b''))
    print(json.dumps(res))
)";

// One python3 run for all items: under load each start takes long.
inline QList<QJsonObject> sidecarsByPython(const QList<FolderItem>& items)
{
    QStringList arguments{QStringLiteral("-c"), QString::fromLatin1(kReadSidecar)};
    for (const FolderItem& item : items)
        arguments << item.path();
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("python3"), arguments);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QList<QJsonObject> sidecars;
    for (const QByteArray& line : r.out.split('\n')) {
        if (!line.isEmpty())
            sidecars << QJsonDocument::fromJson(line).object();
    }
    sidecars.resize(items.size());
    return sidecars;
}

inline QJsonObject sidecarByPython(const QString& path)
{
    return sidecarsByPython({FolderItem::fromPath(path)}).front();
}

// The Finder flags of the sidecar's Finder info; -1 when there is no sidecar or no Finder info.
inline int finderFlagsByPython(const FolderItem& item)
{
    const QJsonObject side = sidecarByPython(item.path());
    return side.value(QLatin1String("finderinfo")).toBool() ? side.value(QLatin1String("flags")).toInt() : -1;
}

// The resources of the fork in the item's sidecar, as hex data by "TYPE id"; empty without one.
inline QJsonObject resourcesByPython(const FolderItem& item)
{
    QJsonObject resources;
    const QJsonObject fork = sidecarByPython(item.path()).value(QLatin1String("fork")).toObject();
    for (auto type = fork.constBegin(); type != fork.constEnd(); ++type) {
        for (const QJsonValue& resource : type.value().toArray()) {
            const QJsonArray fields = resource.toArray();
            resources.insert(QStringLiteral("%1 %2").arg(type.key()).arg(fields.at(0).toInt()), fields.at(2));
        }
    }
    return resources;
}

// The bytes of a file as python3 reads them, as hex; "missing" when it cannot be read.
inline QString bytesByPython(const QString& path)
{
    const Fixtures::ToolResult r = Fixtures::runTool(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys\ntry:\n print(open(sys.argv[1], 'rb').read().hex())\nexcept OSError:\n print('missing')"),
         path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromLatin1(r.out).trimmed();
}

// The mode bits of a file as python3's os.stat sees them, in octal: "0o744".
inline QString modeByPython(const QString& path)
{
    const Fixtures::ToolResult r = Fixtures::runTool(
        QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral("import os, stat, sys\nprint(oct(stat.S_IMODE(os.stat(sys.argv[1]).st_mode)))"),
         path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromLatin1(r.out).trimmed();
}

// sha256sum's digest of a file, "unread" when it cannot read it.
inline QString sha256ByTool(const QString& path)
{
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("sha256sum"), {path});
    return r.exitCode == 0 ? QString::fromUtf8(r.out).section(QLatin1Char(' '), 0, 0) : QStringLiteral("unread");
}

}
