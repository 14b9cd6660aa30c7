/*
 * Writes preference changes into one compact byte batch and reads such a batch back, checking
 * lengths against the bytes that are left. Encode reserves worst-case room, lets the header and
 * record writers advance a pointer through it, then trims the batch to what was written. Both
 * directions carry the last key along to resolve shared prefixes, so records only make sense in
 * the order they were written.
 */
#include "platform/store/PrefJournalCodec.h"

#include <algorithm>

namespace vx {

namespace {

constexpr unsigned char kFormat = 1;

// Seven bits per byte, lowest first, with the high bit set on all but the last: 300 becomes AC 02.
// A 64-bit value needs ten bytes at most, which is what kMaxVarint reserves.
char* WriteVarint(char* out, uint64_t v) {
    while (v >= 0x80) {
        *out++ = static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
    }
    *out++ = static_cast<char>(v);
    return out;
}

// Advances pos past what it reads. False when the input ends inside the number or the tenth byte
// still announces another.
bool GetVarint(std::string_view in, size_t& pos, uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64 && pos < in.size(); shift += 7) {
        auto b = static_cast<unsigned char>(in[pos++]);
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return true;
    }
    return false;
}

bool GetBytes(std::string_view in, size_t& pos, std::string_view& out) {
    uint64_t size = 0;
    // pos never passes in.size(), so the subtraction cannot wrap, whereas pos + size could
    // overflow with a huge size from a damaged batch.
    if (!GetVarint(in, pos, size) || size > in.size() - pos) return false;
    out = in.substr(pos, static_cast<size_t>(size));
    pos += static_cast<size_t>(size);
    return true;
}

size_t SharedPrefix(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

}  // namespace

char* PrefJournalCodec::WriteHeader(char* out) {
    *out++ = static_cast<char>(kFormat);
    return out;
}

// Game keys come in families ("level3.stars", "level4.stars"): each key is stored as the length
// it shares with the key before and the rest, which cuts a large frame's batch to a third or so.
char* PrefJournalCodec::WriteRecord(char* out, Tag tag, std::string_view key, uint32_t bits,
                                    std::string_view text, std::string_view previous) {
    *out++ = static_cast<char>(tag);
    if (tag == kClear) return out;
    // "level4.stars" after "level3.stars" shares 5 bytes, so 5, 7 and "4.stars" are written.
    const size_t shared = SharedPrefix(key, previous);
    out = WriteVarint(out, shared);
    out = WriteVarint(out, key.size() - shared);
    out = std::copy(key.begin() + static_cast<ptrdiff_t>(shared), key.end(), out);
    if (tag == kInt || tag == kFloat) {
        // Shifting fixes the byte order whatever the machine's own is. A delete record takes
        // neither branch and ends with its key.
        for (int b = 0; b < 4; ++b) *out++ = static_cast<char>((bits >> (8 * b)) & 0xff);
    } else if (tag == kString) {
        out = WriteVarint(out, text.size());
        out = std::copy(text.begin(), text.end(), out);
    }
    return out;
}

std::string PrefJournalCodec::Encode(std::span<const Record> records) {
    // An int under a 12-byte key reserves 1 + 30 + 4 + 12 = 47 bytes, though it may take as few as
    // 14. The writers do no bounds checks, so this sum must never fall short.
    size_t room = kHeaderRoom;
    for (const Record& r : records) room += RecordRoom(r.key.size(), r.text.size());
    std::string batch(room, '\0');
    char* out = WriteHeader(batch.data());
    std::string_view previous;
    for (const Record& r : records) {
        out = WriteRecord(out, r.tag, r.key, r.bits, r.text, previous);
        // A clear record has no key and leaves the context alone; Decode follows the same rule,
        // and the two must stay in step.
        if (r.tag != kClear) previous = r.key;
    }
    batch.resize(static_cast<size_t>(out - batch.data()));
    return batch;
}

bool PrefJournalCodec::Decode(std::string_view batch, std::vector<Record>& records,
                              std::string& error) {
    records.clear();
    // Drops the records decoded so far, so a failure halfway leaves the caller with none.
    auto fail = [&](std::string what) {
        records.clear();
        error = std::move(what);
        return false;
    };
    if (batch.empty()) return fail("empty");
    if (static_cast<unsigned char>(batch[0]) != kFormat)
        return fail("unknown format " + std::to_string(static_cast<unsigned char>(batch[0])));
    // A batch of just the format byte is valid and holds no records.
    size_t pos = 1;
    std::string previous;
    while (pos < batch.size()) {
        const size_t at = pos;
        const auto tag = static_cast<unsigned char>(batch[pos++]);
        // Checked before the cast, so that r.tag only ever holds a known tag.
        if (tag > kDelete)
            return fail("unknown record " + std::to_string(tag) + " at byte " + std::to_string(at));
        Record r;
        r.tag = static_cast<Tag>(tag);
        if (r.tag != kClear) {
            uint64_t shared = 0;
            std::string_view rest;
            if (!GetVarint(batch, pos, shared) || !GetBytes(batch, pos, rest))
                return fail("key cut short at byte " + std::to_string(at));
            // For the first key previous is empty, so any shared count but 0 is refused. The test
            // must come before the count is used as a length.
            if (shared > previous.size())
                return fail("key shares more than the key before at byte " + std::to_string(at));
            r.key.reserve(static_cast<size_t>(shared) + rest.size());
            r.key.assign(previous, 0, static_cast<size_t>(shared));
            r.key.append(rest);
        }
        if (r.tag == kInt || r.tag == kFloat) {
            if (batch.size() - pos < 4)
                return fail("value cut short at byte " + std::to_string(at));
            for (int i = 0; i < 4; ++i)
                r.bits |= static_cast<uint32_t>(static_cast<unsigned char>(batch[pos + i]))
                          << (8 * i);
            pos += 4;
        } else if (r.tag == kString && !GetBytes(batch, pos, r.text)) {
            return fail("value cut short at byte " + std::to_string(at));
        }
        records.push_back(std::move(r));
        // r has been moved from, so the key is read from the stored record. The copy in previous
        // stays valid when the vector grows.
        if (records.back().tag != kClear) previous = records.back().key;
    }
    return true;
}

}  // namespace vx
