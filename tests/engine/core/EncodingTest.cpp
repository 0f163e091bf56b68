#include <gtest/gtest.h>

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Json.h"

TEST(Json, WritesBackWhatItReadInOrder) {
    const std::string text = R"({"z":[1,-2.5,true,null,{}],"a":"é\"\n\u0001","big":9007199254740993})";
    EXPECT_EQ(Json::Parse(text).ToString(), text);
    EXPECT_EQ(Json::Parse(Json::Parse(text).ToString(2)), Json::Parse(text));
    EXPECT_EQ(Json::Array({0.1f, NAN, "\xFF"}).ToString(), "[0.1,null,\"\uFFFD\"]");
}

TEST(Json, ReadsLeniently) {
    const Json json = Json::Parse(R"({"text": "12.7", "number": 3, "flag": "True", "huge": 1e99} // a comment)");
    EXPECT_EQ(json["text"].AsInt(), 12);
    EXPECT_EQ(json["number"].AsString(), "3");
    EXPECT_TRUE(json["flag"].AsBool());
    EXPECT_EQ(json["huge"].AsLong(), INT64_MAX);
    EXPECT_EQ(json["absent"][3]["deeper"].AsInt(7), 7);
    EXPECT_FALSE(json.Has("absent"));
}

TEST(Json, RefusesMalformedText) {
    for (const std::string& text :
         {std::string(), std::string("{\"a\":"), std::string("[1] x"), std::string(100'000, '[')}) {
        std::string error;
        EXPECT_FALSE(Json::TryParse(text, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Json, CopiesShareAndClonesDoNot) {
    Json object = Json::Object();
    Json shared = object;
    for (int number = 0; number < 100; ++number) shared.Set(std::to_string(number), number);
    const Json clone = object.Clone();
    object.Remove("10");
    object.Set("50", -1);
    EXPECT_EQ(shared.Count(), 99);
    EXPECT_EQ(shared["99"].AsInt(), 99);
    EXPECT_EQ(shared["50"].AsInt(), -1);
    EXPECT_EQ(clone["50"].AsInt(), 50);
}

TEST(Codecs, DecodeOnlyWellFormedInput) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"", ""},      {"Zg==", "f"}, {"Zm8=", "fo"}, {"Zm9v\r\nYg==", "foob"},
        {"Zg", {}},    {"Zg=", {}},   {"Z===", {}},   {"Zg==Zg==", {}},
        {"Zm9v=", {}}, {"Zm-v", {}},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(Codecs::FromBase64(text), bytes) << text;
    EXPECT_FALSE(Codecs::FromHex("abc"));
    EXPECT_EQ(Codecs::UrlEscape("a b&é+~"), "a%20b%26%C3%A9%2B~");
    EXPECT_EQ(Codecs::UrlUnescape("a+%C3%A9%zz%4"), "a é%zz%4");
}

TEST(Codecs, InflateStopsAtDamageAndAtTheCap) {
    const std::string plain(100'000, 'q');
    const std::string packed = Codecs::Deflate(plain);
    EXPECT_EQ(Codecs::Inflate(packed), plain);
    EXPECT_FALSE(Codecs::Inflate(packed, plain.size() - 1));
    EXPECT_FALSE(Codecs::Inflate(packed.substr(0, packed.size() - 2)));
}

TEST(Crypto, MatchesThePublishedVectors) {
    const auto bytes = [](const char* hex) { return *Codecs::FromHex(hex); };
    const std::string key = bytes("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = bytes("000102030405060708090a0b0c0d0e0f");
    const std::string plain = bytes("6bc1bee22e409f96e93d7e117393172a");
    const std::string cipher = Crypto::AesCbcEncrypt(plain, key, iv);
    EXPECT_EQ(cipher.substr(0, 16), bytes("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
    EXPECT_EQ(Crypto::AesEcbEncrypt(plain, key).substr(0, 16), bytes("f3eed1bdb5d2a03c064b5a7e3db181f8"));
    EXPECT_EQ(Crypto::AesCbcDecrypt(cipher, key, iv), plain);
    EXPECT_FALSE(Crypto::AesCbcDecrypt(cipher.substr(0, 16), key, iv));
    EXPECT_THROW(Crypto::AesEcbEncrypt(plain, "short"), std::invalid_argument);
    EXPECT_EQ(Crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
