#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Wire.h"
#include "engine/scene/Component.h"

class Label;

/// Downloads the terms of service and the privacy policy. Nothing is cached or tried again.
class nvTermsPolicyDownload : public Component {
public:
    /// Gets the trimmed text, or nothing when the download failed.
    using Callback = std::function<void(const std::optional<std::string>&)>;

    static void Describe(Schema<nvTermsPolicyDownload>& schema);

    void DownloadTerms(Callback onRecv) { GetHTTP(TermsURL, std::move(onRecv)); }
    void DownloadPolicy(Callback onRecv) { GetHTTP(PolicyURL, std::move(onRecv)); }
    /// Never calls back unless the component is active and enabled.
    void GetHTTP(std::string sUrl, Callback onRecv);

    std::string TermsURL = Wire::Address("terms");
    std::string PolicyURL = Wire::Address("policy");

    // For the screen that shows the texts.
    std::vector<Ref<Label>> TermsTextList;
    std::vector<Ref<Label>> PolicyTextList;
    std::string TermsLastUpdateDate;
    std::string PolicyLastUpdateDate;
};
