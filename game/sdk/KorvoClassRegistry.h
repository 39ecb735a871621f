#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/KorvoObject.h"

namespace Korvo {

// The SDK classes that can be made by their full class name ("Korvo.MovraGoogleSdk"): what a
// build contains. A channel whose adapter class is not registered gets no adapter.
class KorvoClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<KorvoObject>()>;
    struct ClassInfo {
        std::string fullName;  // "Korvo.MovraGoogleSdk"
        std::string name;      // "MovraGoogleSdk"
        Factory create;
    };

    static KorvoClassRegistry& Instance();

    void Register(std::string fullName, Factory factory);
    template <class T> void Register(std::string fullName) {
        Register(std::move(fullName), [] { return std::unique_ptr<KorvoObject>(std::make_unique<T>()); });
    }
    void Unregister(std::string_view fullName);
    const ClassInfo* Find(std::string_view fullName) const;

private:
    std::vector<std::unique_ptr<ClassInfo>> classes;
};

}  // namespace Korvo
