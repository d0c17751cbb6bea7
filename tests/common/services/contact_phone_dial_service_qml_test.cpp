/*
 * Checks when ContactPhoneDialServiceQml::rowStillShown counts a row as shown, using real items in
 * one window.
 */
#include "common/services/contact_phone_dial_service_qml.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;

TEST(ContactPhoneDialServiceQmlTest, onlyARowStillShownInAShownWindowGetsTheUnavailableAlert)
{
    QQuickWindow window;
    window.resize(200, 100);
    window.show();
    // The rows are declared after the window, so they are destroyed before it. The other order
    // would let the window's content item delete them as its QObject children first.
    auto shownRow = std::make_unique<QQuickItem>(window.contentItem());
    auto hiddenRow = std::make_unique<QQuickItem>(window.contentItem());
    hiddenRow->setVisible(false);
    auto detachedRow = std::make_unique<QQuickItem>();

    EXPECT_TRUE(ContactPhoneDialServiceQml::rowStillShown(shownRow.get()));
    EXPECT_FALSE(ContactPhoneDialServiceQml::rowStillShown(hiddenRow.get()));
    EXPECT_FALSE(ContactPhoneDialServiceQml::rowStillShown(detachedRow.get()));
    EXPECT_FALSE(ContactPhoneDialServiceQml::rowStillShown(nullptr));
    // The page closed: the row left its window.
    shownRow->setParentItem(nullptr);
    EXPECT_FALSE(ContactPhoneDialServiceQml::rowStillShown(shownRow.get()));
    window.hide();
    // The row itself is visible again, so the hidden window is what makes the answer false.
    hiddenRow->setVisible(true);
    EXPECT_FALSE(ContactPhoneDialServiceQml::rowStillShown(hiddenRow.get()));
}
