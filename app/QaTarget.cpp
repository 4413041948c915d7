/*
 * Reads the words with which a script points at components, members and objects, and returns plain
 * references without looking anything up. The readers share split, which cuts a word at its first
 * colon and then at the first dot after it; they differ in what they demand of the member part.
 * member and object throw on a word they refuse, while componentOnly returns nothing.
 */
#include "app/QaTarget.h"

#include <stdexcept>

namespace app {

namespace {

// Splits "@Type.member" or "Path:Type.member" into the component and what follows its first dot
// (empty when there is no dot). Empty when the word names no component at all.
std::optional<std::pair<QaComponentRef, std::optional<std::string>>> split(std::string_view word) {
    std::string_view path;
    std::string_view rest;
    if (word.starts_with('@')) {
        rest = word.substr(1);
    } else if (std::size_t colon = word.find(':'); colon != std::string_view::npos) {
        // "Root/Panel:Label.text" gives the path "Root/Panel", the type "Label" and the member
        // "text". Dots before the colon stay in the path.
        path = word.substr(0, colon);
        rest = word.substr(colon + 1);
        if (path.empty()) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    std::size_t dot = rest.find('.');
    std::string_view type = rest.substr(0, dot);
    if (type.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> member;
    if (dot != std::string_view::npos) {
        // "@Timer." yields a member that is present but empty, so it passes neither as a component
        // alone nor as a member.
        member = std::string(rest.substr(dot + 1));
    }
    return std::make_pair(QaComponentRef{std::string(path), std::string(type)}, member);
}

[[noreturn]] void failMember(const QaToken& token) {
    throw std::invalid_argument("expected @Type.member or Object/Path:Type.member, got " + token.shown());
}

} // namespace

std::string QaComponentRef::text() const {
    return objectPath.empty() ? "@" + type : objectPath + ":" + type;
}

QaMemberRef QaTarget::member(const QaToken& token) {
    auto parts = split(token.text);
    if (!parts || !parts->second || parts->second->empty() || parts->second->find('.') != std::string::npos) {
        failMember(token);
    }
    return QaMemberRef{parts->first, *parts->second};
}

QaObjectRef QaTarget::object(const QaToken& token) {
    // A word that reads as a component must then be a full member: "@Timer" throws here instead of
    // being taken for an object's path.
    if (split(token.text)) {
        return QaObjectRef{"", member(token)};
    }
    if (token.text.empty()) {
        throw std::invalid_argument("expected an object path or a reference field, got an empty text");
    }
    return QaObjectRef{token.text, std::nullopt};
}

std::optional<QaComponentRef> QaTarget::componentOnly(const QaToken& token) {
    auto parts = split(token.text);
    if (!parts || parts->second) {
        return std::nullopt;
    }
    return parts->first;
}

} // namespace app
