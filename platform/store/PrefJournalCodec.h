#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The bytes of one journal batch of the preference store: a frame's changes, coalesced.
//
// A batch is the byte 1 (the format), then records: a tag byte (0 delete all, 1 int, 2 float,
// 3 string, 4 delete key); tags 1 to 4 go on with the key, as a varint count of leading bytes
// shared with the last key before it and a varint length and bytes for the rest; then an int or
// float with 4 bytes little-endian (the float's IEEE bits), a string with a varint length and its
// bytes. Varints are unsigned LEB128.
class PrefJournalCodec {
  public:
    // The value tags are the store's type numbers.
    enum Tag : unsigned char { kClear = 0, kInt = 1, kFloat = 2, kString = 3, kDelete = 4 };

    // A decoded text points into the batch.
    struct Record {
        Tag tag = kClear;
        std::string key;
        uint32_t bits = 0;  // an int's or a float's
        std::string_view text;
    };

    // Encoding writes through a pointer into room sized for the worst case: appending byte by
    // byte costs more than the insert of a thousand-key batch.
    static constexpr size_t kHeaderRoom = 1;
    static constexpr size_t RecordRoom(size_t keySize, size_t textSize) {
        return 1 + 3 * kMaxVarint + 4 + keySize + textSize;
    }
    static char* WriteHeader(char* out);
    // `previous` is the key of the last record before this one that has a key ("" for none).
    static char* WriteRecord(char* out, Tag tag, std::string_view key, uint32_t bits,
                             std::string_view text, std::string_view previous);
    static std::string Encode(std::span<const Record> records);

    // The whole batch is checked before any of it is used, so a damaged one is never half
    // applied. Anything but a whole batch gives false, no records and what is wrong at which
    // byte.
    static bool Decode(std::string_view batch, std::vector<Record>& records, std::string& error);

  private:
    static constexpr size_t kMaxVarint = 10;
};

}  // namespace vx
