/*
 * Checks the key table that KeyConverter keeps in its shared list conv: names are looked up by
 * code, rows are compared as text, and the table is filled twice to show that the contents stay
 * the same. Each test calls InitKeys first, because the list belongs to the class and a test may
 * also run alone.
 */
#include "desktop/MacKeyCodes.h"
#include "windows/KeyConverter.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(KeyConverter, NamesEachKeyCode)
{
    KeyConverter::InitKeys();
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {48, "Tab"},         {55, "Command"},   {0, "A"},          {122, "F1"},
        {120, "F2"},         {99, "F3"},        {96, "F5"},        {53, "Esc"},
        {116, "Page Up"},    {121, "Page Down"}, {71, "NumPad: Clear"}, {89, "NumPad: 7"},
        {57, "Caps Lock"},   {117, "Fwd Del"},  {126, "Up Arrow"}, {123, "Left Arrow"},
        {42, "\\"},          {39, "'"},         {50, "`"},         {36, "Return"},
        {52, "Enter"},       {59, "Control"},   {58, "Option"},    {56, "Shift"},
        {49, "Space"},       {51, "Backspace"}, {82, "NumPad: 0"}, {65, "NumPad: ."},
        // codes that no row carries
        {10, ""},            {76, ""},          {127, ""},         {-1, ""},
        {1000, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KeyConverter::KeyToName(c.code), QString::fromLatin1(c.name));
    }
}

TEST(KeyConverter, TableHasOneRowPerKeyAndStaysTheSameWhenFilledAgain)
{
    KeyConverter::InitKeys();
    // A copy, so the second InitKeys can't change it too and the comparison below has the earlier
    // contents to go by.
    const QStringList first = KeyConverter::conv;
    ASSERT_EQ(first.size(), 101);
    // Entry 0 is an empty placeholder, so 101 entries mean 100 keys and the loop starts at 1.
    EXPECT_TRUE(first.at(0).isEmpty());
    // Every row ends in a code the platform layer can turn into a key; no code twice.
    QSet<QString> codes;
    for (qsizetype i = 1; i < first.size(); ++i) {
        SCOPED_TRACE(first.at(i).toStdString());
        // The code is the last blank-separated field, so blanks inside a name do no harm: "Page Up
        // 116" gives 116.
        const QString code = first.at(i).split(QLatin1Char(' ')).last();
        EXPECT_FALSE(codes.contains(code));
        codes.insert(code);
        EXPECT_NE(MacKeyCodes::keysymFor(code.toInt()), 0u);
    }
    KeyConverter::InitKeys();
    EXPECT_EQ(KeyConverter::conv, first);
    EXPECT_EQ(KeyConverter::KeyToName(55), QStringLiteral("Command"));
}

TEST(KeyConverter, RowsKeepTheirFieldLayout)
{
    KeyConverter::InitKeys();
    const struct {
        int code;
        QString row;
    } cases[] = {
        {122, QStringLiteral("F1  122")},                    // empty ASCII field: two blanks
        {116, QStringLiteral("Page Up  116")},
        {0, QStringLiteral("A 65 0")},
        {89, QStringLiteral("NumPad: 7 55 89")},
        {55, QStringLiteral("Command ") + QChar(17) + QStringLiteral(" 55")},
        {52, QStringLiteral("Enter 3 52")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // contains compares whole entries, so a single blank too few already fails the row.
        EXPECT_TRUE(KeyConverter::conv.contains(c.row)) << c.row.toStdString();
    }
}
