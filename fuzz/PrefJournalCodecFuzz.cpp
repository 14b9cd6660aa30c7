// Journal batches are read back from a file anything may have written: any bytes must decode or
// be refused, and whatever decodes must encode to a batch that decodes to the same records.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PrefJournalCodec.h"

namespace {

using vx::PrefJournalCodec;

bool SameRecords(const std::vector<PrefJournalCodec::Record>& a,
                 const std::vector<PrefJournalCodec::Record>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].tag != b[i].tag || a[i].key != b[i].key || a[i].bits != b[i].bits ||
            a[i].text != b[i].text)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view batch(reinterpret_cast<const char*>(data), size);
    std::vector<PrefJournalCodec::Record> records, again;
    std::string error;
    if (!PrefJournalCodec::Decode(batch, records, error)) {
        if (error.empty() || !records.empty()) std::abort();
        return 0;
    }
    // Decoding accepts longer varints and shorter shared prefixes than encoding writes, so the
    // bytes may differ once; the second encoding must not.
    const std::string encoded = PrefJournalCodec::Encode(records);
    if (!PrefJournalCodec::Decode(encoded, again, error) || !SameRecords(records, again))
        std::abort();
    if (PrefJournalCodec::Encode(again) != encoded || encoded.size() > batch.size()) std::abort();
    return 0;
}
