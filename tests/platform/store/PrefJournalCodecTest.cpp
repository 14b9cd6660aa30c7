/*
 * Fixes the byte layout of a journal batch and the way damaged batches are refused. A batch is a
 * format byte followed by records; a record is a tag, a key written as the length shared with the
 * key before plus the new bytes, and a value whose form depends on the tag. Encoding and decoding
 * are checked against literal bytes as well as against each other, so a change made to both sides
 * alike still fails. That matters because batches are stored in files that a later program reads.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "platform/store/PrefJournalCodec.h"

namespace vx {
namespace {

using Codec = PrefJournalCodec;
using Record = Codec::Record;

// The bits carry an int or the bit pattern of a float, and the text belongs to strings. Fields a
// tag does not use keep their defaults, so a decoded record can be compared field by field.
Record Rec(Codec::Tag tag, std::string key, uint32_t bits = 0, std::string_view text = {}) {
    Record r;
    r.tag = tag;
    r.key = std::move(key);
    r.bits = bits;
    r.text = text;
    return r;
}

// Takes ints so that values such as 0x80 can be listed without a narrowing error, and appends byte
// by byte so that zeros are kept.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += static_cast<char>(b);
    return out;
}

void ExpectSameRecords(const std::vector<Record>& got, const std::vector<Record>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_EQ(got[i].tag, want[i].tag);
        EXPECT_EQ(got[i].key, want[i].key);
        // Floats are compared as bits here, which tells -0.0f from 0.0f; comparing them as floats
        // would not.
        EXPECT_EQ(got[i].bits, want[i].bits);
        EXPECT_EQ(got[i].text, want[i].text);
    }
}

TEST(PrefJournalCodecTest, KeysShareTheirPrefixWithTheLastKeyBeforeAndValuesAreLittleEndian) {
    const std::vector<Record> records = {
        Rec(Codec::kClear, ""),
        Rec(Codec::kInt, "level3.stars", 0x01020304),
        Rec(Codec::kString, "level4.name", 0, "ab"),
        Rec(Codec::kClear, ""),  // carries no key, so the next shares with "level4.name"
        Rec(Codec::kDelete, "level4.stars"),
        Rec(Codec::kFloat, "", std::bit_cast<uint32_t>(-0.0f)),
    };
    const std::string batch = Codec::Encode(records);
    // "level4.name" shares the 5 bytes "level" with "level3.stars" and adds 6. "level4.stars"
    // shares 7, "level4.", with "level4.name" across the clear between them, and adds 5. The bits
    // of -0.0f are 0x80000000, so in little-endian order the set byte comes last.
    EXPECT_EQ(batch, Bytes({1,   0,  // format, clear
                            1,   0,   12,  'l', 'e', 'v', 'e', 'l', '3', '.', 's', 't',
                            'a', 'r', 's', 4,   3,   2,   1,                             // int
                            3,   5,   6,   '4', '.', 'n', 'a', 'm', 'e', 2,   'a', 'b',  // string
                            0,                                                           // clear
                            4,   7,   5,   's', 't', 'a', 'r', 's',                      // delete
                            2,   0,   0,   0,   0,   0,   0x80}));  // float, key ""
    std::vector<Record> decoded;
    std::string error;
    ASSERT_TRUE(Codec::Decode(batch, decoded, error)) << error;
    ExpectSameRecords(decoded, records);
}

TEST(PrefJournalCodecTest, LongKeysAndTextsRoundTripThroughMultiByteLengths) {
    // Lengths are written seven bits at a time, low group first, so 300 = 2 * 128 + 44 needs two
    // bytes and 70000 needs three. The zero bytes in the text show that its end is found by length
    // and not by a terminator.
    const std::string longKey(300, 'k');
    const std::string longText(70000, '\0');
    const std::vector<Record> records = {
        Rec(Codec::kString, longKey, 0, longText),
        Rec(Codec::kInt, longKey + "x", 0xffffffffu),
    };
    const std::string batch = Codec::Encode(records);
    // 300 is 0xac 0x02; the second key shares all 300 bytes.
    EXPECT_EQ(batch.substr(0, 5), Bytes({1, 3, 0, 0xac, 0x02}));
    std::vector<Record> decoded;
    std::string error;
    ASSERT_TRUE(Codec::Decode(batch, decoded, error)) << error;
    ExpectSameRecords(decoded, records);
}

TEST(PrefJournalCodecTest, AnEmptyBatchHoldsOnlyItsFormat) {
    EXPECT_EQ(Codec::Encode({}), Bytes({1}));
    // The vector starts with a leftover record to show that Decode replaces its contents and does
    // not append to them.
    std::vector<Record> decoded = {Rec(Codec::kInt, "stale")};
    std::string error;
    EXPECT_TRUE(Codec::Decode(Bytes({1}), decoded, error));
    EXPECT_TRUE(decoded.empty());
}

struct BadBytes {
    const char* name;
    // A string and not a char pointer, because the batches contain zero bytes and their exact
    // length is part of the case.
    std::string batch;
    const char* error;
};

void PrintTo(const BadBytes& c, std::ostream* os) {
    *os << c.name;
}

class PrefJournalCodecBadTest : public ::testing::TestWithParam<BadBytes> {};

// Nothing of a damaged batch is returned, so none of it can be applied.
TEST_P(PrefJournalCodecBadTest, IsRefusedWholeSayingWhatAndWhere) {
    std::vector<Record> decoded;
    std::string error;
    EXPECT_FALSE(Codec::Decode(GetParam().batch, decoded, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_TRUE(decoded.empty());
}

// The position in a message is where the record starts, not where reading failed. In the "Tag" row
// the int record fills bytes 1 to 8, so the unknown one is at byte 9. The "SharesMore" row asks
// for 2 bytes of the one-byte key "a". "EndlessVarint" and "HugeLength" give lengths that are too
// long to read or far beyond what is left, and both must end as a plain refusal.
INSTANTIATE_TEST_SUITE_P(
    Batches, PrefJournalCodecBadTest,
    ::testing::Values(
        BadBytes{"Empty", "", "empty"}, BadBytes{"Format", Bytes({2}), "unknown format 2"},
        BadBytes{"Tag", Bytes({1, 1, 0, 1, 'a', 0, 0, 0, 0, 9}), "unknown record 9 at byte 9"},
        BadBytes{"KeyLengthCut", Bytes({1, 1, 0, 0xff}), "key cut short at byte 1"},
        BadBytes{"KeyBytesCut", Bytes({1, 4, 0, 3, 'a'}), "key cut short at byte 1"},
        BadBytes{"EndlessVarint",
                 Bytes({1, 4, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 0}),
                 "key cut short at byte 1"},
        BadBytes{"HugeLength",
                 Bytes({1, 4, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01}),
                 "key cut short at byte 1"},
        BadBytes{"SharesMore", Bytes({1, 4, 0, 1, 'a', 4, 2, 0}),
                 "key shares more than the key before at byte 5"},
        BadBytes{"SharesAcrossClear", Bytes({1, 0, 4, 1, 0}),
                 "key shares more than the key before at byte 2"},
        BadBytes{"IntCut", Bytes({1, 1, 0, 1, 'a', 7, 0, 0}), "value cut short at byte 1"},
        BadBytes{"StringCut", Bytes({1, 3, 0, 1, 'a', 5, 'h', 'i'}), "value cut short at byte 1"}),
    [](const ::testing::TestParamInfo<BadBytes>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx
