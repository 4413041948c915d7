#pragma once
// Object templates and named materials of scene files. A scene's templates and materials, including
// those of the files it includes, form one library; a Template names an entry and keeps the library
// alive, so whoever holds it (the ad controller keeps its notice templates across scene loads) can
// instantiate it later with SceneManager::instantiate, its materials still known by name.

#include "platform/engine/Json.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct Material;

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

    struct NamedMaterial {
        std::string file; // where it was named, for messages
        std::shared_ptr<const Material> material;
    };
    std::map<std::string, NamedMaterial, std::less<>> materials;

    const Material* findMaterial(std::string_view name) const {
        auto it = materials.find(name);
        return it == materials.end() ? nullptr : it->second.material.get();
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
