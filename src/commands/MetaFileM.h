#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include "commands/HCMetaMenu.h"

// The metadata command of the current item set: the metadata menu and its choices, and the
// standard IPTC template applied without a menu. What touches files runs as a batch job over
// the whole set; the menu looks at the set's first item only to know what to offer.
class MetaFileM {
public:
    // Shows the metadata menu at a screen point and carries out the choice.
    void MetaMenu(int x, int y);
    // The standard IPTC template's record, URL and rules. 0; -1 without a standard (told when
    // showErrors); else the template reader's code (told when showErrors).
    int GetIPTCStandard(QByteArray& iim, QByteArray& url, QByteArray& rules, bool showErrors);
    // Closes the info lists' edit fields, so a job does not race a pending edit.
    void MhideEditfield();
    // The item shown again once a job has changed the files.
    void Mupdateview();
    // The standard template (IPTC, or QuickTime for a movie) applied to the current item set.
    void UseIptcStandard();

    // Shows the field properties window; set by the window's owner. Unset, the menu's field
    // information entry is disabled.
    static inline std::function<void()> showFieldProperties;

    static inline const QString kNoStandard = QStringLiteral("No standard available. Please choose a template as standard.");

private:
    void run(const HCMetaMenu::Choice& choice);
    void runCommand(int code);
    void iptcBatch(const QByteArray& iim, const QByteArray& url, const QByteArray& rules);
    void qtBatch(const QString& templateName, bool deleteAll, int region);
    void applyIptcTemplate(const QString& name);
    void changeEncoding();
    void storeIptc();
    // Opens the IPTC or the QuickTime template folder; a failed open is told.
    void showTemplates(bool movie);
    void deleteIptc();
    void deleteQt();
};
