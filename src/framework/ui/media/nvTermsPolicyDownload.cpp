#include "framework/ui/media/nvTermsPolicyDownload.h"

#include "engine/core/Strings.h"
#include "engine/io/Http.h"
#include "engine/ui/Label.h"

namespace {

Routine Download(std::string url, nvTermsPolicyDownload::Callback onRecv) {
    const HttpResponse reply = co_await Http::Send(HttpRequest::Get(url));
    if (onRecv) onRecv(reply.Ok() ? std::optional(Strings::Trim(reply.Body)) : std::nullopt);
}

}  // namespace

REGISTER_COMPONENT(nvTermsPolicyDownload, Component);

void nvTermsPolicyDownload::Describe(Schema<nvTermsPolicyDownload>& schema) {
    using Self = nvTermsPolicyDownload;
    schema.Field("TermsURL", &Self::TermsURL)
        .Field("PolicyURL", &Self::PolicyURL)
        .Field("TermsTextList", &Self::TermsTextList)
        .Field("PolicyTextList", &Self::PolicyTextList)
        .Field("TermsLastUpdateDate", &Self::TermsLastUpdateDate)
        .Field("PolicyLastUpdateDate", &Self::PolicyLastUpdateDate);
}

void nvTermsPolicyDownload::GetHTTP(std::string sUrl, Callback onRecv) {
    if (IsActiveAndEnabled()) StartRoutine(Download(std::move(sUrl), std::move(onRecv)));
}
