#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <type_traits>

// How a value sits in the preferences file's data fork.
enum class SettingKind : std::uint8_t {
    Short,          // 16 bits, big-endian
    Long,           // 32 bits, big-endian
    Boolean,        // one byte
    Text,           // a length byte and up to 255 bytes of UTF-8
    Colour,         // a Long holding 0x00RRGGBB
};

// How a preferences control shows its setting.
enum class SettingEncoding : std::uint8_t {
    Checked,        // Boolean equal to the box
    NotChecked,     // Boolean equal to the negated box (settings that turn a confirmation off)
    OneOnTwoOff,    // Integer: 1 on, 2 off
    TwoOnOneOff,    // Integer: 2 on, 1 off
    OneOnZeroOff,   // Integer: 1 on, 0 off
    AboveZeroOnOneZeroOff,  // Integer read as on when above 0; writes 1 on, 0 off
    Index,          // the index of the chosen row or radio button
    RowValue,       // the value the chosen row has in the row's table of values
    Number,         // a slider or a number field, as the number
    Text,           // a text field, as its text
};

// Everything about one setting: its name, where it lives, its place in the preferences file and
// the preferences control bound to it. The storage, the file's layout and the window's bindings
// are all made from these.
struct SettingDecl {
    const char* group = nullptr;        // the module: "Masse"
    const char* name = nullptr;         // the variable: "ETranslist"
    SettingKind kind = SettingKind::Short;
    int place = 0;                      // number of its first value in the file, from 1; 0 for none
    int count = 1;                      // consecutive values: elements of an array
    const char* control = nullptr;      // object name of its preferences control; null for none
    SettingEncoding encoding = SettingEncoding::Checked;
    // Where the value lives: one of these, or a model's accessors, or nothing (`fixed`).
    int* integer = nullptr;
    double* real = nullptr;             // written as its whole part
    bool* flag = nullptr;
    QString* text = nullptr;
    QColor* colour = nullptr;
    int (*get)(int element) = nullptr;  // a value a model owns, read and set through the model
    void (*set)(int element, int value) = nullptr;
    int fixed = 0;                      // written when nothing holds the value; reading drops it

    template <typename Value>
    static constexpr SettingDecl of(const char* group, const char* name, SettingKind kind, int place, Value* first,
                                    int count, const char* control = nullptr,
                                    SettingEncoding encoding = SettingEncoding::Checked)
    {
        SettingDecl d{.group = group, .name = name, .kind = kind, .place = place, .count = count,
                      .control = control, .encoding = encoding};
        if constexpr (std::is_same_v<Value, int>)
            d.integer = first;
        else if constexpr (std::is_same_v<Value, double>)
            d.real = first;
        else if constexpr (std::is_same_v<Value, bool>)
            d.flag = first;
        else if constexpr (std::is_same_v<Value, QString>)
            d.text = first;
        else
            d.colour = first;
        return d;
    }

    template <typename Value>
    static constexpr SettingDecl of(const char* group, const char* name, SettingKind kind, int place, Value& value,
                                    const char* control = nullptr, SettingEncoding encoding = SettingEncoding::Checked)
    {
        return of(group, name, kind, place, &value, 1, control, encoding);
    }
};

// A group of settings is one list, LIST(X, A), of rows
//     X(type, name, default, kind, place)                     stored only
//     X(type, name, default, kind, place, control, encoding)  bound to a preferences control
//     A(element type, size, name, kind, place, first, count)  an array, elements first on stored
// with kind a SettingKind and encoding a SettingEncoding enumerator. PENDRIMORY_SETTINGS(group,
// LIST, DECL, ARRAY_DECL), with DECL and ARRAY_DECL the two declaration makers below given the
// group as first argument, makes the variables in namespace group and a SettingDecl for each in
// group::Stored, all of them listed in group::Stored::kAll.
#define PENDRIMORY_SETTING_STORAGE(type, name, initial, kind, place, ...) inline type name = initial;
#define PENDRIMORY_SETTING_ARRAY_STORAGE(element, size, name, kind, place, first, count) \
    inline std::array<element, size> name{};
#define PENDRIMORY_SETTING_DECL(group, type, name, initial, kind, place, ...)                     \
    inline constexpr SettingDecl name =                                                           \
        SettingDecl::of(#group, #name, SettingKind::kind, place, ::group::name __VA_OPT__(, ) __VA_ARGS__);
#define PENDRIMORY_SETTING_ARRAY_DECL(group, element, size, name, kind, place, first, count) \
    inline constexpr SettingDecl name =                                                      \
        SettingDecl::of(#group, #name, SettingKind::kind, place, &::group::name[first], count);
#define PENDRIMORY_SETTING_NO_ARRAYS(...)
#define PENDRIMORY_SETTING_ADDRESS(type, name, ...) &name,
#define PENDRIMORY_SETTING_ARRAY_ADDRESS(element, size, name, ...) &name,

#define PENDRIMORY_SETTINGS(group, LIST, DECL, ARRAY_DECL)                                         \
    namespace group {                                                                             \
    LIST(PENDRIMORY_SETTING_STORAGE, PENDRIMORY_SETTING_ARRAY_STORAGE)                            \
    }                                                                                             \
    namespace group::Stored {                                                                     \
    using enum SettingEncoding;                                                                   \
    LIST(DECL, ARRAY_DECL)                                                                        \
    inline constexpr const SettingDecl* kAll[] = {                                                \
        LIST(PENDRIMORY_SETTING_ADDRESS, PENDRIMORY_SETTING_ARRAY_ADDRESS)};                      \
    }
