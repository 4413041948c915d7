#pragma once
// Values in QA scripts: how a written value reads, how it is compared with what the game holds, and
// how an operation's argument is converted to the kind the operation takes.

#include "app/QaToken.h"
#include "platform/engine/Json.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace app {

class QaValue {
public:
    // A quoted word is a text; true, false and null are themselves; a number is a number; numbers
    // joined by commas ("1,2,3") are a list (vectors, Euler angles). Any other bare word is a text,
    // so object paths need no quotes.
    static engine::Json parse(const QaToken& token);

    // Numbers match within 1e-4, absolute or relative to the larger; whole numbers and decimals compare
    // by value. Lists and objects match element by element; anything else must be equal.
    static bool matches(const engine::Json& expected, const engine::Json& found);

    // One line of JSON, for messages.
    static std::string describe(const engine::Json& value);

    // The argument for an operation taking `kind`; `token` is null when none was written.
    // Throws std::invalid_argument saying what the operation takes.
    static engine::Json argument(engine::ArgKind kind, const QaToken* token);
};

} // namespace app
