/*
 * Registers one rule for the paths below a company's configurator_templates. The rule answers
 * reads at once and then narrows writes step by step: a caller with a uid, a path that names
 * exactly one document, no update, and a member who may share configurator prices. A delete is
 * then allowed, while a create goes on to the document check. That check looks at the raw field
 * types first, then decodes the map into a ConfiguratorTemplate and compares its sizes, layout key
 * and creator.
 */
#include "features/calculator/server/configurator_template_access_rules.h"

#include "core/utils/user_edit_policy.h"
#include "features/auth/server/company_member_standing.h"
#include "features/calculator/models/configurator_template.h"
#include "features/calculator/models/configurator_template_limits.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"
#include "platform/errors/type_error.h"

namespace quorvalin {

namespace {

// companies/{companyId}/{productId}/root/configurator_templates/{templateId}
constexpr int kTemplateCompanySegment = 1;
// Segments count from 0: companies is 0, root is 3 and configurator_templates is 4, so the
// template id is 5 and a document path has 6 segments.
constexpr int kTemplateIdSegment = 5;

bool templateIsStoredCount(const CloudMap &data, const char *key)
{
    const CloudValue *value = data.find(QString::fromLatin1(key));
    return value && value->isInteger();
}

bool templateIsStoredFlag(const CloudMap &data, const char *key)
{
    const CloudValue *value = data.find(QString::fromLatin1(key));
    return value && value->isBool();
}

bool isCreatedTemplateDocument(const CloudRuleRequest &request)
{
    // Precondition: request.incoming and request.caller.uid are both dereferenced here without a
    // test. The rule checks the uid beforehand and answers a delete without coming here.
    const CloudMap &incoming = *request.incoming;
    for (const char *key : {"aFull", "bFull", "hFull"}) {
        if (!templateIsStoredCount(incoming, key))
            return false;
    }
    for (const char *key : {"aHalf", "bHalf", "hHalf"}) {
        if (!templateIsStoredFlag(incoming, key))
            return false;
    }
    const CloudValue *description = incoming.find(QStringLiteral("description"));
    const CloudValue *createdBy = incoming.find(QStringLiteral("createdBy"));
    if (!description || !description->isText() || !createdBy || !createdBy->isText())
        return false;
    // A document that does not decode is refused like one with a wrong field; only TypeError is
    // turned into a refusal.
    ConfiguratorTemplate value;
    try {
        value = ConfiguratorTemplate::fromFirestore(incoming, request.segments.value(kTemplateIdSegment));
    } catch (const TypeError &) {
        return false;
    }
    // The path's last segment went into the decode as the id, so comparing it with the key
    // computed from the sizes ties the path to the layout. Two creates of one layout therefore aim
    // at the same document.
    return description->toText().size() <= ConfiguratorTemplateLimits::kMaxDescriptionLength
           && ConfiguratorTemplateLimits::isLayoutWithin(value.aFull(), value.aHalf(), value.bFull(), value.bHalf(), value.hFull(),
                                                         value.hHalf())
           && value.id() == value.geometryIdValue() && createdBy->toText() == *request.caller.uid;
}

} // namespace

void ConfiguratorTemplateAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    module.addRule(QStringLiteral("companies/*/*/root/configurator_templates/**"),
                   [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
                       // The company check has passed: members read.
                       if (request.isRead())
                           return true;
                       // The ** in the pattern also matches deeper paths, so the exact length
                       // keeps writes to the template document itself.
                       if (!request.caller.uid || request.segments.size() != kTemplateIdSegment + 1)
                           return false;
                       using Operation = CloudRuleRequest::Operation;
                       if (request.operation == Operation::Update)
                           return false;
                       const std::optional<AppUser> member =
                           CompanyMemberStanding::committed(context, request.segments[kTemplateCompanySegment], *request.caller.uid);
                       if (!UserEditPolicy::canShareConfiguratorPrice(member, rootUserEmail))
                           return false;
                       // Updates were refused above, so whatever is not a delete here has to pass
                       // as a new document.
                       return request.operation == Operation::Delete || isCreatedTemplateDocument(request);
                   });
}

} // namespace quorvalin
