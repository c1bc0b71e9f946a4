#pragma once

#include "prefs/PrefsPage.h"
#include "prefs/PrefsServices.h"

#include <QStringList>
#include <QWidget>

#include <vector>

// One page as the window builds it: its builder run on a fresh page, then the binder opened
// over the page's rows.
class PrefsBuiltPage {
public:
    using Builder = void (*)(PrefsPageContext&);
    explicit PrefsBuiltPage(Builder builder);

    template <class Control>
    Control* control(const QString& name) const { return page.findChild<Control*>(name); }

    QWidget page;
    bool startblocker = false;
    std::vector<PrefsBinding> table;
    PrefsServices services;
};

// What is wrong with the places of a page's shown controls, one line each: two controls that
// overlap (a group box may hold others, wholly), or one that leaves the part of the page the
// window shows.
QStringList prefsPageLayoutFaults(const QWidget& page);
