/*
 * Feeds arbitrary bytes to the auth link parser and checks that an accepted link has a known mode
 * and a code, and survives being written and parsed again.
 */
#include "fuzz/fuzz_one.h"

#include "platform/cloud/auth/auth_action_link.h"

namespace quorvalin::fuzz {

FuzzOutcome fuzzOneAuthActionLink(const uint8_t *data, size_t size)
{
    // Malformed UTF-8 becomes replacement characters here, so the parser still gets a string.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<AuthActionLink> link = AuthActionLink::parse(text);
    if (!link)
        return FuzzOutcome::Refused;
    expectPromise(link->mode == QLatin1String(AuthActionLink::kVerifyEmail)
                      || link->mode == QLatin1String(AuthActionLink::kResetPassword),
                  "a link with an unknown mode was read");
    expectPromise(!link->oobCode.isEmpty(), "a link without a code was read");

    // A link that was read, written again, gives the same mode and code.
    const std::optional<AuthActionLink> reread = AuthActionLink::parse(link->toString());
    // Testing reread first makes a refused link a broken promise instead of a read from an empty
    // optional.
    expectPromise(reread && reread->mode == link->mode && reread->oobCode == link->oobCode,
                  "a link read does not read back the same");
    return FuzzOutcome::Read;
}

} // namespace quorvalin::fuzz
