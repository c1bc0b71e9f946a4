#pragma once

#include "settings/SettingDecl.h"

#include <QString>

// Text encodings of IPTC reading and writing, as rows settings/SettingDecl.h describes.
#define PENDRIMORY_METADATA_SETTINGS(X, A) \
    X(int, iptctextencodingIntFrom, 0, Short, 196) /* text encoding used to read IPTC text */ \
    X(int, iptctextencodingIntTo, 0, Short, 321)   /* text encoding used to write IPTC text */

#define PENDRIMORY_METADATA_DECL(...) PENDRIMORY_SETTING_DECL(MetaData, __VA_ARGS__)
PENDRIMORY_SETTINGS(MetaData, PENDRIMORY_METADATA_SETTINGS, PENDRIMORY_METADATA_DECL, PENDRIMORY_SETTING_NO_ARRAYS)
