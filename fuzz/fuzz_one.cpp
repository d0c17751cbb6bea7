/*
 * Holds the table that pairs each fuzz target's name with its function, and the check that turns a
 * broken promise into an exception.
 */
#include "fuzz/fuzz_one.h"

namespace quorvalin::fuzz {

const std::vector<FuzzTarget> &fuzzTargets()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<FuzzTarget> targets{
        {"cloud_value_codec", fuzzOneCloudValueCodec},
        {"preference_file", fuzzOnePreferenceFile},
        {"text_table", fuzzOneTextTable},
        {"cloud_configuration", fuzzOneCloudConfiguration},
        {"auth_action_link", fuzzOneAuthActionLink},
        {"pricing_records", fuzzOnePricingRecords},
    };
    return targets;
}

void expectPromise(bool holds, const char *what)
{
    if (!holds)
        throw PromiseBroken(what);
}

} // namespace quorvalin::fuzz
