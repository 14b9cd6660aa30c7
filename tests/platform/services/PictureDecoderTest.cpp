#include <gtest/gtest.h>

#include "TestPictures.h"
#include "platform/services/PictureDecoder.h"

namespace vx {
namespace {

TEST(PictureDecoderTest, TinyPngDecodesPixelForPixel) {
    const auto pixels = Gradient(3, 2);
    std::string error = "left over";
    auto picture = PictureDecoder().Decode(EncodePng(3, 2, pixels), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(picture->height(), 2);
    EXPECT_EQ(picture->rgba(), pixels);
    const Color32 topRight = picture->Pixel(2, 0);
    EXPECT_EQ(topRight.r, pixels[8]);
    EXPECT_EQ(topRight.a, pixels[11]);
    EXPECT_EQ(picture->Pixel(3, 0).a, 0);  // outside reads as clear
}

// The packaged JPEG reader is not trusted with downloads: a JPEG is an error like any bytes
// that are not a PNG.
TEST(PictureDecoderTest, JpegIsRefused) {
    std::string error;
    EXPECT_FALSE(PictureDecoder().Decode(EncodeJpeg(16, 8, Gradient(16, 8)), error));
    EXPECT_EQ(error.rfind("not a PNG picture", 0), 0u) << error;
}

TEST(PictureDecoderTest, GarbageAndEmptyBytesFailCleanly) {
    for (const std::string& bytes :
         {std::string(), std::string("GIF89a not accepted"), std::string(512, '\xff'),
          std::string("\x89PNG\r\n\x1a\n", 8)}) {
        std::string error;
        EXPECT_FALSE(PictureDecoder().Decode(bytes, error)) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
}

// A download cut short is an error, never the first rows of the picture. (A PNG's last four
// bytes are the end chunk's checksum, which carries no pixels: the cuts keep clear of it.)
TEST(PictureDecoderTest, TruncatedPicturesAreRefusedWhole) {
    const std::string whole = EncodePng(32, 32, Gradient(32, 32));
    for (size_t keep : {size_t{40}, whole.size() / 2, whole.size() - 12, whole.size() - 8}) {
        std::string error;
        EXPECT_FALSE(PictureDecoder().Decode(whole.substr(0, keep), error))
            << keep << " of " << whole.size();
    }
}

TEST(PictureDecoderTest, LimitsAreCheckedBeforeDecoding) {
    PictureDecoder::Limits limits;
    limits.maxWidth = 16;
    limits.maxHeight = 16;
    PictureDecoder decoder(limits);
    std::string error;
    EXPECT_TRUE(decoder.Decode(EncodePng(16, 16, Gradient(16, 16)), error)) << error;
    EXPECT_FALSE(decoder.Decode(EncodePng(17, 4, Gradient(17, 4)), error));
    EXPECT_EQ(error, "picture of 17x4 pixels is larger than 16x16");

    limits.maxBytes = 10;
    EXPECT_FALSE(PictureDecoder(limits).Decode(EncodePng(2, 2, Gradient(2, 2)), error));
    EXPECT_EQ(error, "picture data larger than 10 bytes");
}

TEST(PictureDecoderTest, HeaderClaimingAHugePictureIsRefusedUpFront) {
    std::string png = EncodePng(1, 1, Gradient(1, 1));
    // IHDR's width and height sit at bytes 16-23; claim 60000 x 60000 (the CRC no longer
    // matches, which the header read does not check).
    for (int i : {16, 20}) {
        png[i] = 0;
        png[i + 1] = 0;
        png[i + 2] = static_cast<char>(0xEA);
        png[i + 3] = 0x60;
    }
    std::string error;
    EXPECT_FALSE(PictureDecoder().Decode(png, error));
    EXPECT_FALSE(error.empty());
}

// Found by fuzzing: 114 bytes whose data chunk claims almost 2 GB, which the reader used to
// allocate before finding the data missing.
TEST(PictureDecoderTest, ChunkClaimingGigabytesFailsWithoutTheAllocation) {
    const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08, 0x08, 0x06, 0x00, 0x00, 0x00, 0xc4,
        0x00, 0x00, 0x00, 0x72, 0x00, 0x00, 0x39, 0x49, 0x44, 0x41, 0x54, 0x78, 0x5e, 0x63, 0x64,
        0x60, 0xe7, 0x13, 0x95, 0xc1, 0x03, 0x58, 0x27, 0x00, 0x01, 0x58, 0xfe, 0x0f, 0x76, 0x00,
        0x56, 0xf0, 0x07, 0x8f, 0x2a, 0x88, 0x02, 0xb0, 0x66, 0x98, 0x2a, 0x54, 0x93, 0x90, 0x14,
        0x80, 0x20, 0x35, 0x8d, 0x42, 0x53, 0x80, 0x69, 0x14, 0x36, 0x05, 0x28, 0x46, 0xe1, 0x52,
        0x00, 0x37, 0x2e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x62, 0xdc, 0x00, 0x00, 0x00,
        0x00, 0x49, 0x45, 0x4e, 0x44, 0x06, 0x42, 0x60, 0x82};
    std::string error;
    EXPECT_FALSE(PictureDecoder().Decode(
        std::string(reinterpret_cast<const char*>(bytes), sizeof bytes), error));
    // Refused at the allocation, not after it when the data runs out.
    EXPECT_EQ(error, "undecodable picture (outofmem)");
}

// Found by fuzzing: an empty data chunk before any other made the reader copy into a null
// buffer. Empty data chunks carry nothing; the picture around them decodes as before.
TEST(PictureDecoderTest, EmptyDataChunksAreSkipped) {
    const auto pixels = Gradient(3, 2);
    const std::string png = EncodePng(3, 2, pixels);
    const size_t data = png.find("IDAT") - 4;
    const std::string empty("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12);
    std::string error;
    auto picture = PictureDecoder().Decode(png.substr(0, data) + empty + png.substr(data), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->rgba(), pixels);
    // Also when the file ends inside the empty chunk: still nothing to copy, and an error.
    const std::string cut = png.substr(0, data) + empty.substr(0, 8) + "xIH";
    EXPECT_FALSE(PictureDecoder().Decode(cut, error));
}

}  // namespace
}  // namespace vx
