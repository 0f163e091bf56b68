#pragma once

#include <string>

/// What the game runs on. The two editor values stand for a developer's workstation build.
enum class RuntimePlatform { Android, IPhone, TvOS, MacPlayer, MacEditor, WindowsEditor, WindowsStore, Other };

enum class Reachability { NotReachable = 0, CarrierData = 1, LocalAreaNetwork = 2 };

/// Facts about the device and the installed app.
class Device {
public:
    virtual ~Device() = default;

    virtual RuntimePlatform Runtime() const = 0;
    /// The app was installed from the second Android store.
    virtual bool IsSecondStore() const = 0;
    virtual bool IsDebugBuild() const = 0;
    virtual Reachability NetworkReachability() const = 0;

    /// The region's name, such as "US".
    virtual std::string Region() const = 0;
    /// The two-letter ISO region code; empty when the device's culture names no region.
    virtual std::string CountryCode() const = 0;
    /// The device's language by its English name, such as "Korean".
    virtual std::string SystemLanguage() const = 0;

    virtual std::string OperatingSystem() const = 0;
    virtual int ApiLevel() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string Model() const = 0;

    /// These three stay the same for the life of an installation.
    virtual std::string UniqueId() const = 0;
    virtual std::string AdvertisingId() const = 0;
    virtual std::string AppSetId() const = 0;

    virtual std::string AppVersion() const = 0;
    virtual std::string PackageName() const = 0;

    bool IsAndroid() const { return Runtime() == RuntimePlatform::Android; }
    bool IsIPhone() const { return Runtime() == RuntimePlatform::IPhone; }
    bool IsEditor() const {
        return Runtime() == RuntimePlatform::MacEditor || Runtime() == RuntimePlatform::WindowsEditor;
    }
    bool IsApple() const {
        return IsIPhone() || Runtime() == RuntimePlatform::MacPlayer || Runtime() == RuntimePlatform::TvOS;
    }
    bool IsOnline() const { return NetworkReachability() != Reachability::NotReachable; }
};
