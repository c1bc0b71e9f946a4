#pragma once

#include "items/FolderItem.h"

#include <QList>
#include <QString>

// The command-style requests to the file manager: reveal, open, print, properties, favourites,
// and the messages for its error numbers. Those that report take msg and err by reference and
// leave them alone in the cases they do not name.
namespace FolderitemExt {

inline constexpr int kNotSent = -7000;

int MAEfinderToFront();
void MAEShowInFinder(const FolderItem& item, QString& msg, int& err);
int MAELaunchInFinder(const FolderItem& item);
void MAEPrintDoc(const FolderItem& item, QString& msg, int& err);
void MAEFinderInfo(const FolderItem& item, QString& msg, int& err);
int MASFinderinfo(const FolderItem& item);
void MAEmakeAliasInFavorites(const FolderItem& item, QString& msg, int& err);
// application nil or missing: the document's default application.
void MAElaunch(const FolderItem& document, const FolderItem& application, QString& msg, int& err);
void MAEUpdateFilesAndParent(const QList<FolderItem>& items);

void MAEGetErrorMessage(QString& msg, int& err);
void MAEErrorMessage(const QString& msg, int err);
// The file manager's text for one of its error numbers; empty for any other number.
QString finderErrorText(int err);

}

namespace FolderitemExt2 {

// File managers watch the disk themselves, so there is nothing to ask them to redraw.
int FSFinderupdate(const FolderItem& item);
void FSFinderupdateWOR(const FolderItem& item);

}
