#pragma once

#include <memory>
#include <string>

#include "engine/io/Http.h"

/// A web server on a loopback port that answers every GET with `Reply`. Set that only while no request is under way.
class StubServer {
public:
    StubServer();
    ~StubServer();

    /// Ends in "/".
    const std::string& Url() const { return m_url; }
    /// A header of the latest request.
    std::string RequestHeader(const std::string& name) const;

    HttpResponse Reply{.Status = 200};

private:
    struct State;
    std::unique_ptr<State> m_state;
    std::string m_url;
};
