/*
 * Builds the question that names the member and puts it into the app's shared confirmation. The
 * coroutine passes the answer on unchanged and revokes nothing itself.
 */
#include "features/record_access/widgets/show_record_access_revoke_confirm_sheet.h"

#include "common/constants/app_icons.h"
#include "common/widgets/app_popup_route.h"
#include "core/utils/label_translation.h"

namespace quorvalin {

QString recordAccessRevokeQuestion(const QString &memberName)
{
    QString question = LabelTranslation::translate(QStringLiteral("record_access_revoke_confirm"));
    // Every {name} in the translation is replaced: "Remove {name}?" with Ada gives "Remove Ada?".
    // A translation without the placeholder stays as it is.
    return question.replace(QStringLiteral("{name}"), memberName);
}

QCoro::Task<bool> showRecordAccessRevokeConfirmSheet(QQuickItem *context, QString memberName, AppHaptics &haptics)
{
    AppPopupRoute::AppConfirmOptions options;
    options.confirmText = recordAccessRevokeQuestion(memberName);
    options.destructive = true;
    auto asking = AppPopupRoute::confirmAppAction(AppIcons::accountRemove(), QStringLiteral("record_access_revoke_action"), context,
                                                  QStringLiteral("record_access_revoke_title"), options, haptics);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

} // namespace quorvalin
