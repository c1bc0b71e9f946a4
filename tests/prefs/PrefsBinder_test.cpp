#include "prefs/PrefsBinder.h"

#include "settings/Masse.h"
#include "settings/SettingsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct EncodingCase {
    const char* name;
    PrefsEncoding encoding;
    int stored;          // the setting before
    bool shownOn;        // the box as it opens
    int storedAfterFlip; // the setting after one click
};

class PrefsBinderTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(PrefsBinderTest, CheckBoxShowsItsSettingAndAClickWritesTheEncodedValue)
{
    const EncodingCase& c = GetParam();
    int setting = c.stored;
    bool blocker = false;
    int effects = 0;
    QWidget page;
    auto box = new QCheckBox(&page);
    box->setObjectName(QStringLiteral("CheckBox1"));
    const std::vector<PrefsBinding> table{
        {.control = QStringLiteral("CheckBox1"), .setting = QStringLiteral("x"), .target = &setting,
         .encoding = c.encoding, .sideEffect = [&] { ++effects; }}};

    ASSERT_EQ(PrefsBinder::open(&page, table, &blocker), 1);
    EXPECT_EQ(box->isChecked(), c.shownOn);
    EXPECT_EQ(setting, c.stored) << "opening writes nothing";
    EXPECT_EQ(effects, 0);
    EXPECT_FALSE(blocker);

    box->click();
    EXPECT_EQ(setting, c.storedAfterFlip);
    EXPECT_EQ(effects, 1);
}

INSTANTIATE_TEST_SUITE_P(Encodings, PrefsBinderTest,
                         ::testing::Values(EncodingCase{"oneOnTwoOff", PrefsEncoding::OneOnTwoOff, 2, false, 1},
                                           EncodingCase{"oneOnTwoOffOn", PrefsEncoding::OneOnTwoOff, 1, true, 2},
                                           EncodingCase{"twoOnOneOff", PrefsEncoding::TwoOnOneOff, 2, true, 1},
                                           EncodingCase{"oneOnZeroOff", PrefsEncoding::OneOnZeroOff, 0, false, 1},
                                           EncodingCase{"aboveZeroOn", PrefsEncoding::AboveZeroOnOneZeroOff, 5, true, 0},
                                           EncodingCase{"aboveZeroOff", PrefsEncoding::AboveZeroOnOneZeroOff, -3, false, 1},
                                           EncodingCase{"checked", PrefsEncoding::Checked, 1, true, 0},
                                           EncodingCase{"notChecked", PrefsEncoding::NotChecked, 1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsBinder, RadioArrayRowValuesAndTheOpenGuard)
{
    int mode = 2;
    int size = 30;
    bool blocker = false;
    QWidget page;
    for (int i = 0; i < 3; ++i)
        (new QRadioButton(&page))->setObjectName(QStringLiteral("RB(%1)").arg(i));
    auto popup = new QComboBox(&page);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addItems({QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("50")});
    const std::vector<PrefsBinding> table{
        {.control = QStringLiteral("RB"), .setting = QStringLiteral("mode"), .target = &mode,
         .encoding = PrefsEncoding::Index},
        {.control = QStringLiteral("PopupMenu1"), .setting = QStringLiteral("size"), .target = &size,
         .encoding = PrefsEncoding::RowValue, .rowValues = {10, 30, 50}},
        {.control = QStringLiteral("Missing"), .setting = QStringLiteral("none"), .target = &size}};

    EXPECT_EQ(PrefsBinder::open(&page, table, &blocker), 2);
    EXPECT_TRUE(page.findChild<QRadioButton*>(QStringLiteral("RB(2)"))->isChecked());
    EXPECT_EQ(popup->currentIndex(), 1);

    page.findChild<QRadioButton*>(QStringLiteral("RB(0)"))->click();
    EXPECT_EQ(mode, 0);
    popup->setCurrentIndex(2);
    emit popup->activated(2);
    EXPECT_EQ(size, 50);

    blocker = true;
    page.findChild<QRadioButton*>(QStringLiteral("RB(1)"))->click();
    EXPECT_EQ(mode, 0) << "nothing is written while the guard is set";
}

TEST(PrefsBinder, NumberFieldKeepsThePreviousValueWhenTheEntryIsRefused)
{
    int length = 12;
    bool blocker = false;
    QWidget page;
    auto field = new QLineEdit(&page);
    field->setObjectName(QStringLiteral("EditField1"));
    const std::vector<PrefsBinding> table{
        {.control = QStringLiteral("EditField1"), .setting = QStringLiteral("length"), .target = &length,
         .encoding = PrefsEncoding::Number, .accept = [](const QVariant& v) { return v.toInt() >= -1; }}};
    PrefsBinder::open(&page, table, &blocker);
    EXPECT_EQ(field->text(), QStringLiteral("12"));

    const struct {
        const char* typed;
        int stored;
        const char* shown;
    } entries[] = {{"40", 40, "40"}, {"-5", 40, "40"}, {"abc", 40, "40"}, {"-1", -1, "-1"}};
    for (const auto& entry : entries) {
        field->setText(QString::fromLatin1(entry.typed));
        emit field->editingFinished();
        EXPECT_EQ(length, entry.stored) << entry.typed;
        EXPECT_EQ(field->text(), QString::fromLatin1(entry.shown)) << entry.typed;
    }
}

// A declared setting's control writes through the settings model: one signal per change of the
// value, none for a write of the value held, none when the row refuses the entry.
TEST(PrefsBinder, ADeclaredRowSignalsEachRealChangeOnce)
{
    Masse::ETranslist = 20;
    Masse::Einfoleft = false;
    bool blocker = false;
    QWidget page;
    auto slider = new QSlider(&page);
    slider->setObjectName(PrefsBinder::controlName(Masse::Stored::ETranslist));
    slider->setRange(1, 80);
    auto box = new QCheckBox(&page);
    box->setObjectName(PrefsBinder::controlName(Masse::Stored::Einfoleft));
    const std::vector<PrefsBinding> table{PrefsBinder::row(Masse::Stored::ETranslist),
                                          PrefsBinder::row(Masse::Stored::Einfoleft)};
    QSignalSpy changed(&SettingsModel::shared(), &SettingsModel::changed);
    PrefsBinder::open(&page, table, &blocker);
    EXPECT_EQ(changed.size(), 0) << "opening writes nothing";

    const auto names = [&changed] {
        QStringList written;
        for (const QList<QVariant>& signal : changed)
            written << QString::fromLatin1(signal.at(0).value<SettingDecl>().name);
        return written;
    };
    slider->setValue(45);
    box->click();
    PrefsBinder::store(table[0], 45);     // the value held
    PrefsBinder::store(table[0], QStringLiteral("many"));   // refused: not a number
    EXPECT_EQ(names(), (QStringList{QStringLiteral("ETranslist"), QStringLiteral("Einfoleft")}));
    EXPECT_EQ(Masse::ETranslist, 45);
    EXPECT_TRUE(Masse::Einfoleft);
}

} // namespace
