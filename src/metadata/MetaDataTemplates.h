#pragma once

#include "items/FolderItem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Stored templates. An IPTC template is an empty file of type "XTip" in "Meta data iptc",
// named as the template, whose resource fork holds the IIM record ('8BIM' 1028), the URL
// ('8BIM' 1035) and the field rules ('PROP' 0). Kinds are "iptc" and "qtud" (the folder
// "Meta data Quicktime"), in any letter case.
namespace MetaData {

inline const QString kTemplateType = QStringLiteral("XTip");
inline constexpr int kNoTemplateFolder = -99101;
inline constexpr int kTemplateNameTaken = -99043;
inline constexpr int kTemplateNotCreated = -99002;
inline constexpr int kTemplateForkUnreadable = -99109;
inline constexpr int kNotATemplate = -99110;
// The item gave nothing to store: no IPTC record, no URL, no movie.
inline constexpr int kNothingToStore = -99111;

// The file name of a template's name: "/" becomes ":"; empty for "", ".", ".." and a name
// holding NUL, which can name no file of the folder.
QString templateFileName(const QString& name);

// Creates the template file. Never replaces: a name taken, also one taken while the file was
// made, gives kTemplateNameTaken. 0; the folder's code; kNoTemplateFolder; kParamErr for a
// name that can name no file; kTemplateNotCreated (nothing left behind).
int XwriteIPTCStore(const QString& name, const QByteArray& iim, const QByteArray& url, const QByteArray& props);
// The three resources of the template (a missing one reads empty). 0; the folder's code;
// kNoTemplateFolder; -43 for no template of that name; kTemplateForkUnreadable; kNotATemplate
// for a file whose type is neither "XTip" nor "IPTC". The three are set on 0 only.
int XreadIPTCStore(const QString& name, QByteArray& iim, QByteArray& url, QByteArray& props);
// Appends the names of the visible entries of the kind's folder to names. 0.
int Xgetstoredstrings(const QString& kind, QStringList& names);
// item becomes the entry of that name in the kind's folder, whether it exists or not (an alias
// not followed); unchanged for another kind, a missing folder or a name that names no file. 0.
int Xgetstoreditem(const QString& kind, const QString& name, FolderItem& item);

}
