/*
 * Passes each libFuzzer input to the preferences check, ignoring its outcome.
 */
#include "fuzz/fuzz_one.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quorvalin::fuzz::fuzzOnePreferenceFile(data, size);
    return 0;
}
