/*
 * libFuzzer entry point that hands each input to the cloud configuration check.
 */
#include "fuzz/fuzz_one.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quorvalin::fuzz::fuzzOneCloudConfiguration(data, size);
    return 0;
}
