#pragma once
// Object templates of scene files. A scene's templates, including those of the files it includes,
// form one library; a Template names an entry and keeps the library alive, so whoever holds it (the
// ad controller keeps its notice templates across scene loads) can instantiate it later with
// SceneManager::instantiate.

#include "platform/engine/Json.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct TemplateLibrary {
    struct Entry {
        std::string file;    // where it was defined, for messages
        std::string pointer; // JSON pointer of the definition in that file
        Json definition;
    };
    std::map<std::string, Entry, std::less<>> entries;

    const Entry* find(std::string_view name) const {
        auto it = entries.find(name);
        return it == entries.end() ? nullptr : &it->second;
    }
};

class Template {
public:
    Template() = default;
    Template(std::string name, std::shared_ptr<const TemplateLibrary> library)
        : name_(std::move(name)), library_(std::move(library)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return library_ && library_->find(name_); }
    explicit operator bool() const { return valid(); }
    const std::shared_ptr<const TemplateLibrary>& library() const { return library_; }

private:
    std::string name_;
    std::shared_ptr<const TemplateLibrary> library_;
};

} // namespace engine
