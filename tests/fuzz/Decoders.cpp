// Feeds arbitrary bytes to whatever reads saved, packaged or downloaded text. The first byte picks the decoder.

#include <cstdlib>

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/foundation/codecs/nvColor.h"
#include "framework/foundation/codecs/nvZip.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/containers/nvEncryptFlags.h"
#include "framework/foundation/containers/nvEncryptHashSet.h"
#include "framework/foundation/containers/nvEncryptItemCounter.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "framework/foundation/containers/nvEncryptJSONObject.h"
#include "framework/foundation/containers/nvListQueue.h"
#include "framework/foundation/random/nvProbabilityCenter.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvArabicPreprocessor.h"
#include "framework/services/language/nvHindiPreprocessor.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/settings/LnkCfg.h"
#include "framework/services/settings/nvStrValue.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void Cell(std::string_view text) {
    const nvEncrypt cell = nvEncrypt::Parse(text);
    Require(nvEncrypt::Parse(cell.Stringify()).AsLong() == cell.AsLong());
}

/// Once as it is, and once enciphered, which is the only way past the padding check.
void Store(std::string_view text) {
    const std::string key = Settings::GetString("cipher.storeKey");
    const std::string enciphered =
        Codecs::ToBase64(Crypto::AesCbcEncrypt(text, key, Settings::GetString("cipher.storeIv")));
    for (const std::string_view data : {text, std::string_view(enciphered)}) {
        Preferences::OpenInMemory();
        Preferences::SetString(nvEncryptDB::PreferenceKey("Main"), data);
        nvEncryptDB store("Main");
        store.GetNewDictionary("a");
        store.ChangeData(data);
        Require(store.ChangeData(store.GetData()));
    }
}

/// What a container writes must read back as the same.
template <class T>
void Container(std::string_view text) {
    const auto rewrite = [](std::string_view source) {
        T container(source);
        container.SetChanged();
        container.Save();
        return container.AsString();
    };
    const std::string written = rewrite(text);
    Require(rewrite(written) == written);
}

/// A queue keeps JSON texts; what it saves must load as as many items.
void SavedQueue(std::string_view text) {
    const auto load = [](const Json& element) { return element.ToString(); };
    const auto save = [](const std::string& item) { return Json::Parse(item); };
    const nvString cell(text);
    nvListQueue<std::string> queue(cell, load, save);
    queue.Load();
    queue.Save();
    nvListQueue<std::string> again(cell, load, save);
    again.Load();
    Require(again.Count() == queue.Count());
}

void OutsideText(std::string_view text) {
    nvEncryptDictionary dictionary("");
    dictionary.Update(text, text);
    dictionary.Save();
    dictionary.Reload();
    Require(dictionary.Count() == 1 && dictionary.GetString(text) == text);

    Preferences::OpenInMemory();
    nvEncryptDB written("Main");
    written.SetString(text, text);
    written.Save(false);
    Require(nvEncryptDB("Main").Keys() == std::vector<std::string>{std::string(text)});
    Require(nvEncryptDB("Main").GetString(text) == text);
}

void Encodings(std::string_view text) {
    Require(nvBase64::Decode(nvBase64::Encode(text)) == text);
    nvBase64::Decode(text);
    nvZip::UnCompressBase64(text);
    nvZip::DecryptBase64(text);
    nvBase64::ZipDecrypt(text);
    nvZip::Decrypt(text);
    nvZip::UnCompressString(text);
    Require(Codecs::UrlUnescape(Codecs::UrlEscape(text)) == text);
    Require(nvBase64::DecodeCrypt(nvBase64::EncodeCrypt(text)) == text);
}

void TableTexts(std::string_view text) {
    nvColor::Hex(text);
    nvDateTime::IsRangeDate(text);
    nvDateTime::GetExpiredTimestamp(text);
    Format(text, INT64_MIN, nvString(text).AsDouble(), nvDateTime::FromUnixTime(text), text);
    nvProbabilityCenter center;
    center.Set(Json::Parse(text));
    center.GetProbability("t", 1);
}

void LanguageFile(std::string_view text) {
    nvLangMng::Table table;
    nvLangMng::ParseInto(table, text);
    nvHindiPreprocessor::ShapeHindi(text, nvHindiPreprocessor::ShapingTable::Parse(text));
    // Downloaded texts are shaped for the screen as they stand.
    nvArabicPreprocessor::FixArabic(text);
    nvArabicPreprocessor::ShapeArabicLogical(text);
}

void LinkFile(std::string_view text) {
    LnkCfg().Parse(text);
    nvStrValue(text, '&').GetLong("a", 0);
}

constexpr void (*kDecoders[])(std::string_view) = {
    Cell,
    Store,
    Container<nvEncryptDictionary>,
    Container<nvEncryptItemList>,
    Container<nvEncryptItemCounter>,
    Container<nvEncryptHashSet>,
    Container<nvEncryptFlags>,
    Container<nvEncryptJSONObject>,
    SavedQueue,
    OutsideText,
    Encodings,
    TableTexts,
    LanguageFile,
    LinkFile,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetPrintLevel(Log::Level::Error);
    if (size > 0) kDecoders[data[0] % std::size(kDecoders)]({reinterpret_cast<const char*>(data) + 1, size - 1});
    return 0;
}
