/*
 * Backs the icon roles with a compile-time table and turns code points into text. The table takes
 * its values from the constants of AppIcons, so a changed constant reaches both the table and the
 * QML property, but a new role has to be added here by hand as well as in the header. The header's
 * icon getters all go through glyph, while table serves callers that walk over the roles.
 */
#include "common/constants/app_icons.h"

#include <array>

namespace quorvalin {

namespace {
// The role strings are not checked against the property names by the compiler, so a misspelt one
// still builds. Length and element type are deduced from the rows, so a new row needs no count
// changed. Rows may share a code point, as fieldError and alert do with 0xF0028, so a code point
// does not lead back to a single role. fontFamily has no row because it is not a glyph.
constexpr std::array kAppIconsTable{
    AppIcons::Glyph{"check", AppIcons::kCheck},
    AppIcons::Glyph{"fieldError", AppIcons::kFieldError},
    AppIcons::Glyph{"alert", AppIcons::kAlert},
    AppIcons::Glyph{"info", AppIcons::kInfo},
    AppIcons::Glyph{"warning", AppIcons::kWarning},
    AppIcons::Glyph{"showPassword", AppIcons::kShowPassword},
    AppIcons::Glyph{"hidePassword", AppIcons::kHidePassword},
    AppIcons::Glyph{"resizeGripTall", AppIcons::kResizeGripTall},
    AppIcons::Glyph{"resizeGripWide", AppIcons::kResizeGripWide},
    AppIcons::Glyph{"avatar", AppIcons::kAvatar},
    AppIcons::Glyph{"clear", AppIcons::kClear},
    AppIcons::Glyph{"copy", AppIcons::kCopy},
    AppIcons::Glyph{"chevronDown", AppIcons::kChevronDown},
    AppIcons::Glyph{"chevronLeft", AppIcons::kChevronLeft},
    AppIcons::Glyph{"chevronRight", AppIcons::kChevronRight},
    AppIcons::Glyph{"chevronUp", AppIcons::kChevronUp},
    AppIcons::Glyph{"navOrders", AppIcons::kNavOrders},
    AppIcons::Glyph{"navOrdersSelected", AppIcons::kNavOrdersSelected},
    AppIcons::Glyph{"navOffers", AppIcons::kNavOffers},
    AppIcons::Glyph{"navOffersSelected", AppIcons::kNavOffersSelected},
    AppIcons::Glyph{"navConfigurator", AppIcons::kNavConfigurator},
    AppIcons::Glyph{"navConfiguratorSelected", AppIcons::kNavConfiguratorSelected},
    AppIcons::Glyph{"navReports", AppIcons::kNavReports},
    AppIcons::Glyph{"navReportsSelected", AppIcons::kNavReportsSelected},
    AppIcons::Glyph{"navSettings", AppIcons::kNavSettings},
    AppIcons::Glyph{"navSettingsSelected", AppIcons::kNavSettingsSelected},
    AppIcons::Glyph{"connectionLost", AppIcons::kConnectionLost},
    AppIcons::Glyph{"retry", AppIcons::kRetry},
    AppIcons::Glyph{"refresh", AppIcons::kRefresh},
    AppIcons::Glyph{"arrowUp", AppIcons::kArrowUp},
    AppIcons::Glyph{"trash", AppIcons::kTrash},
    AppIcons::Glyph{"arrowLeft", AppIcons::kArrowLeft},
    AppIcons::Glyph{"search", AppIcons::kSearch},
    AppIcons::Glyph{"phone", AppIcons::kPhone},
    AppIcons::Glyph{"pdfDocument", AppIcons::kPdfDocument},
    AppIcons::Glyph{"themeSystem", AppIcons::kThemeSystem},
    AppIcons::Glyph{"themeLight", AppIcons::kThemeLight},
    AppIcons::Glyph{"themeDark", AppIcons::kThemeDark},
    AppIcons::Glyph{"image", AppIcons::kImage},
    AppIcons::Glyph{"camera", AppIcons::kCamera},
    AppIcons::Glyph{"accountPlus", AppIcons::kAccountPlus},
    AppIcons::Glyph{"accountRemove", AppIcons::kAccountRemove},
    AppIcons::Glyph{"save", AppIcons::kSave},
    AppIcons::Glyph{"deleteForever", AppIcons::kDeleteForever},
    AppIcons::Glyph{"add", AppIcons::kAdd},
    AppIcons::Glyph{"remove", AppIcons::kRemove},
    AppIcons::Glyph{"share", AppIcons::kShare},
    AppIcons::Glyph{"tankTemplate", AppIcons::kTankTemplate},
    AppIcons::Glyph{"billOfMaterials", AppIcons::kBillOfMaterials},
    AppIcons::Glyph{"lock", AppIcons::kLock},
    AppIcons::Glyph{"configurator", AppIcons::kConfigurator},
    AppIcons::Glyph{"ruler", AppIcons::kRuler},
    AppIcons::Glyph{"settingsParameters", AppIcons::kSettingsParameters},
    AppIcons::Glyph{"settingsRawMaterials", AppIcons::kSettingsRawMaterials},
    AppIcons::Glyph{"settingsServices", AppIcons::kSettingsServices},
    AppIcons::Glyph{"settingsCompany", AppIcons::kSettingsCompany},
    AppIcons::Glyph{"settingsArchiveEmail", AppIcons::kSettingsArchiveEmail},
    AppIcons::Glyph{"settingsNotifications", AppIcons::kSettingsNotifications},
    AppIcons::Glyph{"settingsUsers", AppIcons::kSettingsUsers},
    AppIcons::Glyph{"settingsAnnouncements", AppIcons::kSettingsAnnouncements},
    AppIcons::Glyph{"settingsLanguage", AppIcons::kSettingsLanguage},
    AppIcons::Glyph{"settingsAccessibility", AppIcons::kSettingsAccessibility},
    AppIcons::Glyph{"settingsAbout", AppIcons::kSettingsAbout},
    AppIcons::Glyph{"signOut", AppIcons::kSignOut},
    AppIcons::Glyph{"listBulleted", AppIcons::kListBulleted},
    AppIcons::Glyph{"restore", AppIcons::kRestore},
    AppIcons::Glyph{"dragHandle", AppIcons::kDragHandle},
    AppIcons::Glyph{"calendar", AppIcons::kCalendar},
    AppIcons::Glyph{"chartDonut", AppIcons::kChartDonut},
    AppIcons::Glyph{"send", AppIcons::kSend},
    AppIcons::Glyph{"clockOutline", AppIcons::kClockOutline},
};
} // namespace

// The object holds no data of its own; parent only goes to QObject.
AppIcons::AppIcons(QObject *parent)
    : QObject(parent)
{
}

// The span owns nothing: it views the constant array, which has static storage, so it stays valid
// for the whole run.
std::span<const AppIcons::Glyph> AppIcons::table()
{
    return kAppIconsTable;
}

// The explicit length 1 is needed because a lone char32_t has no terminating zero for fromUcs4 to
// stop at. The result has a size() of 2 for code points above 0xFFFF, although it draws as one
// glyph.
QString AppIcons::glyph(char32_t codePoint)
{
    return QString::fromUcs4(&codePoint, 1);
}

} // namespace quorvalin
