/*
 * Collects a file's text in memory, then lets nlohmann's event parser drive a builder that fills
 * the root document. readFile checks the kind and size of the file before it passes the text to
 * parse. The builder keeps a stack of open containers, which decides where a value goes and gives
 * the path in its messages. Its refusals leave as exceptions, so parse returns no half-built
 * document.
 */
#include "internal/JsonReader.h"

#include "platform/engine/Errors.h"
#include "platform/engine/FileKind.h"

#include <fstream>
#include <set>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string lineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The key a/b~c becomes a~1b~0c. Going character by character keeps the ~ of a new ~1 from being
// escaped again.
std::string escapePointerToken(const std::string& key) {
    std::string token;
    for (char c : key) {
        token += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    }
    return token;
}

// Builds the document from the parser's events, as the library's own builder does, and checks the
// limits on the way. Containers on the stack are never moved while open: only the innermost one
// grows, and the outer ones hold it.
class DocumentBuilder {
public:
    DocumentBuilder(Json& root, std::string_view text, const std::string& file)
        : root_(root), text_(text), file_(file) {}

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(Json::number_integer_t value) { return add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return add(value); }
    bool string(std::string& value) { return add(std::move(value)); }
    bool binary(Json::binary_t& value) { return add(std::move(value)); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& key) {
        Open& innermost = open_.back();
        // Values are placed as they arrive, so in {"a":1,"a":2} the first a is already in the
        // object when the second key comes.
        if (innermost.value->contains(key)) {
            fail(pointer() + ": the key \"" + key + "\" appears twice in this object (only one may)");
        }
        innermost.key = key;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        std::string reason = error.what();
        if (error.id == 406) { // a number beyond what a double holds
            const auto quote = reason.find('\'');
            reason = "the number " + (quote == std::string::npos ? std::string() : reason.substr(quote)) +
                     " is out of range";
        } else {
            const auto dash = reason.rfind(" - ");
            reason = "not valid JSON: " + (dash == std::string::npos ? reason : reason.substr(dash + 3));
        }
        // The position counts the bytes read, the offending one included, so its offset is one
        // less; 0 is kept from wrapping around.
        fail(lineAndColumn(text_, position == 0 ? 0 : position - 1) + ": " + reason);
    }

private:
    struct Open {
        Json* value;
        std::string key; // the key whose value comes next, in an object
    };

    Json* place(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Open& innermost = open_.back();
        if (innermost.value->is_array()) {
            // Growing the array may move its elements, but these are all closed, so no pointer in
            // open_ refers to them.
            innermost.value->push_back(std::move(value));
            return &innermost.value->back();
        }
        Json& slot = (*innermost.value)[innermost.key];
        slot = std::move(value);
        return &slot;
    }

    bool add(Json&& value) {
        place(std::move(value));
        return true;
    }

    bool open(Json&& container) {
        // Tested before the container is placed: with 128 open, the 129th is refused.
        if (static_cast<int>(open_.size()) >= JsonReader::kDeepestNesting) {
            fail(pointer() + ": lists and objects nest more than " +
                 std::to_string(JsonReader::kDeepestNesting) + " deep");
        }
        // place() has to run before the push, since it puts the container into the one still on
        // top of the stack.
        open_.push_back({place(std::move(container)), {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    // Where the innermost open container is, as a JSON pointer.
    std::string pointer() const {
        // Each outer container knows the step to the next: an array by its last index, an object
        // by its current key. Inside {"a":[1,{ this gives /a/1. The innermost adds no step, so the
        // root alone gives /.
        std::string where;
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
            const Open& outer = open_[i];
            where += "/" + (outer.value->is_array() ? std::to_string(outer.value->size() - 1)
                                                    : escapePointerToken(outer.key));
        }
        return where.empty() ? "/" : where;
    }

    [[noreturn]] void fail(const std::string& problem) const { throw SceneFileError(file_ + ": " + problem); }

    Json& root_;
    std::string_view text_;
    const std::string& file_;
    std::vector<Open> open_;
};

} // namespace

Json JsonReader::readFile(const fs::path& file) {
    const std::string name = file.string();
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status)) {
        throw SceneFileError(name + ": cannot be read (does it exist?)");
    }
    if (!fs::is_regular_file(status)) {
        throw SceneFileError(name + ": is " + describeFileKind(status) + ", not a JSON file");
    }
    // Read in pieces up to one byte past the limit: a size the file system reports may be 0 or wrong.
    std::ifstream in(file, std::ios::binary);
    std::string text;
    char piece[64 * 1024];
    // The last piece is usually short: the read fails, but gcount is above 0 and the bytes are
    // still appended. 256 full pieces make exactly 16 MiB, which passes this test, so one more
    // read shows whether the file goes on.
    while (text.size() <= kLargestFile && in.read(piece, sizeof piece).gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        throw SceneFileError(name + ": cannot be read");
    }
    if (text.size() > kLargestFile) {
        throw SceneFileError(name + ": is larger than " + std::to_string(kLargestFile / (1024 * 1024)) +
                             " MiB, more than any scene file needs");
    }
    return parse(text, name);
}

Json JsonReader::parse(std::string_view text, const std::string& file) {
    Json root;
    DocumentBuilder builder(root, text, file);
    // The result needs no check: the handlers return true or throw.
    Json::sax_parse(text, &builder);
    return root;
}

} // namespace engine
