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

}
