#pragma once

#include <memory>
#include <stdexcept>

#include "engine/scene/Stage.h"

/// Finds the device's services. Each is a small interface in this folder; a port supplies one class for each and names
/// it with `PLATFORM_SERVICE`. A service is made on first use and lives as long as the stage.
class Platform {
public:
    template <class Interface>
    static Interface& Get() {
        auto& service = Stage::System<Holder<Interface>>().service;
        if (!service) {
            if (!s_factory<Interface>) throw std::logic_error("this platform has no " + TypeName(typeid(Interface)));
            service = s_factory<Interface>();
        }
        return *service;
    }

    /// Puts another implementation in place for the life of the stage, as tests do.
    template <class Interface, class Service, class... Args>
    static Service& Replace(Args&&... args) {
        auto service = std::make_shared<Service>(std::forward<Args>(args)...);
        Stage::System<Holder<Interface>>().service = service;
        return *service;
    }

    template <class Interface, class Service>
    static bool Provide() {
        s_factory<Interface> = []() -> std::shared_ptr<Interface> { return std::make_shared<Service>(); };
        return true;
    }

private:
    template <class Interface>
    struct Holder : StageSystem {
        std::shared_ptr<Interface> service;
    };

    template <class Interface>
    static inline constinit std::shared_ptr<Interface> (*s_factory)() = nullptr;
};

#define PLATFORM_SERVICE(Interface, Service) \
    [[maybe_unused]] static const bool kProvided##Interface = Platform::Provide<Interface, Service>()
