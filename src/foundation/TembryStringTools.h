#pragma once

#include <QString>

// Small text tools shared by the editor, the menus, the info list and the renamer.
namespace TembryStringTools {

int TembryInstr(int start, const QString& text, const QString& find, bool exactCase);

// Opens the web address selected (length >= 1) or the one around the character at offset
// start (from 0). Only web and mail addresses are opened, never files or programs.
void SshowURL(const QString& text, int start, int length);

// Line ends: Mac CR, Dos CR LF, Unix LF.
QString ChangeReturnMacDos(const QString& text);
QString ChangeReturnDosMac(const QString& text);
QString ChangeReturnUnixMac(const QString& text);
QString ChangeReturnMacUnix(const QString& text);

// A menu item beginning with "-" would be drawn as a separator: it gets a blank in front.
QString MenuRepair(const QString& text);

// "1024 Bytes", "1.50 KB", "1.00 MB", "2.25 GB".
QString Goodsizes(double bytes);

// From the last "." to the end, the dot included; empty without a dot.
QString GetSuffixFromString(const QString& name);

}
