#include "features/settings/controllers/offer_archive_email_controller.h"
#include "features/settings/controllers/offer_company_profile_controller.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
namespace {

// The settings pages reach their controllers and the number filter from QML as they will use
// them: made in the page, fields bound both ways, validators answering null for a valid text.
TEST(SettingsPageControllersQmlTest, PagesMakeTheControllersAndCallTheFilterAndValidators)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Quorvalin\n"
                      "Item {\n"
                      "  property OfferArchiveEmailController archive: OfferArchiveEmailController { smtpHost: \"smtp.example.com\"; enabled: true }\n"
                      "  property OfferCompanyProfileController profile: OfferCompanyProfileController { companyName: \"Tank\" }\n"
                      "  property string filtered: SettingsNumberFieldFilter.filter(\"a1,5 %-\")\n"
                      "  property string digits: SettingsNumberFieldFilter.digitsOnly(\"5 8a7\")\n"
                      "  property bool portRefused: archive.validatePort(\"0\") === \"offer_archive_email_invalid_port\"\n"
                      "  property bool portAccepted: archive.validatePort(\"587\") === null\n"
                      "  property bool requiredMarked: profile.requiredField(\" \") === \"please_enter_value\"\n"
                      "  property bool leftSide: OfferCompanyProfileController.Left === 0\n"
                      "}",
                      QUrl(QStringLiteral("file:///views/SettingsControllersPage.qml")));
    std::unique_ptr<QObject> page(component.create());
    ASSERT_TRUE(page) << component.errorString().toStdString();
    auto *archive = page->property("archive").value<OfferArchiveEmailController *>();
    auto *profile = page->property("profile").value<OfferCompanyProfileController *>();
    ASSERT_TRUE(archive);
    ASSERT_TRUE(profile);
    EXPECT_EQ(archive->smtpHost(), "smtp.example.com");
    EXPECT_TRUE(archive->enabled());
    EXPECT_EQ(profile->companyName(), "Tank");
    EXPECT_EQ(page->property("filtered").toString(), "1,5 ");
    EXPECT_EQ(page->property("digits").toString(), "587");
    EXPECT_TRUE(page->property("portRefused").toBool());
    EXPECT_TRUE(page->property("portAccepted").toBool());
    EXPECT_TRUE(page->property("requiredMarked").toBool());
    EXPECT_TRUE(page->property("leftSide").toBool());
}

} // namespace
} // namespace quorvalin
