#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace quorvalin::fuzz {

// A reader broke one of its promises about an input (a round trip that does not hold, a value it
// altered, a malformed line it skipped silently). Nobody catches it: the fuzzer reports it as a
// crash and the corpus replay test as a failure of that input.
class PromiseBroken : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// What a reader made of one input.
enum class FuzzOutcome {
    Read,    // it gave a record (lenient readers always do)
    Refused, // it rejected the input the way it documents
};

// One function per reader of stored or outside bytes. Each reads the bytes, accepts the reader's
// own documented rejection, checks what the reader promises about what it read, and lets
// everything else escape: crashes, sanitizer reports, exceptions of other types, PromiseBroken.
// The libFuzzer targets and the corpus replay test call the same functions.
FuzzOutcome fuzzOneCloudValueCodec(const uint8_t *data, size_t size);
FuzzOutcome fuzzOnePreferenceFile(const uint8_t *data, size_t size);
FuzzOutcome fuzzOneTextTable(const uint8_t *data, size_t size);
FuzzOutcome fuzzOneCloudConfiguration(const uint8_t *data, size_t size);
FuzzOutcome fuzzOneAuthActionLink(const uint8_t *data, size_t size);
FuzzOutcome fuzzOnePricingRecords(const uint8_t *data, size_t size);

struct FuzzTarget {
    const char *name; // the target's folder under fuzz/corpus and its program, <name>_fuzz
    FuzzOutcome (*fuzzOne)(const uint8_t *data, size_t size);
};

const std::vector<FuzzTarget> &fuzzTargets();

// Throws PromiseBroken with `what` unless `holds`.
void expectPromise(bool holds, const char *what);

} // namespace quorvalin::fuzz
