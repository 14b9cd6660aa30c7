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

TEST(PictureDecoderTest, JpegDecodesToItsSize) {
    std::string error;
    auto picture = PictureDecoder().Decode(EncodeJpeg(16, 8, Gradient(16, 8)), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width(), 16);
    EXPECT_EQ(picture->height(), 8);
    EXPECT_EQ(picture->rgba().size(), 16u * 8u * 4u);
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
    for (const std::string& whole :
         {EncodePng(32, 32, Gradient(32, 32)), EncodeJpeg(32, 32, Gradient(32, 32))}) {
        for (size_t keep : {size_t{40}, whole.size() / 2, whole.size() - 12, whole.size() - 8}) {
            std::string error;
            EXPECT_FALSE(PictureDecoder().Decode(whole.substr(0, keep), error))
                << keep << " of " << whole.size();
        }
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

}  // namespace
}  // namespace vx
