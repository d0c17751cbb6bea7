#pragma once

#include "features/auth/controllers/auth_controller.h"
#include "features/reporting/pages/reporting_page_state.h"
#include "platform/clock/clock.h"
#include "platform/clock/virtual_clock.h"
#include "support/reporting_page_fixtures.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin::test {

// QuorvalinTest.ReportingPageTestDriver (and QuorvalinPreview.ReportingPagePreview): fixes the
// clock, signs a kind of user in and fills a report page state with a fixture period. The
// fixture's "now" is Tuesday 17 March 2026.
class ReportingPageTestDriver : public QObject {
    Q_OBJECT

public:
    // "2026-03-17T09:00:00Z".
    Q_INVOKABLE void setNow(const QString &isoUtc)
    {
        if (!m_clock) {
            m_clock = std::make_shared<VirtualClock>();
            Clock::setInstance(m_clock);
        }
        m_clock->setNow(QDateTime::fromString(isoUtc, Qt::ISODate));
    }

    // A kind of ReportingPageFixtures::userOfKind; anything else signs out.
    Q_INVOKABLE void signIn(const QString &kind)
    {
        const std::optional<AppUser> user = ReportingPageFixtures::userOfKind(kind);
        AuthController::instance().bindableCurrentUser().setValue(user ? std::make_shared<const AppUser>(*user) : nullptr);
    }

    // Signs the options' user in and shows the options' period in the state.
    Q_INVOKABLE void present(QObject *stateObject, const QVariantMap &options)
    {
        auto *state = qobject_cast<ReportingPageState *>(stateObject);
        if (!state)
            return;
        signIn(options.value(QStringLiteral("user"), QStringLiteral("manager")).toString());
        state->present(ReportingPageFixtures::inputsOf(options));
    }

private:
    std::shared_ptr<VirtualClock> m_clock;
};

} // namespace quorvalin::test
