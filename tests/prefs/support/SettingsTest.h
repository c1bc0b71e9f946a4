#pragma once

#include "support/TempHome.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

// A fresh home and every stored setting at its zero value, as at program start.
class SettingsTest : public TempHomeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the struct-based witness script with arguments; fails the test when it fails.
    QByteArray runStreamScript(const QStringList& arguments);
    // The witness's reading of each stream: one JSON value per stream value, value n at
    // index n - 1.
    QList<QJsonArray> decodeWithScript(const QList<QByteArray>& streams);
};

// Every setting the preferences file keeps back at its zero value.
void resetStoredSettings();
