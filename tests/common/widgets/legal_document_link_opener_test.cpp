/*
 * Presses legal links through the LegalDocumentLinkOpener singleton with its opener and failure
 * notice replaced, and follows the presses on a virtual clock. A press stays pending until the
 * clock moves one second; then the opener's answer, and whether the pressed item is still in the
 * window, decide if a notice is recorded. The fixture sets both replacements before a press and
 * removes them afterwards. The last test reads just the fixed order of the documents and their
 * label keys.
 */
#include "common/widgets/legal_document_link_opener.h"

#include "platform/clock/clock.h"
#include "support/timed_task.h"
#include "support/virtual_time_test.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// Both arguments are taken by value, so an answer is fixed when the opener is called; changing
// pageOpens later does not alter a pending press.
QCoro::Task<bool> legalPageAnswerAfter(std::chrono::milliseconds delay, bool opened)
{
    auto waiting = Clock::instance().sleep(delay);
    co_await waiting;
    co_return opened;
}

// A link in a window; the opener answers after one virtual second, the notices are recorded.
class LegalDocumentLinkOpenerTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        // The window's content item becomes both visual and QObject parent here, so it owns the
        // link.
        link = new QQuickItem(window.contentItem());
        LegalDocumentLinkOpener::instance().setOpenerForTests([this](LegalDocumentLinkOpener::Document document) {
            requested.push_back(document);
            return legalPageAnswerAfter(1s, pageOpens);
        });
        LegalDocumentLinkOpener::instance().setFailureNoticeForTests([this](QQuickItem *context) { notices.push_back(context); });
    }
    void TearDown() override
    {
        // Both lambdas capture this fixture and the singleton outlives it, so they must be dropped
        // before the fixture goes.
        LegalDocumentLinkOpener::instance().setOpenerForTests(nullptr);
        LegalDocumentLinkOpener::instance().setFailureNoticeForTests(nullptr);
        VirtualTimeTest::TearDown();
    }

    QQuickWindow window;
    QQuickItem *link = nullptr;
    bool pageOpens = false;
    std::vector<LegalDocumentLinkOpener::Document> requested;
    std::vector<QQuickItem *> notices;
};

} // namespace

TEST_F(LegalDocumentLinkOpenerTest, AFailedPressAlertsOnceUnlessTheLinkLeftTheWindow)
{
    enum class Meanwhile { Nothing, LinkDestroyed, LinkTakenOffTheWindow };
    const struct {
        const char *name;
        bool opens;
        Meanwhile meanwhile;
        bool alerts;
    } cases[] = {
        {"opened", true, Meanwhile::Nothing, false},
        {"failed", false, Meanwhile::Nothing, true},
        {"failed after the page went", false, Meanwhile::LinkDestroyed, false},
        {"failed after the link left the window", false, Meanwhile::LinkTakenOffTheWindow, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        pageOpens = c.opens;
        TimedTask<void> pressing(LegalDocumentLinkOpener::instance().openLink(link, LegalDocumentLinkOpener::Document::Support));
        EXPECT_FALSE(pressing.finished());
        QQuickItem *const pressed = link;
        if (c.meanwhile == Meanwhile::LinkDestroyed) {
            // The new link does not stand in for the old one: the pending press still ends without
            // a notice. It also gives the next row a link in the window.
            delete link;
            link = new QQuickItem(window.contentItem());
        } else if (c.meanwhile == Meanwhile::LinkTakenOffTheWindow) {
            // Clears just the visual parent, so the item lives on but has no window.
            link->setParentItem(nullptr);
        }
        clock->advance(1s);
        ASSERT_TRUE(pressing.finished());
        EXPECT_EQ(notices, c.alerts ? std::vector<QQuickItem *>{pressed} : std::vector<QQuickItem *>{});
        if (c.meanwhile == Meanwhile::LinkTakenOffTheWindow)
            link->setParentItem(window.contentItem());
    }
}

TEST_F(LegalDocumentLinkOpenerTest, EveryFailedPressAlertsAndEachOpensItsOwnDocument)
{
    const std::vector<LegalDocumentLinkOpener::Document> pressed{
        LegalDocumentLinkOpener::Document::TermsOfUse, LegalDocumentLinkOpener::Document::PrivacyPolicy,
        LegalDocumentLinkOpener::Document::TermsOfUse};
    std::vector<std::unique_ptr<TimedTask<void>>> presses;
    // The three presses wait side by side, so a single second ends them. pageOpens is still false,
    // and Terms pressed twice still gives two notices, making three.
    for (const LegalDocumentLinkOpener::Document document : pressed)
        presses.push_back(std::make_unique<TimedTask<void>>(LegalDocumentLinkOpener::instance().openLink(link, document)));
    clock->advance(1s);
    for (const auto &press : presses)
        EXPECT_TRUE(press->finished());
    EXPECT_EQ(requested, pressed);
    EXPECT_EQ(notices.size(), 3u);
}

TEST(LegalDocumentLinkOpenerOrderTest, TheLinksAreTermsPrivacyAndSupport)
{
    QStringList keys;
    for (const LegalDocumentLinkOpener::Document document : LegalDocumentLinkOpener::documents())
        keys.append(LegalDocumentLinkOpener::labelKey(document));
    EXPECT_EQ(keys, QStringList({"legal_terms_of_use", "legal_privacy_policy", "legal_support"}));
    EXPECT_EQ(LegalDocumentLinkOpener::documentOrder(), QVariantList({0, 1, 2}));
}
