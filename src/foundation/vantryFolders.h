#pragma once

#include "items/FolderItem.h"

#include <QString>

// Finds, and where needed creates, what the program keeps outside itself: the support folder
// "Ostrel Preferences" with its subfolders and files, the "Libs" and "Shell Scripts" folders
// beside the application, and the two files of scripts run with administrator rights. It
// reads the kind lists and the permission sets and copies the defaults from "Libs". Make one
// for each use: it keeps nothing but the code of its last failure.
class vantryFolders {
public:
    int Lasterror = 0;

    static constexpr int kNoPreferencesFolder = -776002;   // also: the support folder is missing
    static constexpr int kNoChild = -776001;
    static constexpr int kNoSupportFolder = -776005;
    static constexpr int kNoSupportChild = -776004;
    static constexpr int kNotCreated = -5000;
    static constexpr int kNoScriptFolder = -775002;

    // The support folder and its subfolders, created when missing; nil on failure.
    FolderItem OstrelPrefs();
    FolderItem getfolder(const QString& name);
    FolderItem Menufolder();
    FolderItem IPTCMetadatafolder();
    FolderItem QTuserdatafolder();
    FolderItem customiconsfolder();
    FolderItem IPTCTagNamefolder();
    FolderItem ZelmoSuppFolder();
    // "FieldNames.plist" when the "FieldNames" folder exists (the file need not).
    FolderItem IPTCTagNameFile();
    // "ShellErr": what the shell scripts of batch jobs wrote to their error output.
    FolderItem shellscripterrfile();
    // Preferences file 1 ("PendrimoryPrefs") or 2 ("PendrimoryPrefs2") in "Zelmo"; nil for
    // any other number or without the folder.
    FolderItem getZelmoPrefs(int which);

    // Beside the application; never created.
    FolderItem Libsfolder();
    FolderItem ShellScriptFolder();

    // The kind lists: the file of that name in "Libs", else the built-in list.
    QString TypesImage();
    QString TypesMovie();
    QString TypesAudio();
    QString TypesRTF();
    QString TypesText();
    QString TypesNonText();
    QString CreatorsNonText();
    // The raw-text list, each line followed by a carriage return; empty without the file.
    QString TypesRaw();
    // The lines of a list in "Libs" without the "//" lines, joined; withCR ends each line
    // with a carriage return. Empty when "Libs" or the file is missing.
    QString ReadTypesList(const QString& name, bool withCR = false);
    // The first nine characters of every line of "Libs"/"NonFileDragApps" that starts with "$".
    QString NonFileDragApps();

    // Copies "Menus", "Custom Icons", "Meta data iptc" and "Meta data Quicktime" from "Libs"
    // into the support folder; items already there are kept. The four support subfolders are
    // created whether or not "Libs" holds them.
    void copyLibsToVantrySupp();
    void copyfolder(const FolderItem& source, const FolderItem& target);

    // "PermissionSets" in "Menus", read and replaced as a whole; writePermset answers 0 or
    // a result code (-43 when the file cannot be made).
    QString getPermSet();
    // The same file's bytes as they are stored, for a reader that checks them before use.
    QByteArray getPermSetBytes();
    int writePermset(const QString& content);

    // The script run with administrator rights and its error output, side by side in the
    // support folder's "Scripts" folder (made for the owner alone), else in the support
    // folder, else in the application's folder. Neither is created here.
    FolderItem privilegedShellScriptFile();
    FolderItem shellErrorFile();
    // 0 when the script may be run with administrator rights: it and every folder above it
    // (up to the support folder when it lies in there) can be changed by its owner alone.
    int checkPrivilegedFile(const FolderItem& file);

private:
    FolderItem childFolderOf(const FolderItem& parent, const QString& name, int missingParent, int noChild);
    QString kindList(const QString& name, const char* builtIn);
    FolderItem privilegedFolder();
};
