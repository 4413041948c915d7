#pragma once
// What QA script commands point at, as written:
//   @Type                 the first component of that registered type among the loaded scenes,
//                         objects active in the hierarchy first, then inactive ones
//   Path/To/Object:Type   the component of that type on that object
//   ...followed by .member: one of its registered fields or operations
//   Path/To/Object        an object in the loaded scenes; wherever an object is asked for, a member
//                         naming a reference field works too (the field holds the object's path)
// Only the form is read here; what the names mean is looked up when the script is checked and run.

#include "app/QaToken.h"

#include <optional>
#include <string>

namespace app {

struct QaComponentRef {
    std::string objectPath; // empty for the first of its type
    std::string type;

    std::string text() const;
};

struct QaMemberRef {
    QaComponentRef component;
    std::string member;

    std::string text() const { return component.text() + "." + member; }
};

struct QaObjectRef {
    std::string path; // when there is no reference
    std::optional<QaMemberRef> reference;

    std::string text() const { return reference ? reference->text() : path; }
};

class QaTarget {
public:
    // Each throws std::invalid_argument describing the forms it takes.
    static QaMemberRef member(const QaToken& token);
    static QaObjectRef object(const QaToken& token);
    // A component alone, when the word names no member ("@Type", "Path:Type").
    static std::optional<QaComponentRef> componentOnly(const QaToken& token);
};

} // namespace app
