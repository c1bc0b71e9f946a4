#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QString>

#include <memory>

class RtfConverter;

// The character and paragraph state of an RTF document: font, size, faces, colours, spacing,
// alignment, and the character set its escaped bytes are read in. The reader keeps one for
// each open group; the writer turns the differences between two of them into control words.
// Text is delivered as Unicode; encodings are numbered as the classic text-encoding bases.
class RtfState {
public:
    // Paragraph alignment codes.
    static constexpr int kDefault = 0;
    static constexpr int kLeft = -2;
    static constexpr int kRight = -1;
    static constexpr int kCentred = 1;
    static constexpr int kJustified = 4;

    // Encoding base numbers.
    static constexpr int kMacRoman = 0x0000;
    static constexpr int kDosLatinUS = 0x0400;
    static constexpr int kDosLatin1 = 0x0410;
    static constexpr int kWindowsLatin1 = 0x0500;
    static constexpr int kBig5 = 0x0A03;

    RtfState();

    void SetPlain();
    RtfState Clone() const { return *this; }
    // The text of one escaped byte in the state's character set; empty when the set has no
    // converter or the byte alone is no character.
    QString Decode(int code) const;
    // Bytes in the state's character set, double-byte pairs decoded together.
    QString DecodeBytes(QByteArrayView bytes) const;
    // Whether code opens a two-byte character in the state's character set.
    bool isLeadByte(int code) const;
    // Selects the character set from a word ("mac", "ansi", "pc", "pca", "ansicpg", "fcharset",
    // "deflang") and its value, then makes the converter again.
    void SetEncoding(QByteArrayView word, int value);
    // Sets the character set by its number and makes the converter again.
    void setEncodingNumber(int number);
    // The character of a Unicode escape; RTF writes code points above 32767 as negative numbers.
    static QString DecodeUnicode(int code);
    // The converter's name for an encoding number, empty for none.
    static const char* converterName(int number);

    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString font = QStringLiteral("System");
    // The font's name in the document's font table, where font is the face that draws it; empty
    // where the document named none.
    QString fontname;
    double textsize = 12;
    bool outline = false;
    bool shadow = false;
    QColor foregroundcolor = QColor(0, 0, 0);
    QColor backgroundcolor = QColor(0, 0, 0);
    double expanded = 0;
    int encoding = kMacRoman;
    bool capitals = false;
    bool smallcapitals = false;
    int alignment = kLeft;
    // Paragraph indents in twips: left, the first line's from the left one, right.
    int leftindent = 0;
    int firstindent = 0;
    int rightindent = 0;
    // Paragraph spacing in twips: before and after the paragraph, and between its lines: 0 the
    // font's own, above 0 at least that much, below 0 exactly its size; with linemultiple the
    // line spacing is in 240ths of the font's own instead (240 single, 480 double).
    int spacebefore = 0;
    int spaceafter = 0;
    int linespacing = 0;
    bool linemultiple = false;
    // How many substitute characters follow a Unicode escape in this group.
    int uc = 1;

private:
    // Shared by the copies of a state, as they decode alike.
    std::shared_ptr<const RtfConverter> c;
};

// A group the reader does not show: a picture, an object, a field's instruction, a header, the
// document's information, a group marked \* as one a reader may pass over. Its bytes run from its
// opening brace through its closing one and are written back unchanged. A field with a result
// comes in two pieces around the result, which is read as text: the start up to the result's
// content, the end from the result's closing brace through the field's.
struct RtfKept {
    enum class Kind { Group, FieldStart, FieldEnd };
    Kind kind = Kind::Group;
    QByteArray bytes;
    // The group's first word in lower case ("pict", "shppict", "field"), the one after \* for a
    // group marked so.
    QByteArray destination;
    // Pairs a field's start with its end within one read.
    int field = 0;
};

// What the reader fills and what the writer is fed through.
class RtfTarget {
public:
    virtual ~RtfTarget() = default;
    // The state of the text written next; the caller never changes it afterwards.
    virtual void SetState(const RtfState& state) = 0;
    // false asks a reader to stop.
    virtual bool Write(const QString& text) = 0;
    // Before anything else; not 0 ends the run at once.
    virtual int Preprocess() = 0;
    // At the end of a complete run, with the bytes read (0 on export).
    virtual int Postprocess(qint64 value) = 0;
    // The document holds content the reader does not show; at most once per read.
    virtual void UnknownCommandfound(bool flag) = 0;
    // A group kept as it stands, at its place in the text.
    virtual void Keep(const RtfKept& group) = 0;
};
