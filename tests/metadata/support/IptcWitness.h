#pragma once

#include "support/Fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

// What exiftool reads of the IPTC record and the Photoshop URL written into a file.
namespace IptcWitness {

// The record's tags by exiftool's names, its texts read as UTF-8 (repeated ones as an array).
inline QJsonObject exiftoolRead(const QString& path)
{
    const Fixtures::ToolResult r = Fixtures::runTool(
        QStringLiteral("exiftool"), {"-j", "-IPTC:all", "-Photoshop:URL", "-charset", "iptc=UTF8", path});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    return QJsonDocument::fromJson(r.out).array().at(0).toObject();
}

// exiftool's warnings about a file, one a line; empty when it has none to give.
inline QString exiftoolWarnings(const QString& path)
{
    const Fixtures::ToolResult r =
        Fixtures::runTool(QStringLiteral("exiftool"), {"-validate", "-warning", "-a", "-s", path});
    QString out;
    for (const QByteArray& line : r.out.split('\n')) {
        if (!line.trimmed().isEmpty() && !line.startsWith("Validate"))
            out += QString::fromUtf8(line) + QLatin1Char('\n');
    }
    const Fixtures::ToolResult v = Fixtures::runTool(QStringLiteral("exiftool"), {"-s3", "-validate", path});
    if (v.out.trimmed() != "OK")
        out += QStringLiteral("validate: ") + QString::fromUtf8(v.out);
    return out;
}

}
