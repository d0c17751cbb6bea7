/*
 * Registers the announcements pane in an empty registry and checks the stored entry: its page
 * address, with isOffered and value both left unset.
 */
#include "features/announcements/pages/announcements_pane_page.h"

#include "features/settings/services/settings_pane_registry.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

TEST(AnnouncementsPanePage, RegistersThePageWithTheMenusOwnRule)
{
    SettingsPaneRegistry registry;
    AnnouncementsPanePage::registerIn(registry);
    const SettingsPaneRegistration *registration = registry.find(SettingsPane::Announcements);
    // Fatal, because the checks below dereference the pointer.
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->pageSource,
              QStringLiteral("qrc:/qt/qml/Quorvalin/features/announcements/pages/AnnouncementsPage.qml"));
    EXPECT_FALSE(registration->isOffered);
    EXPECT_FALSE(registration->value);
}

} // namespace
} // namespace quorvalin
