#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "framework/foundation/codecs/StringExtensions.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/foundation/codecs/nvBaseN.h"
#include "framework/foundation/codecs/nvColor.h"
#include "framework/foundation/codecs/nvZip.h"
#include "framework/foundation/files/nvStorage.h"
#include "framework/foundation/files/nvStreamingAssets.h"

TEST(Codecs, RoundTripAndReadDamageAsEmpty) {
    for (const std::string& text : {std::string(), std::string("é한🥐"), std::string(1000, 'q')}) {
        EXPECT_EQ(nvBase64::DecodeCrypt(nvBase64::EncodeCrypt(text)), text);
        EXPECT_EQ(nvBase64::ZipDecrypt(nvBase64::ZipEncrypt(text)), text);
        EXPECT_EQ(nvZip::DecryptBase64(nvZip::EncryptBase64(text)), text);
    }
    for (const char* damaged : {"not Base64!", "AAAAAAAA"}) {
        EXPECT_EQ(nvBase64::ZipDecrypt(damaged) + nvZip::DecryptBase64(damaged), "");
    }
    EXPECT_NE(nvZip::EncryptBytes("text"), nvZip::Compress("text"));
}

TEST(Codecs, TheTransportKeyRepeatsWithoutItsLastCharacter) {
    const std::string key = Settings::GetString("cipher.transportKey").substr(0, 64);
    EXPECT_EQ(nvBase64::Decode(nvBase64::EncodeCrypt(std::string(66, '\0'))), key + key.substr(0, 2));
}

TEST(Codecs, ZlibReadsEveryLevel) {
    const std::string text(5000, 'q');
    for (const int level : {0, 1, 9}) {
        std::string packed = nvZip::Compress(text, level);
        EXPECT_EQ(packed.size() > text.size(), level == 0);
        std::string plain(text.size(), '\0');
        z_stream stream{.next_in = reinterpret_cast<Bytef*>(packed.data()),
                        .avail_in = static_cast<uInt>(packed.size()),
                        .next_out = reinterpret_cast<Bytef*>(plain.data()),
                        .avail_out = static_cast<uInt>(plain.size())};
        ASSERT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
        EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
        inflateEnd(&stream);
        EXPECT_EQ(plain, text);
    }
}

TEST(Codecs, WriteNumbersInOtherBases) {
    EXPECT_EQ(nvBase36::ToString(35) + " " + nvBase36::ToString(36) + " " + nvBase36::ToString(-5), "Z 10 ");
    EXPECT_EQ(nvBase62::ToInt("10"), 62);
    EXPECT_EQ(nvBaseRnd62::ToInt(nvBaseRnd62::ToString(INT_MAX)), INT_MAX);
    EXPECT_THROW(nvBase62::ToInt("1 0"), std::invalid_argument);
}

TEST(Codecs, ReadColoursAndLooseIntegers) {
    const std::pair<const char*, Color> colours[] = {
        {" #ff8000 ", Color::Hex(0xff8000, 0.2f)},
        {"F80", Color::Hex(0xff8800, 0.2f)},
        {"00ff0000", Color::Hex(0xff0000, 0)},
        {"12345", Color::White()},
        {"+12345", Color::White()},
        {"#", Color::White()},
    };
    for (const auto& [text, colour] : colours) EXPECT_EQ(nvColor::Hex(text, 51), colour) << text;
    for (const auto [text, number] :
         {std::pair{"12.9", 12}, {"-3", -3}, {".5", 5}, {"1a2", 12}, {"-", 0}, {"1.-2", 1}}) {
        EXPECT_EQ(StringExtensions::ToInt(text), number) << text;
    }
}

TEST(Storage, ReadsDamageAsAbsenceAndStaysInItsFolder) {
    EXPECT_TRUE(nvStorage::SaveJSON("cache/Rivet", Json::Object({{"cfgver", 3}})));
    EXPECT_EQ(nvStorage::LoadJSON("cache/Rivet")["cfgver"].AsInt(), 3);
    nvStorage::SaveEnc("cache/Rivet", "{\"cfgver\":");
    EXPECT_TRUE(nvStorage::LoadJSON("cache/Rivet").IsNull());
    EXPECT_FALSE(nvStorage::SaveFile("cache/Rivet/below", "text"));

    EXPECT_FALSE(nvStorage::SaveFile("cache/../../escaped", "text"));
    EXPECT_EQ(nvStorage::GetPath("/etc/passwd"), Paths::Data() / "etc/passwd");

    EXPECT_TRUE(nvStreamingAssets::LoadJSON("/config/cipher.json").Has("storeKey"));
    EXPECT_EQ(nvStreamingAssets::LoadText("", "fallback"), "fallback");
    for (const char* name : {"/absent", "/config/cipher.json"}) {
        EXPECT_EQ(nvStreamingAssets::LoadDecJSON(name), Json::Object());
        EXPECT_EQ(nvStreamingAssets::LoadDecZIP(name), Json::Object());
    }
}
