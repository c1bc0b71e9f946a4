#pragma once

#include "commands/JPEGModul.h"
#include "settings/SettingDecl.h"

// Settings of the preferences file that modules above the settings floor hold, declared here
// because the settings floor cannot see them: those bound to a preferences control. The file's
// other such values are rows of its layout alone (PrefsDataFork).
namespace PrefsHeldElsewhere {

using enum SettingEncoding;

inline constexpr SettingDecl EJPEGCopyOption = SettingDecl::of(
    "JPEGModul", "EJPEGCopyOption", SettingKind::Short, 293, JPEGModul::EJPEGCopyOption, "jpegcopyoption", Index);
inline constexpr SettingDecl EJPEGOptimizeCoding = SettingDecl::of(
    "JPEGModul", "EJPEGOptimizeCoding", SettingKind::Boolean, 294, JPEGModul::EJPEGOptimizeCoding, "CheckBox30");
inline constexpr SettingDecl EJPEGProgressive = SettingDecl::of(
    "JPEGModul", "EJPEGProgressive", SettingKind::Boolean, 295, JPEGModul::EJPEGProgressive, "CheckBox32");
inline constexpr SettingDecl EJPEGTrim = SettingDecl::of(
    "JPEGModul", "EJPEGTrim", SettingKind::Boolean, 296, JPEGModul::EJPEGTrim, "CheckBox31");
inline constexpr SettingDecl EJPEGmakePreview = SettingDecl::of(
    "JPEGModul", "EJPEGmakePreview", SettingKind::Short, 297, JPEGModul::EJPEGmakePreview, "PopupMenu1", Index);

inline constexpr const SettingDecl* kAll[] = {&EJPEGCopyOption, &EJPEGOptimizeCoding, &EJPEGProgressive, &EJPEGTrim,
                                              &EJPEGmakePreview};

}
