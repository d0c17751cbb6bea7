#pragma once

#include "features/offers/widgets/discount_requests/discount_request_create_sheet_session.h"
#include "features/offers/widgets/discount_requests/discount_request_sheets.h"
#include "platform/cloud/cloud_exception.h"
#include "support/record_access_fakes.h"

#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace quorvalin::test {

// The discount request create sheet over fake members and a fake send, for QML tests and the
// gallery. Members are maps { id, name, email, isRoot, isManager, createQuotes }; the requester
// is the member with requesterId. Each send is logged as "manager id: reason"; holdCreates keeps
// sends waiting, failCreates fails them with "unavailable".
class DiscountRequestSheetFixture {
public:
    RecordAccessFakeMembers members;
    RecordAccessGate createGate;
    QStringList sent;
    bool failCreates = false;

    void setMembers(const QVariantList &list)
    {
        members.members.clear();
        for (const QVariant &entry : list) {
            const QVariantMap member = entry.toMap();
            const auto flag = [&member](const char *name) { return std::optional<bool>(member.value(QLatin1String(name)).toBool()); };
            const QString id = member.value(QStringLiteral("id")).toString();
            QString email = member.value(QStringLiteral("email")).toString();
            if (email.isEmpty())
                email = id + QStringLiteral("@firma.test");
            members.members.push_back(AppUser(id, member.value(QStringLiteral("name")).toString(), email)
                                          .copyWith({.isRoot = flag("isRoot"), .isManager = flag("isManager"), .createQuotes = flag("createQuotes")}));
        }
    }

    AppPopupPresentation *showCreate(QQuickItem *context, const QString &requesterId)
    {
        AppUser requester(requesterId, requesterId, requesterId + QStringLiteral("@firma.test"));
        for (const AppUser &member : members.members) {
            if (member.id() == requesterId)
                requester = member;
        }
        auto *session = new DiscountRequestCreateSheetSession(
            Offer(), requester, true, &members,
            [this](AppUser manager, Offer, QString reason, bool, AppUser) { return send(this, manager, reason); });
        return DiscountRequestSheets::presentCreate(session, context);
    }

private:
    static QCoro::Task<DiscountRequest> send(DiscountRequestSheetFixture *self, AppUser manager, QString reason)
    {
        self->sent.append(manager.id() + QStringLiteral(": ") + reason);
        auto passing = self->createGate.pass();
        co_await passing;
        if (self->failCreates)
            throw CloudException::unavailable();
        DiscountRequest::Fields fields;
        fields.id = QStringLiteral("created");
        fields.assignedManagerUserId = manager.id();
        fields.reason = reason.trimmed();
        co_return DiscountRequest(std::move(fields));
    }
};

} // namespace quorvalin::test
